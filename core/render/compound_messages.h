#pragma once

#include <string>
#include <vector>

#include "core/compare/compound_pairing.h"

namespace identity {

// What every face says when a pairing by compound falls short.

// "2 compounds stand again in one split and cannot be paired:" and the first few, each with the
// split it stands in; a compound's split number counts from 1 into `splits`, the names as given.
std::string RepeatedCompoundsMessage(const std::vector<std::string>& splits,
                                     const std::vector<RepeatedCompound>& repeated);

// "3 compounds are not in b.csv", and with `named` the first few: ": CCO (record 4), ...".
std::string UnmatchedMessage(const std::vector<UnmatchedCompound>& unmatched, const std::string& otherSplit,
                             bool named);

}  // namespace identity
