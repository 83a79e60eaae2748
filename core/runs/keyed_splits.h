#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/compare/compound_keying.h"
#include "core/compare/compound_pairing.h"
#include "core/read/record_counting_opener.h"
#include "core/runs/diagnostic.h"
#include "core/runs/run_control.h"

namespace identity {

// The settings of every run that reads splits by their compounds.
struct CompoundSettings {
  CompoundIdentity identity = CompoundIdentity::Text;
  std::size_t maxAtoms = kDefaultMaxAtoms;
  PairingRules pairing = {};
};

// The splits of a run by compound: their records counted as they are read, when the control asks,
// and their compounds keyed under the identity, each distinct one once.
class KeyedSplits {
 public:
  KeyedSplits(const SplitOpener& splits, const CompoundSettings& settings, const RunControl& control);

  const SplitOpener& Splits() const { return keying_.Splits(); }
  CompoundKeyMaker KeyMaker() const { return keying_.KeyMaker(); }

 private:
  std::optional<RecordCountingOpener> counted_;
  CompoundKeying keying_;
};

// Each record's compound of `split` as the identity sees it, in record order.
std::vector<std::string> KeyedCompounds(const KeyedSplits& keyed, const std::string& split);

// The diagnostics of a run by compound, in the order every face says them.

// The compounds that stand again in the splits, per split that repeats one, refusing the run;
// their records numbered as `splits` number their messages'.
void AddRepeated(Diagnostics& diagnostics, const SplitOpener& splits, const std::vector<std::string>& names,
                 std::vector<RepeatedCompound> repeated);

// Each unreadable record, refusing the run unless it was left out (then followed by how many of
// the split's were).
void AddUnreadable(Diagnostics& diagnostics, const std::string& split, const std::vector<UnreadableRecord>& unreadable,
                   bool leftOut);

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

// The records of `unmatched` as the run returns them.
std::vector<UnmatchedCompound> Returned(std::vector<UnmatchedCompound> unmatched, const RunControl& control);
std::vector<UnreadableRecord> Returned(std::vector<UnreadableRecord> unreadable, const RunControl& control);

}  // namespace identity
