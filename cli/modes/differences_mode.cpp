/*
 * Walks two splits in step and writes a line for each position where the set markers differ, or
 * hands the call on when records are matched by compound. Lines go out while the splits are read,
 * so the differences are not gathered in memory first.
 */
#include "cli/modes/differences_mode.h"

#include "cli/modes/compound_differences.h"
#include "core/compare/split_file_pairing.h"
#include "core/files/text_output.h"
#include "core/render/record_formats.h"

namespace identity {

CliModeOutcome RunDifferencesMode(const CliModeContext& context) {
  const CliOptions& options = context.options;
  if (options.match == RecordMatch::Compound) return RunCompoundDifferences(context);
  TextOutput output(context.files, options.output);
  output.Write(DifferencesHeader(options.format));
  std::string line;
  const RecordCounts counts = PairRecordFiles(
      options.splits[0], options.splits[1], context.splits,
      [&](std::uint64_t position, const SplitRecord& first, const SplitRecord& second) {
        context.progress.records.store(position, std::memory_order_relaxed);  // no locked add per record
        // Only the first character of each key is compared, so a key must not be empty.
        if (first.key.front() == second.key.front()) return;
        // Clearing the shared string before appending keeps the previous difference out of this
        // line.
        line.clear();
        AppendDifferenceLine(line, options.format, position, first, second);
        output.Write(line);
      });
  // A named output file is replaced only when both splits were equally long.
  if (counts.firstRecords != counts.secondRecords)
    return SizesDifferOutcome(options.splits[1], counts.firstRecords, counts.secondRecords);
  output.Finish();
  return {};
}

}  // namespace identity
