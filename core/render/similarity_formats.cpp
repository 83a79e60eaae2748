#include "core/render/similarity_formats.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/render/counted_text.h"
#include "core/render/csv_text.h"
#include "core/render/json_text.h"
#include "core/render/measure_text.h"
#include "core/render/number_text.h"
#include "core/render/text_columns.h"
#include "core/sets/set_category.h"

namespace identity {

namespace {

using Json = nlohmann::ordered_json;
using Fields = std::vector<std::string>;

// An empty compound, which RDKit reads as a molecule without atoms, shows as "(empty)" in text.
std::string CompoundText(std::string_view compound) {
  return compound.empty() ? std::string("(empty)") : std::string(compound);
}

// The held-out compounds `indexes` points at in `split`, each with its nearest training compound,
// as the rows of a text table under their headings.
std::string PairsText(const SimilarityResults& results, const SplitNeighbours& split,
                      const std::vector<std::size_t>& indexes) {
  std::vector<Fields> rows{{"record", "set", "compound", "training record", "training compound", "similarity"}};
  for (const std::size_t index : indexes) {
    const HeldOutNeighbour& one = split.heldOut[index];
    rows.push_back({std::to_string(one.record), LabelOf(one.set), CompoundText(results.Compound(one.compound)),
                    std::to_string(one.nearestRecord), CompoundText(results.Compound(one.nearestCompound)),
                    SimilarityText(one.neighbour.Similarity())});
  }
  return TextColumns(rows, {true, false, false, true, false, true}, 4);
}

// The share of a held-out set's compounds at or above a threshold, in percent with one decimal.
std::string ShareText(const std::optional<ExtendedFloat>& percent) {
  return percent ? PercentText(*percent) + "%" : "n/a";
}

std::string SummaryText(const SimilarityResults& results) {
  Fields heading{"split", "set", "compounds", "mean", "min", "q1", "median", "q3", "max"};
  for (const double threshold : results.thresholds) heading.push_back("≥" + ThresholdText(threshold));
  heading.emplace_back("same fingerprint");
  std::vector<Fields> rows{heading};
  for (std::size_t s = 0; s < results.splits.size(); ++s) {
    for (const HeldOutSetSummary& set : results.splits[s].sets) {
      Fields row{results.found.splits[s].split, LabelOf(set.set),
                 std::to_string(set.compounds), SimilarityText(set.mean),
                 SimilarityText(set.minimum),   SimilarityText(set.lowerQuartile),
                 SimilarityText(set.median),    SimilarityText(set.upperQuartile),
                 SimilarityText(set.maximum)};
      for (const auto& percent : set.percentAtOrAbove) row.push_back(ShareText(percent));
      row.push_back(std::to_string(set.sameFingerprint));
      rows.push_back(std::move(row));
    }
  }
  std::vector<bool> rightAligned(heading.size(), true);
  rightAligned[0] = rightAligned[1] = false;
  return TextColumns(rows, rightAligned);
}

std::string SplitText(const SimilarityResults& results, std::size_t s, bool perCompound, bool unreadableSkipped) {
  const SplitNeighbours& split = results.found.splits[s];
  std::string text = "\n" + split.split + ": " + CountedText(split.records, "record", "records") + ", " +
                     CountedText(split.trainingCompounds, "training compound", "training compounds") +
                     (split.missing.empty() ? "" : ", " + WithoutCompoundText(split.missing.size())) + "\n";
  const std::vector<std::size_t>& top = results.splits[s].top;
  if (split.heldOut.empty()) text += "  no compound in a held-out set (calibration or validation)\n";
  if (!top.empty())
    text += "  the most similar first (" + std::to_string(top.size()) + " of " +
            CountedText(split.heldOut.size(), "held-out compound", "held-out compounds") + "):\n" +
            PairsText(results, split, top);
  if (perCompound && !split.heldOut.empty()) {
    std::vector<std::size_t> every(split.heldOut.size());
    for (std::size_t i = 0; i < every.size(); ++i) every[i] = i;
    text += "  every held-out compound, in record order:\n" + PairsText(results, split, every);
  }
  if (unreadableSkipped) {
    text += "  " + CountedText(split.unreadable.size(), "record", "records") + " left out as unreadable\n";
    std::vector<Fields> rows;
    for (const UnreadableRecord& one : split.unreadable)
      rows.push_back({"record " + std::to_string(one.record), CompoundText(one.compound)});
    text += TextColumns(rows, {false, false}, 4);
  }
  return text;
}

std::string AsText(const SimilarityResults& results, bool perCompound, bool unreadableSkipped) {
  std::string text = "Nearest training compound of each held-out compound, by Tanimoto similarity of " +
                     results.Fingerprint() + "\n\n" + SummaryText(results);
  for (std::size_t s = 0; s < results.splits.size(); ++s) text += SplitText(results, s, perCompound, unreadableSkipped);
  return text;
}

Json OptionalJson(const std::optional<double>& value) { return value ? Json(*value) : Json(nullptr); }

Json NeighbourJson(const SimilarityResults& results, const HeldOutNeighbour& one) {
  const similarity::Neighbour& nearest = one.neighbour;
  return {{"record", one.record},
          {"set", IdOf(one.set)},
          {"compound", results.Compound(one.compound)},
          {"training_record", one.nearestRecord},
          {"training_compound", results.Compound(one.nearestCompound)},
          {"common_bits", nearest.commonBits},
          {"bits", nearest.queryBits},
          {"training_bits", nearest.referenceBits},
          {"similarity", nearest.Similarity()}};
}

Json SetJson(const SimilarityResults& results, const HeldOutSetSummary& set) {
  Json atOrAbove = Json::array();
  for (std::size_t t = 0; t < results.thresholds.size(); ++t) {
    atOrAbove.push_back({{"threshold", results.thresholds[t]},
                         {"compounds", set.atOrAbove[t]},
                         {"share", OptionalJson(set.shareAtOrAbove[t])}});
  }
  return {{"set", IdOf(set.set)},
          {"compounds", set.compounds},
          {"mean", OptionalJson(set.mean)},
          {"minimum", OptionalJson(set.minimum)},
          {"lower_quartile", OptionalJson(set.lowerQuartile)},
          {"median", OptionalJson(set.median)},
          {"upper_quartile", OptionalJson(set.upperQuartile)},
          {"maximum", OptionalJson(set.maximum)},
          {"at_or_above", std::move(atOrAbove)},
          {"same_fingerprint", set.sameFingerprint}};
}

std::string AsJson(const SimilarityResults& results, bool perCompound, bool unreadableSkipped) {
  Json document;
  document["fingerprint"] = {{"radius", results.found.fingerprint.radius},
                             {"bits", results.found.fingerprint.bits},
                             {"name", results.Fingerprint()}};
  document["thresholds"] = results.thresholds;
  const bool anyMissing =
      std::ranges::any_of(results.found.splits, [](const SplitNeighbours& one) { return !one.missing.empty(); });
  Json splits = Json::array();
  for (std::size_t s = 0; s < results.splits.size(); ++s) {
    const SplitNeighbours& split = results.found.splits[s];
    Json sets = Json::array();
    for (const HeldOutSetSummary& set : results.splits[s].sets) sets.push_back(SetJson(results, set));
    Json nearest = Json::array();
    for (const std::size_t index : results.splits[s].top)
      nearest.push_back(NeighbourJson(results, split.heldOut[index]));
    Json entry = {{"split", split.split},
                  {"records", split.records},
                  {"training_compounds", split.trainingCompounds},
                  {"sets", std::move(sets)},
                  {"nearest", std::move(nearest)}};
    if (perCompound) {
      Json every = Json::array();
      for (const HeldOutNeighbour& one : split.heldOut) every.push_back(NeighbourJson(results, one));
      entry["per_compound"] = std::move(every);
    }
    if (anyMissing) {
      Json missing = Json::array();
      for (const MissingRecord& one : split.missing)
        missing.push_back({{"record", one.record}, {"compound", one.compound}});
      entry["missing"] = std::move(missing);
    }
    if (unreadableSkipped) {
      Json unreadable = Json::array();
      for (const UnreadableRecord& one : split.unreadable)
        unreadable.push_back({{"record", one.record}, {"compound", one.compound}});
      entry["unreadable"] = std::move(unreadable);
    }
    splits.push_back(std::move(entry));
  }
  document["splits"] = std::move(splits);
  return JsonDocument(document);
}

std::string OptionalCsv(const std::optional<double>& value) { return value ? ShortestText(*value) : ""; }

std::string SummaryCsv(const SimilarityResults& results) {
  Fields header{"split",          "set",    "compounds",      "mean",   "minimum",
                "lower_quartile", "median", "upper_quartile", "maximum"};
  for (const double threshold : results.thresholds) header.push_back("at_or_above_" + ThresholdText(threshold));
  header.insert(header.end(), {"same_fingerprint", "fingerprint"});
  std::string csv = CsvLine(header);
  for (std::size_t s = 0; s < results.splits.size(); ++s) {
    for (const HeldOutSetSummary& set : results.splits[s].sets) {
      Fields line{results.found.splits[s].split, IdOf(set.set),
                  std::to_string(set.compounds), OptionalCsv(set.mean),
                  OptionalCsv(set.minimum),      OptionalCsv(set.lowerQuartile),
                  OptionalCsv(set.median),       OptionalCsv(set.upperQuartile),
                  OptionalCsv(set.maximum)};
      for (const std::uint64_t count : set.atOrAbove) line.push_back(std::to_string(count));
      line.insert(line.end(), {std::to_string(set.sameFingerprint), results.Fingerprint()});
      csv += CsvLine(line);
    }
  }
  return csv;
}

// One line per held-out compound, then one per record left out as unreadable, its set "unreadable",
// then one per record without a compound, its set "missing".
std::string PerCompoundCsv(const SimilarityResults& results) {
  std::string csv = CsvLine({"split", "record", "set", "compound", "training_record", "training_compound",
                             "common_bits", "bits", "training_bits", "similarity", "fingerprint"});
  const std::string fingerprint = results.Fingerprint();
  for (const SplitNeighbours& split : results.found.splits) {
    for (const HeldOutNeighbour& one : split.heldOut) {
      const similarity::Neighbour& nearest = one.neighbour;
      csv +=
          CsvLine({split.split, std::to_string(one.record), IdOf(one.set), std::string(results.Compound(one.compound)),
                   std::to_string(one.nearestRecord), std::string(results.Compound(one.nearestCompound)),
                   std::to_string(nearest.commonBits), std::to_string(nearest.queryBits),
                   std::to_string(nearest.referenceBits), ShortestText(nearest.Similarity()), fingerprint});
    }
    for (const UnreadableRecord& one : split.unreadable)
      csv += CsvLine(
          {split.split, std::to_string(one.record), "unreadable", one.compound, "", "", "", "", "", "", fingerprint});
    for (const MissingRecord& one : split.missing)
      csv += CsvLine({split.split, std::to_string(one.record), kMissingCompoundSet, one.compound, "", "", "", "", "",
                      "", fingerprint});
  }
  return csv;
}

}  // namespace

std::string ThresholdText(double threshold) {
  std::string text = ShortestText(threshold);
  if (text.ends_with(".0")) text.resize(text.size() - 2);
  return text;
}

std::string SimilarityOutput(OutputFormat format, const SimilarityResults& results, bool perCompound,
                             bool unreadableSkipped) {
  switch (format) {
    case OutputFormat::Text:
      return AsText(results, perCompound, unreadableSkipped);
    case OutputFormat::Json:
      return AsJson(results, perCompound, unreadableSkipped);
    case OutputFormat::Csv:
      break;
  }
  return perCompound ? PerCompoundCsv(results) : SummaryCsv(results);
}

}  // namespace identity
