#include "cli/modes/comparison_mode.h"

#include "cli/modes/compound_comparison.h"
#include "core/compare/split_file_pairing.h"
#include "core/files/text_output.h"
#include "core/render/figures_csv.h"
#include "core/render/figures_json.h"
#include "core/render/identity_report.h"
#include "core/render/plots.h"
#include "core/render/table_text.h"
#include "core/report/identity_run.h"

namespace identity {

CliModeOutcome RunComparisonMode(const CliModeContext& context) {
  const CliOptions& options = context.options;
  if (options.match == RecordMatch::Compound) return RunCompoundComparison(context);
  const PositionTally compared =
      TallySplitFiles(options.splits[0], options.splits[1], context.splits, &context.progress.records);
  if (compared.firstRecords != compared.secondRecords)
    return SizesDifferOutcome(options.splits[1], compared.firstRecords, compared.secondRecords);

  WriteComparison(context, MakeTwoSplitResults(options.splits[0], options.splits[1], compared.tally));
  return {};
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
