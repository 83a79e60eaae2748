#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/molecules/molecule_keys.h"
#include "core/results/similarity_results.h"
#include "python/src/compound_runs.h"

namespace identity::python {

struct RecordsSimilarity {
  SimilarityResults results;
  std::vector<SkippedRecord> skipped;
};

// Each held-out compound of a split held in memory with its nearest training compound, as
// FindHeldOutSimilarity finds them in a file split, summarised by MakeSimilarityResults; records
// numbered in messages as the split says. Without RDKit the first compound's error says so, skipped
// or not.
RecordsSimilarity FindRecordsSimilarity(const CompoundRecords& split, const MorganFingerprint& fingerprint,
                                        std::vector<double> thresholds, std::size_t top, RunControl& control);

// Fingerprints of texts: the words of each readable one in turn, `fingerprint.bits / 64` each, and
// whether each text was read.
struct TextFingerprints {
  std::vector<std::uint64_t> words;
  std::vector<bool> read;
};

// Each distinct text fingerprinted once, together on every core. A text RDKit cannot read is a
// FileFormatError of `name` that names its place from 0, unless control.skipUnreadable leaves it out.
TextFingerprints FingerprintTexts(const std::string& name, const std::vector<std::string>& texts,
                                  const MorganFingerprint& fingerprint, RunControl& control);

}  // namespace identity::python
