#include "cli/modes/activities_mode.h"

#include <algorithm>
#include <optional>

#include "core/files/named_files.h"
#include "core/files/text_output.h"
#include "core/render/activity_formats.h"
#include "core/render/svg_activity_plot.h"
#include "core/threads/each_on_threads.h"

namespace identity {

CliModeOutcome RunActivitiesMode(const CliModeContext& context) {
  const CliOptions& options = context.options;
  std::optional<KeyedSplits> reading;
  if (options.activities.duplicates) reading.emplace(context.splits, CompoundSettingsOf(options), ControlOf(context));
  struct OpenedSplit {
    std::unique_ptr<TableRecords> table;
    std::optional<std::vector<std::string>> compounds;
  };
  std::vector<OpenedSplit> opened;
  for (const std::string& split : options.splits) {
    auto table = context.splits.OpenTable(split);
    if (!table) {
      const std::string form(NameOf(kSplitFormNames, context.splits.FormOf(split)));
      return WrongCallAbout(split, "--activities reads tables (.csv, .tsv, or --split-format=table); a split in the " +
                                       form + " form has no activity column");
    }
    // The compounds are keyed in a pass of their own, each distinct one once, as the other modes key them.
    if (reading && split == "-")
      return WrongCallAbout(split, "--duplicates reads a split twice; give it as a file, not on standard input");
    opened.push_back({std::move(table), reading ? std::optional(KeyedCompounds(*reading, split)) : std::nullopt});
  }
  // Each split on a core of its own: reading and sorting a column is the whole cost.
  std::vector<SplitActivities> splits(opened.size());
  try {
    EachOnThreads(opened.size(), [&](std::size_t i) {
      const auto& compounds = opened[i].compounds;
      splits[i] = ReadSplitActivities(opened[i].table->Table(), options.splits[i], options.activities,
                                      compounds ? &*compounds : nullptr, &context.progress.records);
    });
  } catch (const MissingActivityColumn& missing) {
    return WrongCallAbout(missing.Split(), missing.what());
  }
  const std::optional<DuplicateTerms> terms =
      reading ? std::optional(
                    DuplicateTerms{std::string(CompoundIdentityName(options.identity)), options.activities.tolerance})
              : std::nullopt;
  WriteWholeOutput(context.files, options.output, ActivityOutput(options.format, splits, terms));
  if (options.plot) WriteWholeOutput(context.files, *options.plot, ActivityPlotSvg(splits));

  CliModeOutcome outcome;
  for (const SplitActivities& split : splits) {
    for (const NamedColumnActivities& column : split.columns) {
      if (!column.duplicates) continue;
      const auto across = static_cast<std::size_t>(std::ranges::count_if(
          column.duplicates->disagreeing, [](const DisagreeingCompound& compound) { return compound.acrossSets; }));
      if (across == 0) continue;
      outcome.notes.emplace_back(InputDisplayName(split.split),
                                 "activity column \"" + column.column + "\": " + std::to_string(across) +
                                     (across == 1 ? " compound's values disagree" : " compounds' values disagree") +
                                     " across sets");
      if (options.failOnConflict) outcome.exitCode = cli_exit::kCompoundsDiffer;
    }
  }
  return outcome;
}

}  // namespace identity
