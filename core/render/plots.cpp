#include "core/render/plots.h"

#include <algorithm>

#include "core/files/named_files.h"
#include "core/render/measure_text.h"
#include "core/render/svg_heat_map.h"
#include "core/sets/set_category.h"

namespace identity {

namespace {

constexpr std::size_t kTitleNamesLength = 80;

// "a.txt, b.txt and c.txt", or the first few and how many more when that grows too long.
std::string NameList(const std::vector<std::string>& names) {
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string name = InputDisplayName(names[i]);
    const std::size_t left = names.size() - i;
    if (i > 0 && list.size() + name.size() > kTitleNamesLength && left > 1)
      return list + " and " + std::to_string(left) + " more";
    if (i > 0) list += left == 1 ? " and " : ", ";
    list += name;
  }
  return list;
}

}  // namespace

std::string TablePlotSvg(const TwoSplitResults& results) {
  const ContingencyTable& table = results.table;
  const std::string first = InputDisplayName(results.split1);
  const std::string second = InputDisplayName(results.split2);
  std::uint64_t largest = 0;
  for (const auto& row : table.counts) largest = std::max(largest, *std::max_element(row.begin(), row.end()));

  HeatMap map;
  map.title = "Sets of " + first + " and " + second;
  map.subtitle = std::to_string(table.records) + " records; Cohen's kappa " + KappaText(results.kappa) +
                 "; each cell: records, and their share of all";
  map.rowAxis = "Split 1: " + first;
  map.columnAxis = "Split 2: " + second;
  map.rowLabels.assign(kCategoryLabels.begin(), kCategoryLabels.end());
  map.columnLabels = map.rowLabels;
  for (int row = 0; row < kCategoryCount; ++row) {
    auto& shades = map.shades.emplace_back();
    auto& cells = map.cells.emplace_back();
    for (int column = 0; column < kCategoryCount; ++column) {
      const std::uint64_t count = table.counts[row][column];
      shades.push_back(largest == 0 ? 0.0 : static_cast<double>(count) / static_cast<double>(largest));
      cells.push_back({std::to_string(count), PercentText(results.cellPercents[row][column]) + " %"});
    }
    map.rowTotals.push_back(std::to_string(table.rowTotals[row]));
    map.columnTotals.push_back(std::to_string(table.columnTotals[row]));
  }
  map.totalsLabel = "total";
  map.cornerTotal = std::to_string(table.records);
  map.scaleLabel = "records in a cell";
  map.scaleLow = "0";
  map.scaleHigh = std::to_string(largest);
  std::string jaccard = "Jaccard index:";
  const auto& indices = results.jaccard;
  for (int set = 0; set < kSetCount; ++set)
    jaccard += std::string(set == 0 ? " " : "; ") + std::string(kCategoryLabels[set]) + " " + JaccardText(indices[set]);
  map.notes.push_back(jaccard);
  return HeatMapSvg(map);
}

std::string PairwisePlotSvg(const PairwiseResults& results) {
  HeatMap map;
  map.title = "Agreement of " + NameList(results.splits);
  map.subtitle =
      (results.compoundMatch ? std::string("paired by compound") : std::to_string(results.records) + " records each") +
      "; each cell: agreement (%) and Cohen's kappa";
  map.rowAxis = "Split 1 of the pair";
  map.columnAxis = "Split 2 of the pair";
  for (const std::string& name : results.splits) map.rowLabels.push_back(InputDisplayName(name));
  map.columnLabels = map.rowLabels;
  for (const auto& row : results.pairs) {
    auto& shades = map.shades.emplace_back();
    auto& cells = map.cells.emplace_back();
    for (const PairAgreement& pair : row) {
      if (!pair.figures) {
        shades.emplace_back();
        cells.push_back({"n/a", "no compound in common"});
        continue;
      }
      shades.emplace_back(pair.figures->percent / 100);
      cells.push_back({PercentText(pair.figures->reportPercent) + " %", "kappa " + KappaText(pair.figures->kappa)});
    }
  }
  map.scaleLabel = "agreement";
  map.scaleLow = "0 %";
  map.scaleHigh = "100 %";
  return HeatMapSvg(map);
}

}  // namespace identity
