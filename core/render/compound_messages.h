#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/compare/compound_pairing.h"
#include "core/molecules/compound_identity.h"
#include "core/words/worded_message.h"

namespace identity {

// What every face says when a pairing by compound falls short.

// Per split that repeats a compound, its name as given and "2 compounds stand again in this split
// and cannot be paired:" with the first few; a compound's split number counts from 1 into `splits`,
// the names as given. In the order of the splits.
std::vector<std::pair<std::string, std::string>> RepeatedCompoundsMessages(
    const std::vector<std::string>& splits, const std::vector<RepeatedCompound>& repeated);

// "3 compounds are not in b.csv", and with `named` the first few: ": CCO (record 4), ...".
std::string UnmatchedMessage(const std::vector<UnmatchedCompound>& unmatched, const std::string& otherSplit,
                             bool named);

// "no compound of a.txt is in b.txt, so CONSEQUENCE; are the compounds read from the right column
// (the compound column setting), or written otherwise in each split (try a more lenient compound
// identity)?", each question only where the face has the setting or there is a more lenient
// identity: the molecule for the text, the standardised molecule for the molecule.
WordedMessage NothingPairedMessage(const std::string& split1, const std::string& split2, const std::string& consequence,
                                   CompoundIdentity identity, bool columnSetting);

// "2 records left out: ..." for the records of one split that a rule for repeated compounds, other
// than refusing, leaves out; of many splits, those left out of every pair, as this split repeats
// their compounds.
std::string RepeatsLeftOutMessage(std::uint64_t records, RepeatedCompounds rule, bool ofManySplits = false);

// "2 records left out: their compounds cannot be read" for the unreadable compounds skipped in one split.
std::string UnreadableLeftOutMessage(std::uint64_t records);

}  // namespace identity
