#include "core/render/table_text.h"

#include <algorithm>
#include <vector>

#include "core/numbers/text_fields.h"
#include "core/render/measure_text.h"
#include "core/sets/set_category.h"

namespace identity {

namespace {

constexpr std::size_t kGap = 2;

}  // namespace

std::string TableText(const TwoSplitResults& results) {
  const ContingencyTable& table = results.table;

  // Rows and columns: the five categories, then the totals.
  std::vector<std::string> labels(kCategoryLabels.begin(), kCategoryLabels.end());
  labels.emplace_back("total");
  std::vector<std::vector<std::string>> cells(labels.size());
  for (int row = 0; row < kCategoryCount; ++row) {
    for (const std::uint64_t count : table.counts[row]) cells[row].push_back(std::to_string(count));
    cells[row].push_back(std::to_string(table.rowTotals[row]));
  }
  for (const std::uint64_t total : table.columnTotals) cells.back().push_back(std::to_string(total));
  cells.back().push_back(std::to_string(table.records));

  std::size_t labelWidth = 0;
  for (const std::string& label : labels) labelWidth = std::max(labelWidth, label.size());
  std::vector<std::size_t> widths;
  for (std::size_t column = 0; column < labels.size(); ++column) {
    std::size_t width = labels[column].size();
    for (const auto& row : cells) width = std::max(width, row[column].size());
    widths.push_back(width);
  }

  std::string text = "Rows:    split 1, " + results.split1 + "\nColumns: split 2, " + results.split2 + "\n\n";
  text += std::string(labelWidth, ' ');
  for (std::size_t column = 0; column < labels.size(); ++column)
    text += std::string(kGap, ' ') + RightAligned(labels[column], widths[column]);
  text += '\n';
  for (std::size_t row = 0; row < labels.size(); ++row) {
    text += LeftAligned(labels[row], labelWidth);
    for (std::size_t column = 0; column < labels.size(); ++column)
      text += std::string(kGap, ' ') + RightAligned(cells[row][column], widths[column]);
    text += '\n';
  }

  text += "\nCohen's kappa: " + KappaText(results.kappa) + "\nJaccard index:\n";
  const auto& jaccard = results.jaccard;
  for (int set = 0; set < kSetCount; ++set)
    text += "  " + LeftAligned(kCategoryLabels[set], labelWidth) + "  " + JaccardText(jaccard[set]) + '\n';
  return text;
}

}  // namespace identity
