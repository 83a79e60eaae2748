#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "split_tally.h"

namespace identity {

// The agreement of one ordered pair of splits.
struct PairAgreement {
  std::string percentText;  // the report's Total row percentage
  double percent = 0;       // its exact value, to the nearest double
  std::optional<double> kappa;
};

// Every pair of equally long splits: [i][j] has split i as split 1 and split j as split 2.
struct PairwiseResults {
  std::vector<std::string> splits;  // the names as given
  std::uint64_t records = 0;
  std::vector<std::vector<PairAgreement>> pairs;
};

PairwiseResults MakePairwiseResults(std::vector<std::string> splits,
                                    const std::vector<std::vector<SplitTally>>& tallies);

// The two matrices, agreement (%) and Cohen's kappa, laid out for reading.
std::string PairwiseText(const PairwiseResults& results);
std::string PairwiseJson(const PairwiseResults& results);
// One CSV line per pair of different splits, each pair once.
std::string PairwiseCsv(const PairwiseResults& results);

}  // namespace identity
