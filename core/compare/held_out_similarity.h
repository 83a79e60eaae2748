#pragma once

#include <atomic>
#include <functional>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/compare/compound_keyer.h"
#include "core/molecules/keying_watch.h"
#include "core/molecules/molecule_key_table.h"
#include "core/molecules/molecule_keys.h"
#include "core/read/split_opener.h"
#include "core/sets/set_category.h"
#include "core/similarity/fingerprint_set.h"
#include "core/similarity/neighbour.h"

namespace identity {

// A held-out compound and its nearest training compound, by the Tanimoto similarity of their
// fingerprints; which sets are which is their SetRole.
struct HeldOutNeighbour {
  std::uint64_t record = 0;  // from 1
  SetCategory set = SetCategory::Calibration;
  std::uint32_t compound = 0;  // the number of its text in HeldOutSimilarity::compounds
  std::uint64_t nearestRecord = 0;
  std::uint32_t nearestCompound = 0;
  similarity::Neighbour neighbour{};  // its `reference` is the training compound's place in the split's training
};

// One split's held-out compounds, each with its nearest training compound.
struct SplitNeighbours {
  std::string split;
  std::uint64_t records = 0;
  std::uint64_t trainingCompounds = 0;       // the training records with a fingerprint
  std::vector<HeldOutNeighbour> heldOut;     // in record order
  std::vector<UnreadableRecord> unreadable;  // left out, when they are skipped
  std::vector<MissingRecord> missing = {};   // the records in a set without a compound, left out
};

struct HeldOutSimilarity {
  MorganFingerprint fingerprint;
  std::vector<SplitNeighbours> splits;
  std::shared_ptr<const MoleculeKeyTable> compounds;  // the texts the records hold, by number
};

// Each query's nearest reference as similarity::NearestNeighbours finds it (of equals the lowest
// index), by another way: a search spread over other machines, say.
using NearestSearch = std::function<std::vector<similarity::Neighbour>(const similarity::FingerprintSet& queries,
                                                                       const similarity::FingerprintSet& references)>;

// How a search for the held-out compounds' nearest training compounds goes: `watch` counts the
// compounds fingerprinted and to fingerprint, and ends the fingerprinting once told to stop.
struct SimilaritySearch {
  MorganFingerprint fingerprint;
  std::size_t maxAtoms = kDefaultMaxAtoms;
  bool skipUnreadable = false;  // a compound RDKit cannot read is left out, not an error
  KeyingWatch watch = {};
  KeyCache* cache = nullptr;     // keeps the fingerprints between runs, when given
  SearchWatch searchWatch = {};  // counts the held-out compounds searched and to search
  unsigned threads = 0;          // that fingerprint and search; 0: one per core
  NearestSearch nearest = {};    // empty: similarity::NearestNeighbours, here
};

// For each named split, every held-out compound's nearest training compound: the splits are read
// whole, each distinct compound of them all is fingerprinted once on every core, then each split's
// training fingerprints are searched exactly for each of its held-out ones. Records in no set are
// passed over, and so are records without a compound, which are kept in `missing`. An unreadable compound is a
// FileFormatError naming its split and record (the first in split order, numbered as `opener` numbers its messages'),
// unless it is skipped; a split without a training compound is a FileFormatError.
HeldOutSimilarity FindHeldOutSimilarity(const std::vector<std::string>& splits, const SplitOpener& opener,
                                        const SimilaritySearch& search);

}  // namespace identity
