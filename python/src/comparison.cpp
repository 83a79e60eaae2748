#include "python/src/comparison.h"

#include "core/render/figures_json.h"
#include "core/render/identity_report.h"
#include "core/render/plots.h"
#include "python/src/python_errors.h"

namespace identity::python {

std::string Comparison::Report() const { return IdentityReportText(results.figures, results.split1, results.split2); }

std::string Comparison::Json() const { return FiguresJson(results, true); }

std::string Comparison::Svg() const { return TablePlotSvg(results); }

Comparison ComparisonOf(ComparisonRun run) {
  RaiseRefusal(run.diagnostics);
  return {std::move(*run.results), std::move(run.onlyInFirst), std::move(run.onlyInSecond)};
}

}  // namespace identity::python
