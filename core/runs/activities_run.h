#pragma once

#include <string>
#include <vector>

#include "core/forms/split_forms.h"
#include "core/results/activity_results.h"
#include "core/runs/diagnostic.h"
#include "core/runs/held_activities.h"
#include "core/runs/keyed_splits.h"
#include "core/runs/run_splits.h"
#include "core/runs/run_control.h"

namespace identity {

// Which activity columns are read and how, and how compounds are keyed when the duplicates are
// looked for.
struct ActivitiesSettings {
  ActivitySettings activities;
  CompoundSettings compounds;
};

// What each split's activity columns hold; noted, each column whose values disagree across sets.
struct ActivitiesRun {
  std::vector<SplitActivities> splits;
  Diagnostics diagnostics;
};

// The activity columns of splits, each split read on a core of its own: of tables, of folders of
// per-set tables (each set file's columns), and with a compounds table, of index splits (the
// table's columns, each row in the set of its record; every split of a JSON file of several). A
// split in another form (NotATable, its message naming the form) or without a column asked for
// (MissingColumn, about the file that lacks it) refuses the run; a row too short for a column, or
// values that cannot be read as asked, raise FileFormatError naming the file and line. The
// duplicates read a split twice, first for its compounds.
ActivitiesRun RunActivities(const std::vector<std::string>& splits, const RunSplits& opener,
                            const ActivitiesSettings& settings, const RunControl& control);
// The same of splits in every form but with no compounds table.
ActivitiesRun RunActivities(const std::vector<std::string>& tables, const SplitForms& forms,
                            const ActivitiesSettings& settings, const RunControl& control);

// The activity columns held in memory, named by the held columns (settings.activities.columns
// aside); a column of another length than the split raises std::invalid_argument, and so do
// duplicates looked for without a compound per record.
ActivitiesRun RunActivities(const HeldActivities& held, const ActivitiesSettings& settings, const RunControl& control);

}  // namespace identity
