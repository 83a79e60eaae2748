#include "cli/modes/comparison_mode.h"

#include "core/files/text_output.h"
#include "core/render/comparison_text.h"
#include "core/render/plots.h"
#include "core/runs/comparison_run.h"

namespace identity {

CliModeOutcome RunComparisonMode(const CliModeContext& context) {
  const CliOptions& options = context.options;
  const std::optional<CompoundSettings> byCompound =
      options.match == RecordMatch::Compound ? std::optional(CompoundSettingsOf(options)) : std::nullopt;
  const ComparisonRun run =
      RunComparison(options.splits[0], options.splits[1], context.splits, byCompound, ControlOf(context));
  // Written only when the run was not refused, so that a named output file is left as it was.
  if (run.results) {
    const std::string text = ComparisonText(*run.results, options.format, options.mode == CliMode::Table);
    WriteWholeOutput(context.files, options.output, text);
    if (options.plot) WriteWholeOutput(context.files, *options.plot, TablePlotSvg(*run.results));
  }
  return OutcomeOf(run.diagnostics);
}

}  // namespace identity
