#include "cli/modes/comparison_mode.h"

#include "core/files/text_output.h"
#include "core/render/figures_csv.h"
#include "core/render/figures_json.h"
#include "core/render/identity_report.h"
#include "core/render/plots.h"
#include "core/render/table_text.h"
#include "core/runs/comparison_run.h"

namespace identity {

CliModeOutcome RunComparisonMode(const CliModeContext& context) {
  const CliOptions& options = context.options;
  const std::string& split1 = options.splits[0];
  const std::string& split2 = options.splits[1];
  const ComparisonRun run =
      options.match == RecordMatch::Compound
          ? RunCompoundComparison(split1, split2, context.splits, CompoundSettingsOf(options), ControlOf(context))
          : RunPositionComparison(split1, split2, context.splits, ControlOf(context));
  // Written only when the run was not refused, so that a named output file is left as it was.
  if (run.results) WriteComparison(context, *run.results);
  return OutcomeOf(run.diagnostics);
}

void WriteComparison(const CliModeContext& context, const TwoSplitResults& results) {
  const CliOptions& options = context.options;
  const bool withTable = options.mode == CliMode::Table;
  switch (options.format) {
    case OutputFormat::Text:
      if (withTable) {
        WriteWholeOutput(context.files, options.output, TableText(results));
      } else {
        WriteIdentityReport(options.output, results.figures, results.split1, results.split2, context.files);
      }
      break;
    case OutputFormat::Json:
      WriteWholeOutput(context.files, options.output, FiguresJson(results, withTable));
      break;
    case OutputFormat::Csv:
      WriteWholeOutput(context.files, options.output, FiguresCsv(results, withTable));
      break;
  }
  if (options.plot) WriteWholeOutput(context.files, *options.plot, TablePlotSvg(results));
}

}  // namespace identity
