#include "core/render/figures_json.h"

#include <nlohmann/json.hpp>
#include <variant>

#include "core/molecules/compound_identity.h"
#include "core/render/figure_rows.h"
#include "core/render/json_text.h"
#include "core/render/measure_text.h"
#include "core/sets/set_category.h"

namespace identity {

namespace {

using Json = nlohmann::ordered_json;

// The figures of one row, in the order the JSON output has always had them.
Json RowValues(const FigureRow& row) {
  Json values;
  values["n1"] = row.n1;
  values["n2"] = row.n2;
  values["naverage"] = std::visit([](auto average) { return Json(average); }, row.naverage);
  values["identical"] = row.identical;
  values["identical_percent"] = row.identicalPercent;
  values["identical_percent_text"] = row.identicalPercentText;
  return values;
}

}  // namespace

std::string FiguresJson(const TwoSplitResults& results, bool withTable) {
  const std::vector<FigureRow> rows = FigureRows(results.figures);
  Json document;
  document["split1"] = results.split1;
  document["split2"] = results.split2;
  document["records"] = results.figures.SplitLength;
  if (const auto& match = results.compoundMatch) {
    document["match"] = "compound";
    document["compound_identity"] = match->identity;
    document["compound_identity_definition"] = CompoundIdentityDefinition(match->identity);
    document["unmatched_split1"] = match->onlyInSplit1;
    document["unmatched_split2"] = match->onlyInSplit2;
    if (const auto& unreadable = match->unreadable) {
      document["unreadable_split1"] = (*unreadable)[0];
      document["unreadable_split2"] = (*unreadable)[1];
    }
    if (const auto& missing = match->missing) {
      document["missing_split1"] = (*missing)[0];
      document["missing_split2"] = (*missing)[1];
    }
  }
  document["total"] = RowValues(rows[0]);

  const auto& jaccard = results.jaccard;
  Json sets = Json::array();
  for (std::size_t set = 0; set < SetMarkerTable.size(); ++set) {
    Json entry = {{"set", rows[set + 1].set},
                  {"marker", std::string(1, static_cast<char>(SetMarkerTable[set].marker))}};
    entry.update(RowValues(rows[set + 1]));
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
    const auto& kappa = results.kappa;
    document["kappa"] = kappa ? Json(*kappa) : Json(nullptr);
    document["kappa_text"] = KappaText(kappa);
  }
  return JsonDocument(document);
}

}  // namespace identity
