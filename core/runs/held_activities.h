#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/results/activity_results.h"
#include "core/runs/held_splits.h"

namespace identity {

// An activity column held in memory, one value per record: its number, or NaN for none. A record
// without a number holds `texts`' value, read as a table's field is (missing when there are no
// texts); a record with one holds that number as is, shown as its text in `texts` when there is one
// (what a class name, a duplicate or a message shows), else as NumberField writes it.
struct HeldActivityColumn {
  std::string name;
  std::span<const double> numbers;
  const std::vector<std::string>* texts = nullptr;
};

// A split held in memory (its compounds when the duplicates are looked for) and its activity columns.
struct HeldActivities {
  HeldSplit split;
  std::vector<HeldActivityColumn> columns;
};

// Reads the held columns (settings.columns, in the same order) one after the other; with
// `compounds`, one per record as the identity sees it (none for one left out), the duplicates are looked for too. A
// value that cannot be read as asked, an infinite number among them, raises FileFormatError naming the split and the
// column's record as NAME[i], from 0 as arrays index them.
SplitActivities ReadHeldActivities(const HeldActivities& held, const ActivitySettings& settings,
                                   const std::vector<std::optional<std::string>>* compounds);

}  // namespace identity
