/*
 * Fingerprints texts in three passes: each text gets a number in a key table, the table keys what
 * it holds in one go, and the keys are copied out in the order of the texts. The vector of numbers
 * links the passes, with one entry per text. An unread text adds no words, so the flags in read
 * are needed to tell which text a run of words belongs to.
 */
#include "core/runs/fingerprints_run.h"

#include <cstring>

#include "core/compare/compound_keyer.h"
#include "core/files/file_format_error.h"
#include "core/molecules/molecule_key_table.h"
#include "core/read/missing_compound.h"

namespace identity {

TextFingerprints FingerprintTexts(const std::string& name, const std::vector<std::string>& texts,
                                  const MorganFingerprint& fingerprint, std::size_t maxAtoms, bool skipUnreadable,
                                  const RunControl& control) {
  const bool skips = skipUnreadable && MoleculesAvailable();
  MoleculeKeyTable table(fingerprint, maxAtoms, control.cache, control.threads);
  std::vector<std::uint32_t> numbers;
  numbers.reserve(texts.size());
  // A text without a compound is never fingerprinted: it is not read, or an error where none are skipped.
  constexpr std::uint32_t kMissing = 0xffffffff;
  for (std::size_t place = 0; place < texts.size(); ++place) {
    if (!IsMissingCompound(texts[place])) {
      numbers.push_back(table.Add(texts[place]));
    } else if (skips) {
      numbers.push_back(kMissing);
    } else {
      throw FileFormatError(name, "record " + std::to_string(place) + " has no compound (\"" + texts[place] + "\")");
    }
  }
  // Set before KeyNew starts, so that whoever watches the keyed count rise already has the total.
  if (control.watch.toKey) *control.watch.toKey = table.Size();
  table.KeyNew(control.watch.keyed, control.watch.stop);
  TextFingerprints fingerprints;
  // An upper bound, as unread texts take no words: 3 texts of 2048 bits reserve 3 * 32 = 96 words.
  fingerprints.words.reserve(texts.size() * (fingerprint.bits / 64));
  fingerprints.read.reserve(texts.size());
  for (std::size_t place = 0; place < texts.size(); ++place) {
    if (numbers[place] == kMissing) {
      fingerprints.read.push_back(false);
      continue;
    }
    try {
      // Raises for an unreadable text before words has grown, so a skipped text leaves nothing
      // behind.
      const std::string& key = table.Key(numbers[place]);
      const std::size_t at = fingerprints.words.size();
      // The key's length must be a multiple of 8, as the copy below writes all its bytes: 256
      // bytes need 32 words.
      fingerprints.words.resize(at + key.size() / sizeof(std::uint64_t));
      std::memcpy(fingerprints.words.data() + at, key.data(), key.size());
      fingerprints.read.push_back(true);
    } catch (const UnreadableCompound& error) {
      if (!skips) throw UnreadableRecordError(name, place, error);
      fingerprints.read.push_back(false);
    }
  }
  return fingerprints;
}

}  // namespace identity
