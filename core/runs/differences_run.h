#pragma once

#include <optional>
#include <string>

#include "core/compare/compound_pairing.h"
#include "core/compare/record_pairing.h"
#include "core/runs/diagnostic.h"
#include "core/runs/keyed_splits.h"
#include "core/runs/run_control.h"

namespace identity {

// The compounds two splits hold in other sets, and those only one holds: none when a diagnostic
// refuses the run.
struct DifferencesRun {
  std::optional<CompoundPairing> paired;
  Diagnostics diagnostics;
};

// Two splits paired by compound for their differences. Refused when a compound cannot be read
// (every such record said) unless they are left out, and when a compound stands again under the
// rule to refuse; noted, what was left out and how many compounds only one split holds.
DifferencesRun RunCompoundDifferences(const std::string& split1, const std::string& split2, const SplitOpener& splits,
                                      const CompoundSettings& settings, const RunControl& control);

// Two splits walked position by position, each pair of records in different categories handed to
// `differing` as it is read, so that nothing grows with the splits (the caller streams them out);
// the records read counted as they are, when the control asks. Of different lengths, refused once
// both are read (SizesDiffer, about split 2), after `differing` saw the pairs up to the shorter's end.
Diagnostics RunPositionDifferences(const std::string& split1, const std::string& split2, const SplitOpener& splits,
                                   const RecordPairVisitor& differing, const RunControl& control);

}  // namespace identity
