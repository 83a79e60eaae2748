#include "cli/modes/check_compounds_mode.h"

#include "core/compare/split_file_pairing.h"
#include "core/files/named_files.h"
#include "core/files/text_output.h"
#include "core/render/record_formats.h"

namespace identity {

namespace {

constexpr std::size_t kMismatchesShown = 10;

}  // namespace

CliModeOutcome RunCheckCompoundsMode(const CliModeContext& context) {
  const CliOptions& options = context.options;
  CompoundCheck check{options.splits[0], options.splits[1], 0, 0, {}};
  const RecordCounts counts = PairRecordFiles(
      options.splits[0], options.splits[1], context.splits,
      [&](std::uint64_t position, const SplitRecord& first, const SplitRecord& second) {
        context.progress.records.store(position, std::memory_order_relaxed);  // no locked add per record
        if (first.rest == second.rest) return;
        ++check.mismatches;
        if (check.shown.size() < kMismatchesShown)
          check.shown.push_back({position, std::string(first.rest), std::string(second.rest)});
      });
  if (counts.firstRecords != counts.secondRecords)
    return SizesDifferOutcome(options.splits[1], counts.firstRecords, counts.secondRecords);
  check.records = counts.firstRecords;

  WriteWholeOutput(context.files, options.output, CompoundCheckOutput(options.format, check));
  if (check.mismatches == 0) return {};
  return {cli_exit::kCompoundsDiffer, InputDisplayName(options.splits[1]),
          std::to_string(check.mismatches) + " of " + std::to_string(check.records) +
              " records list other compounds than " + InputDisplayName(options.splits[0]) + " (the first " +
              std::to_string(check.shown.size()) + " are shown)"};
}

}  // namespace identity
