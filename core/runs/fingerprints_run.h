#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/molecules/molecule_keys.h"
#include "core/runs/run_control.h"

namespace identity {

// Fingerprints of texts: the words of each readable one in turn, `fingerprint.bits / 64` each, and
// whether each text was read.
struct TextFingerprints {
  std::vector<std::uint64_t> words;
  std::vector<bool> read;
};

// Each distinct text fingerprinted once, together on every core. A text RDKit cannot read is a
// FileFormatError of `name` that names its place from 0, as arrays index texts, unless
// `skipUnreadable` leaves it out (not without RDKit, where the first says why); so is a text
// without a compound (IsMissingCompound), which is never fingerprinted.
TextFingerprints FingerprintTexts(const std::string& name, const std::vector<std::string>& texts,
                                  const MorganFingerprint& fingerprint, std::size_t maxAtoms, bool skipUnreadable,
                                  const RunControl& control);

}  // namespace identity
