#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/compare/compound_keying.h"
#include "core/compare/compound_pairing.h"
#include "core/read/record_counting_opener.h"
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

// Each record's compound of a split as the identity sees it, in record order: none for a record
// without a compound, which `missing` lists, or for one the identity cannot read where unreadable
// compounds are skipped, which `unreadable` lists.
struct RecordCompounds {
  std::vector<std::optional<std::string>> compounds;
  std::vector<MissingRecord> missing;
  std::vector<UnreadableRecord> unreadable;
};

RecordCompounds KeyedCompounds(const KeyedSplits& keyed, const std::string& split, bool skipUnreadable);

}  // namespace identity
