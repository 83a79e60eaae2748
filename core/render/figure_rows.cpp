#include "core/render/figure_rows.h"

#include "core/render/measure_text.h"
#include "core/sets/set_category.h"

namespace identity {

std::vector<FigureRow> FigureRows(const ReportFigures& figures) {
  const std::int64_t records = figures.SplitLength;
  std::vector<FigureRow> rows;
  rows.push_back({"total", records, records, records, figures.Agreement, PercentText(figures.AgreementPercent),
                  figures.AgreementExactPercent});
  for (int set = 0; set < kSetCount; ++set) {
    const SetStatistics& row = figures.Sets[static_cast<std::size_t>(set)];
    rows.push_back({kCategoryIds[set], row.N1, row.N2, row.Naverage, row.Identical, PercentText(row.IdenticalPercent),
                    row.IdenticalExactPercent});
  }
  return rows;
}

}  // namespace identity
