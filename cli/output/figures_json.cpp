/*
 * Builds the JSON document of a comparison of two splits: totals, then one entry per set, then the
 * contingency table and kappa when the table is asked for. The document is an ordered_json, so
 * keys come out in the order they are inserted here. Percentages, kappa and Jaccard indices stand
 * both as numbers and as formatted text.
 */
#include "figures_json.h"

#include <nlohmann/json.hpp>

#include "category_names.h"
#include "json_text.h"
#include "measure_text.h"

namespace identity {

namespace {

using Json = nlohmann::ordered_json;

}  // namespace

std::string FiguresJson(const TwoSplitResults& results, bool withTable) {
  const ReportFigures& figures = results.figures;
  // The casts make these JSON integers whatever type the figures hold them in.
  const auto records = static_cast<std::uint64_t>(figures.SplitLength);
  const auto agreement = static_cast<std::uint64_t>(figures.Agreement);
  Json document;
  document["split1"] = results.split1;
  document["split2"] = results.split2;
  document["records"] = records;
  // Both sides have the same length here, so n1, n2 and their average are one number.
  document["total"] = {{"n1", records},
                       {"n2", records},
                       {"naverage", records},
                       {"identical", agreement},
                       {"identical_percent", ExactPercent(agreement, records)},
                       {"identical_percent_text", PercentText(figures.AgreementPercent)}};

  const auto jaccard = JaccardIndices(results.table);
  Json sets = Json::array();
  // The figures, the Jaccard indices, the ids and the markers are all read by this index, so they
  // have to list the sets in one order.
  for (std::size_t set = 0; set < SetMarkerTable.size(); ++set) {
    const SetStatistics& row = figures.Sets[set];
    const auto identical = static_cast<std::uint64_t>(row.Identical);
    // Twice the identical count over the sum of both sizes is the share of their average: N1 = 40,
    // N2 = 60 and 45 identical give 90 of 100, the same as 45 of 50. Using the sum avoids a half
    // when it is odd.
    Json entry = {{"set", kCategoryIds[set]},
                  {"marker", std::string(1, static_cast<char>(SetMarkerTable[set].marker))},
                  {"n1", row.N1},
                  {"n2", row.N2},
                  {"naverage", row.Naverage},
                  {"identical", identical},
                  {"identical_percent", ExactPercent(2 * identical, static_cast<std::uint64_t>(row.N1 + row.N2))},
                  {"identical_percent_text", PercentText(row.IdenticalPercent)}};
    if (withTable) {
      entry["jaccard"] = jaccard[set] ? Json(*jaccard[set]) : Json(nullptr);
      entry["jaccard_text"] = JaccardText(jaccard[set]);
    }
    sets.push_back(std::move(entry));
  }
  document["sets"] = std::move(sets);

  if (withTable) {
    const ContingencyTable& table = results.table;
    Json counts = Json::array();
    for (const auto& row : table.counts) counts.push_back(row);
    document["table"] = {{"categories", kCategoryIds},
                         {"counts", std::move(counts)},
                         {"row_totals", table.rowTotals},
                         {"column_totals", table.columnTotals}};
    const auto kappa = CohenKappa(table);
    document["kappa"] = kappa ? Json(*kappa) : Json(nullptr);
    document["kappa_text"] = KappaText(kappa);
  }
  return JsonDocument(document);
}

}  // namespace identity
