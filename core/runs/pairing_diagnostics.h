#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/compare/compound_pairing.h"
#include "core/molecules/compound_identity.h"
#include "core/read/split_opener.h"
#include "core/runs/diagnostic.h"

namespace identity {

// The diagnostics of a run by compound, in the order every face says them, each with its words.

// What a pairing of two splits has to say: the compounds that stand again in a split, refusing
// the run under the rule to refuse them; else what it left out and, with `named` the first few,
// what only one split holds.
Diagnostics PairingDiagnostics(const SplitOpener& splits, const std::string& split1, const std::string& split2,
                               const CompoundPairing& paired, const PairingRules& rules, bool named);

// The compounds that stand again in the splits, per split that repeats one, refusing the run;
// their records numbered as `splits` number their messages'.
void AddRepeated(Diagnostics& diagnostics, const SplitOpener& splits, const std::vector<std::string>& names,
                 std::vector<RepeatedCompound> repeated);

// Each unreadable record, refusing the run unless it was left out (then followed by how many of
// the split's were).
void AddUnreadable(Diagnostics& diagnostics, const std::string& split, const std::vector<UnreadableRecord>& unreadable,
                   bool leftOut);

// The records of `split` without a compound, left out of the run (never refusing it), the first
// few by number, numbered as `splits` number their messages'.
void AddMissing(Diagnostics& diagnostics, const SplitOpener& splits, const std::string& split,
                const std::vector<MissingRecord>& missing);

// The records without a compound of each of `names` in turn (MissingRecord::split numbers them from 1).
void AddMissingBySplit(Diagnostics& diagnostics, const SplitOpener& splits, const std::vector<std::string>& names,
                       const std::vector<MissingRecord>& missing);

// How many of the records without a compound stand in each of `splits` splits.
std::vector<std::uint64_t> MissingBySplit(const std::vector<MissingRecord>& missing, std::size_t splits);

// What a pairing left out, each split's in turn: its unreadable records with skipUnreadable, and
// the records the rule for repeats left out (`leftOut` by split).
void AddLeftOut(Diagnostics& diagnostics, const std::vector<std::string>& names, const PairingRules& rules,
                const std::vector<UnreadableRecord>& unreadable, const std::vector<std::uint64_t>& leftOut,
                bool ofManySplits);

// The compounds only one of two splits holds, with `named` the first few, numbered as `splits`
// number their messages'.
void AddUnmatched(Diagnostics& diagnostics, const SplitOpener& splits, const std::string& split1,
                  const std::string& split2, const CompoundPairing& paired, bool named);

// Two splits without a compound in common, so CONSEQUENCE; about split 2, refusing the run when
// `refuses`. The question of the compound column is asked when a split was read from a file.
Diagnostic NothingPaired(const SplitOpener& splits, const std::string& split1, const std::string& split2,
                         const std::string& consequence, CompoundIdentity identity, bool refuses);

}  // namespace identity
