/*
 * Turns the tallies of all pairs of splits into percentages and kappas once, then lays these out
 * as text, JSON or CSV. Text and JSON show the full square, with the diagonal and both orders of a
 * pair, while CSV keeps only the pairs above the diagonal. The writers read the same finished
 * results, so the formats agree on the figures.
 */
#include "pairwise_formats.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "agreement_measures.h"
#include "agreement_statistics.h"
#include "csv_text.h"
#include "json_text.h"
#include "measure_text.h"
#include "number_text.h"
#include "text_fields.h"

namespace identity {

namespace {

using Json = nlohmann::ordered_json;

// One matrix of the text output: split numbers along the top and down the side.
std::string MatrixText(const std::string& heading, const PairwiseResults& results,
                       std::string (*cellText)(const PairAgreement&)) {
  // Cells are as wide as the longest cell or the highest split number, whichever is longer: with
  // 12 splits and a longest cell of "100.0", cells take 5 characters and row labels 2.
  const std::size_t count = results.splits.size();
  std::size_t width = std::to_string(count).size();
  for (const auto& row : results.pairs)
    for (const PairAgreement& pair : row) width = std::max(width, cellText(pair).size());
  const std::size_t labelWidth = std::to_string(count).size();

  // The leading spaces match the two spaces and the label that open each row, so column numbers
  // stand above their cells.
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

}  // namespace

// Expects a square in the order of `splits`, with tallies[i][j] for split i against split j; the
// writers index the pairs by split and would read past a shorter row.
PairwiseResults MakePairwiseResults(std::vector<std::string> splits,
                                    const std::vector<std::vector<SplitTally>>& tallies) {
  PairwiseResults results;
  results.splits = std::move(splits);
  // All pairs cover the same number of records, so the first one speaks for them; without splits
  // there is no first pair to ask.
  results.records = tallies.empty() ? 0 : tallies[0][0].records;
  for (const auto& row : tallies) {
    auto& pairs = results.pairs.emplace_back();
    for (const SplitTally& tally : row) {
      const auto length = static_cast<std::int64_t>(tally.records);
      // The text comes from AgreementPercent and the number from ExactPercent on the integer
      // counts; neither is derived from the other.
      pairs.push_back({PercentText(AgreementPercent(static_cast<double>(tally.agreement), length)),
                       ExactPercent(tally.agreement, tally.records), CohenKappa(MakeContingencyTable(tally))});
    }
  }
  return results;
}

std::string PairwiseText(const PairwiseResults& results) {
  std::string text = "Splits, " + std::to_string(results.records) + " records each:\n";
  for (std::size_t i = 0; i < results.splits.size(); ++i)
    text += "  " + std::to_string(i + 1) + "  " + results.splits[i] + '\n';
  // These lambdas capture nothing, so they convert to the plain function pointer that MatrixText
  // takes.
  text += '\n' + MatrixText("Agreement (%):", results, [](const PairAgreement& pair) { return pair.percentText; });
  text += '\n' + MatrixText("Cohen's kappa:", results, [](const PairAgreement& pair) { return KappaText(pair.kappa); });
  return text;
}

std::string PairwiseJson(const PairwiseResults& results) {
  // Four matrices are filled in step, so [i][j] is the same pair in each. A kappa without a value
  // is null among the numbers and "undefined" among the texts.
  Json percents = Json::array(), percentTexts = Json::array(), kappas = Json::array(), kappaTexts = Json::array();
  for (const auto& row : results.pairs) {
    Json percentRow = Json::array(), percentTextRow = Json::array(), kappaRow = Json::array(),
         kappaTextRow = Json::array();
    for (const PairAgreement& pair : row) {
      percentRow.push_back(pair.percent);
      percentTextRow.push_back(pair.percentText);
      kappaRow.push_back(pair.kappa ? Json(*pair.kappa) : Json(nullptr));
      kappaTextRow.push_back(KappaText(pair.kappa));
    }
    percents.push_back(std::move(percentRow));
    percentTexts.push_back(std::move(percentTextRow));
    kappas.push_back(std::move(kappaRow));
    kappaTexts.push_back(std::move(kappaTextRow));
  }
  Json document;
  document["splits"] = results.splits;
  document["records"] = results.records;
  document["agreement_percent"] = std::move(percents);
  document["agreement_percent_text"] = std::move(percentTexts);
  document["kappa"] = std::move(kappas);
  document["kappa_text"] = std::move(kappaTexts);
  return JsonDocument(document);
}

std::string PairwiseCsv(const PairwiseResults& results) {
  std::string csv =
      CsvLine({"split1", "split2", "records", "agreement_percent_text", "agreement_percent", "kappa_text", "kappa"});
  for (std::size_t i = 0; i < results.splits.size(); ++i) {
    // Starting after i skips the diagonal and the mirrored pairs: three splits give 1-2, 1-3 and
    // 2-3. Fewer than two splits leave just the header line.
    for (std::size_t j = i + 1; j < results.splits.size(); ++j) {
      const PairAgreement& pair = results.pairs[i][j];
      // Without a kappa the text field says "undefined" and the numeric field stays empty, so a
      // numeric column holds no words.
      csv += CsvLine({results.splits[i], results.splits[j], std::to_string(results.records), pair.percentText,
                      ShortestText(pair.percent), KappaText(pair.kappa), pair.kappa ? ShortestText(*pair.kappa) : ""});
    }
  }
  return csv;
}

}  // namespace identity
