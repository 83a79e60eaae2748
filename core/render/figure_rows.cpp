#include "core/render/figure_rows.h"

#include "core/compare/agreement_measures.h"
#include "core/render/measure_text.h"
#include "core/sets/set_category.h"

namespace identity {

std::vector<FigureRow> FigureRows(const ReportFigures& figures) {
  const std::int64_t records = figures.SplitLength;
  const auto agreement = static_cast<std::uint64_t>(figures.Agreement);
  std::vector<FigureRow> rows;
  rows.push_back({"total", records, records, records, agreement, PercentText(figures.AgreementPercent),
                  ExactPercent(agreement, static_cast<std::uint64_t>(records))});
  for (int set = 0; set < kSetCount; ++set) {
    const SetStatistics& row = figures.Sets[static_cast<std::size_t>(set)];
    const auto identical = static_cast<std::uint64_t>(row.Identical);
    rows.push_back({kCategoryIds[set], row.N1, row.N2, row.Naverage, identical, PercentText(row.IdenticalPercent),
                    ExactPercent(2 * identical, static_cast<std::uint64_t>(row.N1 + row.N2))});
  }
  return rows;
}

}  // namespace identity
