#include "python/src/similarity_runs.h"

#include <cstring>

#include "core/compare/held_out_similarity.h"
#include "core/molecules/molecule_key_table.h"
#include "python/src/held_records.h"
#include "python/src/run_cache.h"

namespace identity::python {

namespace {

// Without RDKit every compound is unreadable: the run ends at the first, which says why, rather
// than leave them all out.
bool SkipsUnreadable(const RunControl& control) { return control.skipUnreadable && MoleculesAvailable(); }

}  // namespace

RecordsSimilarity FindRecordsSimilarity(const CompoundRecords& split, const MorganFingerprint& fingerprint,
                                        std::vector<double> thresholds, std::size_t top, RunControl& control) {
  SimilaritySearch search;
  search.fingerprint = fingerprint;
  search.maxAtoms = control.maxAtoms;
  search.skipUnreadable = SkipsUnreadable(control);
  search.keyed = &control.keyed;
  search.stop = &control.stop;
  search.toKey = &control.toKey;
  search.countFrom = split.countFrom;
  const RunCache cache(control);
  search.cache = cache.Get();
  const HeldSplitOpener opener(split);
  HeldOutSimilarity found = FindHeldOutSimilarity({split.name}, opener, search);
  cache.Bound();
  std::vector<SkippedRecord> skipped;
  for (const UnreadableRecord& one : found.splits[0].unreadable) skipped.push_back({one.record, one.compound});
  return {MakeSimilarityResults(std::move(found), std::move(thresholds), top), std::move(skipped)};
}

TextFingerprints FingerprintTexts(const std::string& name, const std::vector<std::string>& texts,
                                  const MorganFingerprint& fingerprint, RunControl& control) {
  const RunCache cache(control);
  MoleculeKeyTable table(fingerprint, control.maxAtoms, cache.Get());
  std::vector<std::uint32_t> numbers;
  numbers.reserve(texts.size());
  for (const std::string& text : texts) numbers.push_back(table.Add(text));
  control.toKey = table.Size();
  table.KeyNew(&control.keyed, &control.stop);
  cache.Bound();
  TextFingerprints fingerprints;
  fingerprints.words.reserve(texts.size() * (fingerprint.bits / 64));
  fingerprints.read.reserve(texts.size());
  for (std::size_t place = 0; place < texts.size(); ++place) {
    try {
      const std::string& key = table.Key(numbers[place]);
      const std::size_t at = fingerprints.words.size();
      fingerprints.words.resize(at + key.size() / sizeof(std::uint64_t));
      std::memcpy(fingerprints.words.data() + at, key.data(), key.size());
      fingerprints.read.push_back(true);
    } catch (const UnreadableCompound& error) {
      if (!SkipsUnreadable(control)) throw UnreadableRecordError(name, place, error);
      fingerprints.read.push_back(false);
    }
  }
  return fingerprints;
}

}  // namespace identity::python
