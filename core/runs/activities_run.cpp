#include "core/runs/activities_run.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

#include "core/render/counted_text.h"
#include "core/runs/pairing_diagnostics.h"
#include "core/runs/table_activities.h"
#include "core/threads/each_on_threads.h"

namespace identity {

namespace {

// The compounds of each split whose values disagree across sets, column by column.
void AddDisagreeing(ActivitiesRun& run) {
  for (const SplitActivities& split : run.splits) {
    for (const NamedColumnActivities& column : split.columns) {
      if (!column.duplicates) continue;
      const auto across = static_cast<std::size_t>(std::ranges::count_if(
          column.duplicates->disagreeing, [](const DisagreeingCompound& compound) { return compound.acrossSets; }));
      if (across != 0)
        run.diagnostics.push_back({DiagnosticKind::ValuesDisagree, split.split,
                                   "activity column \"" + column.column + "\": " +
                                       CountedText(across, "compound's values disagree", "compounds' values disagree") +
                                       " across sets"});
    }
  }
}

struct OpenedTable {
  std::unique_ptr<TableRecords> records;
  std::vector<std::size_t> positions;
  std::optional<std::vector<std::optional<std::string>>> compounds;
  std::uint64_t withoutCompound = 0;
};

// Each column's duplicates count the split's records without a compound.
void CountWithoutCompound(SplitActivities& split, std::uint64_t records) {
  for (NamedColumnActivities& column : split.columns)
    if (column.duplicates) column.duplicates->withoutCompound = records;
}

// The compounds of a split for its duplicates, and what they left out: its records without a
// compound and, skipped, those whose compound cannot be read.
std::vector<std::optional<std::string>> CompoundsNoted(RecordCompounds keyed, const SplitOpener& splits,
                                                       const std::string& split, Diagnostics& diagnostics) {
  AddMissing(diagnostics, splits, split, keyed.missing);
  AddUnreadable(diagnostics, split, keyed.unreadable, true);
  return std::move(keyed.compounds);
}

}  // namespace

ActivitiesRun RunActivities(const std::vector<std::string>& tables, const SplitForms& forms,
                            const ActivitiesSettings& settings, const RunControl& control) {
  ActivitiesRun run;
  std::vector<OpenedTable> opened;
  for (const std::string& split : tables) {
    auto records = forms.OpenTable(split);
    if (!records) {
      run.diagnostics.push_back({DiagnosticKind::NotATable, split,
                                 "a split in the " + std::string(NameOf(kSplitFormNames, forms.FormOf(split))) +
                                     " form has no activity column",
                                 true});
      return run;
    }
    opened.push_back({std::move(records), {}, std::nullopt});
  }
  for (std::size_t i = 0; i < opened.size(); ++i) {
    const TableSplit& table = opened[i].records->Table();
    for (const std::string& column : settings.activities.columns) {
      const std::optional<std::size_t> position = ActivityColumnPosition(table, column);
      if (!position) {
        run.diagnostics.push_back(
            {DiagnosticKind::MissingColumn, tables[i], MissingActivityColumnMessage(table, column), true});
        return run;
      }
      opened[i].positions.push_back(*position);
    }
  }
  // The compounds are keyed in a pass of their own, each distinct one once, as the other runs key them.
  if (settings.activities.duplicates) {
    const KeyedSplits keyed(forms, settings.compounds, control);
    const bool skip = settings.compounds.pairing.skipUnreadable;
    for (std::size_t i = 0; i < opened.size(); ++i) {
      RecordCompounds found = KeyedCompounds(keyed, tables[i], skip);
      opened[i].withoutCompound = found.missing.size();
      opened[i].compounds = CompoundsNoted(std::move(found), forms, tables[i], run.diagnostics);
    }
  }
  // Reading and sorting a column is the whole cost.
  run.splits.resize(opened.size());
  EachOnThreads(opened.size(), [&](std::size_t i) {
    const auto& compounds = opened[i].compounds;
    run.splits[i] = ReadTableActivities(opened[i].records->Table(), tables[i], settings.activities, opened[i].positions,
                                        compounds ? &*compounds : nullptr, control.recordsRead);
    CountWithoutCompound(run.splits[i], opened[i].withoutCompound);
  });
  AddDisagreeing(run);
  return run;
}

ActivitiesRun RunActivities(const HeldActivities& held, const ActivitiesSettings& settings, const RunControl& control) {
  const std::size_t count = held.split.markers.size();
  ActivitySettings asked = settings.activities;
  asked.columns.clear();
  for (const HeldActivityColumn& column : held.columns) {
    const std::size_t size = column.numbers.size();
    if (size != count || (column.texts != nullptr && column.texts->size() != count))
      throw std::invalid_argument(column.name + " holds " + std::to_string(size) + " values for the split's " +
                                  std::to_string(count) + " records");
    asked.columns.push_back(column.name);
  }
  std::optional<std::vector<std::optional<std::string>>> compounds;
  Diagnostics diagnostics;
  std::uint64_t withoutCompound = 0;
  if (asked.duplicates) {
    if (held.split.compounds.size() != count)
      throw std::invalid_argument("duplicates are looked for by compound: one compound for each of the split's " +
                                  std::to_string(count) + " records");
    const HeldSplitOpener opener({&held.split});
    RecordCompounds found = KeyedCompounds(KeyedSplits(opener, settings.compounds, control), held.split.name,
                                           settings.compounds.pairing.skipUnreadable);
    withoutCompound = found.missing.size();
    compounds = CompoundsNoted(std::move(found), opener, held.split.name, diagnostics);
  }
  ActivitiesRun run{{ReadHeldActivities(held, asked, compounds ? &*compounds : nullptr)}, std::move(diagnostics)};
  CountWithoutCompound(run.splits.front(), withoutCompound);
  AddDisagreeing(run);
  return run;
}

}  // namespace identity
