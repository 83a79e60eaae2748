/*
 * Chooses the renderer for a two-split comparison: JSON and CSV receive `withTable` and handle it
 * themselves, while text leaves the switch and picks between two separate renderers, the report
 * needing only the figures and both splits.
 */
#include "core/render/comparison_text.h"

#include "core/render/figures_csv.h"
#include "core/render/figures_json.h"
#include "core/render/identity_report.h"
#include "core/render/table_text.h"

namespace identity {

std::string ComparisonText(const TwoSplitResults& results, OutputFormat format, bool withTable) {
  switch (format) {
    case OutputFormat::Json:
      return FiguresJson(results, withTable);
    case OutputFormat::Csv:
      return FiguresCsv(results, withTable);
    case OutputFormat::Text:
      break;
  }
  return withTable ? TableText(results) : IdentityReportText(results.figures, results.split1, results.split2);
}

}  // namespace identity
