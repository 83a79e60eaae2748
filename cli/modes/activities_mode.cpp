#include "cli/modes/activities_mode.h"

#include "core/files/text_output.h"
#include "core/read/record_counting_opener.h"
#include "core/render/activity_formats.h"

namespace identity {

CliModeOutcome RunActivitiesMode(const CliModeContext& context) {
  const CliOptions& options = context.options;
  std::vector<SplitActivities> splits;
  for (const std::string& split : options.splits) {
    auto table = context.splits.OpenTable(split);
    if (!table) {
      const std::string form(NameOf(kSplitFormNames, context.splits.FormOf(split)));
      return WrongCallAbout(split, "--activities reads tables (.csv, .tsv, or --split-format=table); a split in the " +
                                       form + " form has no activity column");
    }
    const TableSplit& fields = table->Table();
    const auto records = CountedRecords(std::move(table), context.progress.records);
    try {
      splits.push_back(ReadSplitActivities(*records, fields, split, options.activities));
    } catch (const MissingActivityColumn& missing) {
      return WrongCallAbout(split, missing.what());
    }
  }
  WriteWholeOutput(context.files, options.output, ActivityOutput(options.format, splits));
  return {};
}

}  // namespace identity
