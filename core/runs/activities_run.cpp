/*
 * Runs the activity summaries for splits in files or held in memory. For files, every split is
 * opened and its columns located before anything is read, so a refusal ends the run early with one
 * diagnostic. Compounds are then keyed if duplicates are wanted, the splits are read on threads,
 * and disagreements across sets are noted last. Held activities take a shorter path: lengths are
 * checked first, then the same keying, reading and noting follow for a single split.
 */
#include "core/runs/activities_run.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <variant>

#include "core/render/counted_text.h"
#include "core/runs/table_activities.h"
#include "core/threads/each_on_threads.h"

namespace identity {

namespace {

// The compounds of each split whose values disagree across sets, column by column.
void AddDisagreeing(ActivitiesRun& run) {
  for (const SplitActivities& split : run.splits) {
    for (const NamedColumnActivities& column : split.columns) {
      // Absent when duplicates were not looked for, which differs from looked for and none found.
      if (!column.duplicates) continue;
      // Compounds that disagree only within one set are left out: of three disagreeing compounds
      // with one across sets, the count is 1. A count of zero adds no diagnostic.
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

// A split's activity rows, and the tables they are read from.
struct OpenedRows {
  // Owns the tables that `rows` points into, so both must stay together for as long as rows are
  // read.
  std::vector<std::unique_ptr<TableRecords>> tables;
  std::unique_ptr<ActivityRows> rows;
  // One key per record, filled in only when duplicates are looked for.
  std::optional<std::vector<std::string>> compounds;
};

// Where each asked column stands in a table, or the diagnostic that refuses it.
std::variant<std::vector<std::size_t>, Diagnostic> PositionsIn(const std::vector<std::string>& names,
                                                               const std::vector<std::string>& columns,
                                                               const std::string& file) {
  // Kept in the order the columns were asked for, so a place in this list means the same column in
  // every table, even where the tables order their columns differently.
  std::vector<std::size_t> positions;
  for (const std::string& column : columns) {
    const std::optional<std::size_t> position = ColumnPosition(names, column);
    // The first column not found ends the search, so one diagnostic names one column.
    if (!position) return Diagnostic{DiagnosticKind::MissingColumn, file, MissingActivityColumnMessage(names, column), true};
    positions.push_back(*position);
  }
  return positions;
}

// The activity rows of a split: a table's, the set files' of a per-set folder, or with a compounds
// table an index split's; else the diagnostic that refuses the split.
std::variant<OpenedRows, Diagnostic> OpenRows(const std::string& split, const RunSplits& splits,
                                              const std::vector<std::string>& columns) {
  OpenedRows opened;
  // A compounds table takes precedence: the split then supplies only its markers, and the fields
  // come from the table's rows.
  if (const CompoundsTable* table = splits.Compounds()) {
    auto positions = PositionsIn(table->HeaderNames(), columns, table->FileName());
    if (auto* refusal = std::get_if<Diagnostic>(&positions)) return std::move(*refusal);
    // The rows refer to the table without owning it, so `splits` must outlive them. Their
    // constructor checks the number of markers against the table's records.
    opened.rows = std::make_unique<IndexedActivityRows>(split, splits.CheckedMarkers(split), *table,
                                                        std::get<std::vector<std::size_t>>(std::move(positions)));
    return opened;
  }
  // A split that is not a single table is tried as a folder of set files; if that yields no tables
  // either, it has no columns to read.
  if (auto table = splits.Forms().OpenTable(split)) {
    opened.tables.push_back(std::move(table));
  } else {
    opened.tables = splits.Forms().OpenSetFileTables(split);
  }
  if (opened.tables.empty()) {
    const SplitForm form = splits.Forms().FormOf(split);
    WordedMessage message("a split in the " + std::string(NameOf(kSplitFormNames, form)) +
                          " form has no activity column");
    // The hint to use a compounds table is added only for forms that have no reason against one.
    if (!WhyNoCompoundsTable(form)) message << "; give its records theirs with " << Setting::Compounds;
    return Diagnostic{DiagnosticKind::NotATable, split, message, true};
  }
  std::vector<TableSplit*> tables;
  std::vector<std::vector<std::size_t>> positions;
  for (const auto& records : opened.tables) {
    TableSplit& table = records->Table();
    // With one table a message names the split as the user gave it; with several, the set file
    // that lacks the column.
    auto found = PositionsIn(table.HeaderNames(), columns, opened.tables.size() == 1 ? split : table.FileName());
    if (auto* refusal = std::get_if<Diagnostic>(&found)) return std::move(*refusal);
    // The raw pointers stay valid when `opened` is moved, because the tables live on the heap and
    // only their owners move.
    tables.push_back(&table);
    positions.push_back(std::get<std::vector<std::size_t>>(std::move(found)));
  }
  opened.rows = std::make_unique<TableActivityRows>(std::move(tables), std::move(positions));
  return opened;
}

}  // namespace

ActivitiesRun RunActivities(const std::vector<std::string>& names, const RunSplits& splits,
                            const ActivitiesSettings& settings, const RunControl& control) {
  ActivitiesRun run;
  // The names may expand to more splits, so everything below is indexed by this list and not by
  // `names`.
  const std::vector<std::string> every = EverySplit(splits, names);
  std::vector<OpenedRows> opened;
  for (const std::string& split : every) {
    auto rows = OpenRows(split, splits, settings.activities.columns);
    if (auto* refusal = std::get_if<Diagnostic>(&rows)) {
      run.diagnostics.push_back(std::move(*refusal));
      // Returned with no splits at all, even if earlier ones opened without trouble.
      return run;
    }
    opened.push_back(std::get<OpenedRows>(std::move(rows)));
  }
  // The compounds are keyed in a pass of their own, each distinct one once, as the other runs key them.
  if (settings.activities.duplicates) {
    const KeyedSplits keyed(splits, settings.compounds, control);
    // `opened` and `every` run in parallel, so index i gives each split its own compounds.
    for (std::size_t i = 0; i < opened.size(); ++i) opened[i].compounds = KeyedCompounds(keyed, every[i]);
  }
  // Reading and sorting a column is the whole cost.
  run.splits.resize(opened.size());
  EachOnThreads(opened.size(), [&](std::size_t i) {
    const auto& compounds = opened[i].compounds;
    // Without duplicates a null pointer is passed in place of the compounds.
    run.splits[i] = ReadActivities(*opened[i].rows, every[i], settings.activities,
                                   compounds ? &*compounds : nullptr, control.recordsRead);
  });
  // Done outside the threads, so the diagnostics are appended by one thread and follow the order
  // of the splits.
  AddDisagreeing(run);
  return run;
}

ActivitiesRun RunActivities(const std::vector<std::string>& tables, const SplitForms& forms,
                            const ActivitiesSettings& settings, const RunControl& control) {
  // With no compounds table given, each split has to supply its activity columns itself.
  return RunActivities(tables, RunSplits(forms, std::nullopt), settings, control);
}

ActivitiesRun RunActivities(const HeldActivities& held, const ActivitiesSettings& settings, const RunControl& control) {
  const std::size_t count = held.split.markers.size();
  // A copy, because the column names are replaced by those of the held columns while the other
  // settings are kept.
  ActivitySettings asked = settings.activities;
  asked.columns.clear();
  for (const HeldActivityColumn& column : held.columns) {
    const std::size_t size = column.numbers.size();
    // Numbers and, where present, texts are matched to records by index, so each must have exactly
    // one entry per marker.
    if (size != count || (column.texts != nullptr && column.texts->size() != count))
      throw std::invalid_argument(column.name + " holds " + std::to_string(size) + " values for the split's " +
                                  std::to_string(count) + " records");
    asked.columns.push_back(column.name);
  }
  std::optional<std::vector<std::string>> compounds;
  if (asked.duplicates) {
    // Checked only when duplicates are wanted; otherwise the held split may come without
    // compounds.
    if (held.split.compounds.size() != count)
      throw std::invalid_argument("duplicates are looked for by compound: one compound for each of the split's " +
                                  std::to_string(count) + " records");
    // The held split goes through the same keying as splits from files, so compounds are matched
    // under the same settings.
    compounds =
        KeyedCompounds(KeyedSplits(HeldSplitOpener({&held.split}), settings.compounds, control), held.split.name);
  }
  // Holds exactly one split and starts with no diagnostics; disagreements are added next.
  ActivitiesRun run{{ReadHeldActivities(held, asked, compounds ? &*compounds : nullptr)}, {}};
  AddDisagreeing(run);
  return run;
}

}  // namespace identity
