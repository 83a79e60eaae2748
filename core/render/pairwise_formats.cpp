#include "core/render/pairwise_formats.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/molecules/compound_identity.h"
#include "core/numbers/text_fields.h"
#include "core/render/csv_text.h"
#include "core/render/json_text.h"
#include "core/render/measure_text.h"
#include "core/render/number_text.h"

namespace identity {

namespace {

using Json = nlohmann::ordered_json;

const std::string kNotCompared = "n/a";

// One matrix of the text output: split numbers along the top and down the side.
std::string MatrixText(const std::string& heading, const PairwiseResults& results,
                       std::string (*cellText)(const PairAgreement&)) {
  const std::size_t count = results.splits.size();
  std::size_t width = std::to_string(count).size();
  for (const auto& row : results.pairs)
    for (const PairAgreement& pair : row) width = std::max(width, cellText(pair).size());
  const std::size_t labelWidth = std::to_string(count).size();

  std::string text = heading + "\n" + std::string(labelWidth + 2, ' ');
  for (std::size_t column = 0; column < count; ++column) text += "  " + RightAligned(std::to_string(column + 1), width);
  text += '\n';
  for (std::size_t row = 0; row < count; ++row) {
    text += "  " + RightAligned(std::to_string(row + 1), labelWidth);
    for (std::size_t column = 0; column < count; ++column)
      text += "  " + RightAligned(cellText(results.pairs[row][column]), width);
    text += '\n';
  }
  return text;
}

// A JSON matrix of one figure of every pair.
template <typename Figure>
Json MatrixJson(const PairwiseResults& results, Figure figure) {
  Json matrix = Json::array();
  for (const auto& row : results.pairs) {
    Json values = Json::array();
    for (const PairAgreement& pair : row) values.push_back(figure(pair));
    matrix.push_back(std::move(values));
  }
  return matrix;
}

// The texts of a pair's figures, "n/a" for a pair that compares no record.
std::string PercentCell(const PairAgreement& pair) {
  return pair.figures ? PercentText(pair.figures->reportPercent) : kNotCompared;
}
std::string KappaCell(const PairAgreement& pair) {
  return pair.figures ? KappaText(pair.figures->kappa) : kNotCompared;
}

// A figure of a pair as a JSON number, null when it has none.
Json PercentJson(const PairAgreement& pair) { return pair.figures ? Json(pair.figures->percent) : Json(nullptr); }
Json KappaJson(const PairAgreement& pair) {
  return pair.figures && pair.figures->kappa ? Json(*pair.figures->kappa) : Json(nullptr);
}

}  // namespace

std::string PairwiseText(const PairwiseResults& results) {
  const auto& match = results.compoundMatch;
  std::string text = match ? "Splits, paired by compound (" + match->identity + ": " +
                                 std::string(CompoundIdentityDefinition(match->identity)) + "):\n"
                           : "Splits, " + std::to_string(results.records) + " records each:\n";
  for (std::size_t i = 0; i < results.splits.size(); ++i) {
    text += "  " + std::to_string(i + 1) + "  " + results.splits[i];
    if (match) {
      text += "  (" + std::to_string(match->splitRecords[i]) + " records";
      if (match->splitUnreadable) text += ", " + std::to_string((*match->splitUnreadable)[i]) + " unreadable";
      if (match->splitMissing) text += ", " + std::to_string((*match->splitMissing)[i]) + " without a compound";
      text += ')';
    }
    text += '\n';
  }
  if (match)
    text += '\n' + MatrixText("Compounds both hold:", results,
                              [](const PairAgreement& pair) { return std::to_string(pair.records); });
  text += '\n' + MatrixText("Agreement (%):", results, PercentCell);
  text += '\n' + MatrixText("Cohen's kappa:", results, KappaCell);
  return text;
}

std::string PairwiseJson(const PairwiseResults& results) {
  Json document;
  document["splits"] = results.splits;
  if (const auto& match = results.compoundMatch) {
    document["match"] = "compound";
    document["compound_identity"] = match->identity;
    document["compound_identity_definition"] = CompoundIdentityDefinition(match->identity);
    document["split_records"] = match->splitRecords;
    if (match->splitUnreadable) document["split_unreadable"] = *match->splitUnreadable;
    if (match->splitMissing) document["split_missing"] = *match->splitMissing;
    document["paired"] = MatrixJson(results, [](const PairAgreement& pair) { return pair.records; });
    document["unmatched"] = MatrixJson(results, [](const PairAgreement& pair) { return pair.unmatched; });
  } else {
    document["records"] = results.records;
  }
  document["agreement_percent"] = MatrixJson(results, PercentJson);
  document["agreement_percent_text"] = MatrixJson(results, PercentCell);
  document["kappa"] = MatrixJson(results, KappaJson);
  document["kappa_text"] = MatrixJson(results, KappaCell);
  return JsonDocument(document);
}

std::string PairwiseCsv(const PairwiseResults& results) {
  const auto& match = results.compoundMatch;
  const bool unreadable = match && match->splitUnreadable;
  std::vector<std::string> header{"split1",     "split2", "records", "agreement_percent_text", "agreement_percent",
                                  "kappa_text", "kappa"};
  if (match) header.insert(header.end(), {"unmatched_split1", "unmatched_split2"});
  if (unreadable) header.insert(header.end(), {"unreadable_split1", "unreadable_split2"});
  const bool missing = match && match->splitMissing;
  if (missing) header.insert(header.end(), {"missing_split1", "missing_split2"});
  std::string csv = CsvLine(header);
  for (std::size_t i = 0; i < results.splits.size(); ++i) {
    for (std::size_t j = i + 1; j < results.splits.size(); ++j) {
      const PairAgreement& pair = results.pairs[i][j];
      const auto& figures = pair.figures;
      std::vector<std::string> line{results.splits[i],
                                    results.splits[j],
                                    std::to_string(pair.records),
                                    PercentCell(pair),
                                    figures ? ShortestText(figures->percent) : "",
                                    KappaCell(pair),
                                    figures && figures->kappa ? ShortestText(*figures->kappa) : ""};
      if (match)
        line.insert(line.end(), {std::to_string(pair.unmatched), std::to_string(results.pairs[j][i].unmatched)});
      if (unreadable)
        line.insert(line.end(),
                    {std::to_string((*match->splitUnreadable)[i]), std::to_string((*match->splitUnreadable)[j])});
      if (missing)
        line.insert(line.end(), {std::to_string((*match->splitMissing)[i]), std::to_string((*match->splitMissing)[j])});
      csv += CsvLine(line);
    }
  }
  return csv;
}

}  // namespace identity
