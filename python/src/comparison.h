#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/compare/compound_leakage.h"
#include "core/compare/compound_pairing.h"
#include "core/molecules/compound_identity.h"
#include "core/read/split_opener.h"
#include "core/read/stored_markers.h"
#include "core/render/pairwise_formats.h"
#include "core/results/two_split_results.h"

namespace identity::python {

// Two splits of different lengths; its text is identity-cli's message.
class SizesDifferError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Compounds repeated in a split, so that it cannot be paired by compound; its text lists them.
class CompoundsRepeatedError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Two splits paired by compound that hold no compound in common, so there is nothing to compare;
// its text says so and what to try, and lists the compounds of each.
class NothingPairedError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Two splits compared: everything the Python Comparison shows, drawn from the same figures as the
// report and identity-cli's outputs.
struct Comparison {
  TwoSplitResults results;
  std::vector<UnmatchedCompound> onlyInFirst = {};  // with match by compound
  std::vector<UnmatchedCompound> onlyInSecond = {};

  std::string Report() const;  // the 28-line results file, byte for byte
  std::string Json() const;    // identity-cli --table --format=json
  std::string Svg() const;     // identity-cli --table --plot
};

// Two named splits, read as identity-cli reads them. Raises on a file error or different lengths.
Comparison CompareFiles(const std::string& split1, const std::string& split2, const SplitOpener& splits);

// Two named splits paired by their compounds under `identity`. A compound repeated in one split
// raises CompoundsRepeatedError, splits without a compound in common NothingPairedError.
Comparison CompareCompounds(const std::string& split1, const std::string& split2, const SplitOpener& splits,
                            CompoundIdentity identity);

// Two splits' pairing by compound under `identity` as a Comparison, or the error that says why it
// is none (CompoundsRepeatedError, NothingPairedError), its records numbered as they stand. With
// `fromFile`, a split's compounds were read from a file, and NothingPairedError asks whether from
// the right column.
Comparison ComparisonOfPairing(const std::string& split1, const std::string& split2, CompoundPairing paired,
                               CompoundIdentity identity, bool fromFile);

// The compounds of one named split that stand in two or more sets.
SplitLeakage FindSplitLeakage(const std::string& split, const SplitOpener& splits, CompoundIdentity identity);

// Two splits given as one set marker per record.
Comparison CompareMarkers(std::span<const unsigned char> split1, std::span<const unsigned char> split2,
                          const std::string& name1, const std::string& name2);

// Every ordered pair of equally long splits.
PairwiseResults ComparePairs(const std::vector<std::string>& names, const std::vector<StoredMarkers>& splits);

}  // namespace identity::python
