/*
 * Renders the activity figures of splits as text, JSON or CSV, taking the numbers as given and
 * adding only wording and layout. ActivityOutput picks the format, and each renderer walks splits,
 * then columns, then sets, then the shifts of held-out sets, then duplicates. Numeric and class
 * columns take different branches throughout. A shift's figures appear when it has a test result,
 * or when the column is one of classes and the held-out set has values; its warnings are worded by
 * WarningTexts for all three formats, so they read the same in each.
 */
#include "core/render/activity_formats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/activities/activity_value.h"
#include "core/render/counted_text.h"
#include "core/render/csv_text.h"
#include "core/render/json_text.h"
#include "core/render/number_text.h"
#include "core/sets/set_category.h"
#include "core/words/comma_joined.h"

namespace identity {

namespace {

using Json = nlohmann::ordered_json;

// Both rules are quoted in the heading of a numeric column's text and at the top of the JSON
// document, so a change of wording here reaches both; CSV leaves them out.
constexpr const char* kQuartileRule = "linear interpolation between order statistics, as NumPy's percentile";
constexpr const char* kDeviationRule = "of the sample (divided by count - 1)";

// Takes a value already in percent and does not multiply by 100: 33.333 gives "33.3%".
std::string PercentShare(double percent) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", percent);
  return text;
}

// Pads to `width` bytes: "abc" at width 5 gives "  abc", or "abc  " with `left`. Text that fills
// the width is never cut. A left cell then still gets one space, while a right cell needs none, as
// Line puts a space before it. Since bytes are counted, text with multi-byte characters looks
// narrower than its column.
std::string Padded(const std::string& text, std::size_t width, bool left = false) {
  if (text.size() >= width) return text + (left ? " " : "");
  return left ? text + std::string(width - text.size(), ' ') : std::string(width - text.size(), ' ') + text;
}

// Needs at least one cell, as the first is read unconditionally. A row of ten cells at widths 20
// and 9 is 2 + 20 + 9 * 10 = 112 bytes before the line end when every cell is shorter than its
// column; a longer cell pushes the rest of its row to the right.
std::string Line(const std::vector<std::string>& cells, std::size_t firstWidth, std::size_t width) {
  // Appended piece by piece: GCC 12 at -O3 takes "  " + std::string for overlapping copies.
  std::string line = "  ";
  line += Padded(cells.front(), firstWidth, true);
  for (std::size_t i = 1; i < cells.size(); ++i) {
    line += ' ';
    line += Padded(cells[i], width);
  }
  line += '\n';
  return line;
}

// Returns a pointer into column.sets, or null if the set is not there. The renderers dereference
// the result unchecked for shifts of class columns, and WarningTexts does for the two range
// warnings, so the set of such a shift must be among column.sets.
const SetActivities* FindSet(const ColumnActivities& column, SetCategory category) {
  for (const SetActivities& set : column.sets)
    if (set.category == category) return &set;
  return nullptr;
}

// `classes` holds indices into column.classes, not names, so it must come from the same column.
std::string ClassList(const ColumnActivities& column, const std::vector<std::size_t>& classes) {
  return CommaJoined(classes, [&](std::size_t c) { return column.classes[c]; });
}

// The warnings about one held-out set, in words.
std::vector<std::string> WarningTexts(const ColumnActivities& column, const HeldOutShift& shift) {
  // Used only by the two warnings that quote the set's least or greatest value; the others need
  // nothing but the label and the absent classes.
  const SetActivities* held = FindSet(column, shift.category);
  const std::string set = LabelOf(shift.category);
  std::vector<std::string> texts;
  for (const ActivityWarning warning : shift.warnings) {
    switch (warning) {
      case ActivityWarning::NoValues:
        texts.push_back("the " + set + " set has no value to compare with training");
        break;
      case ActivityWarning::OneClassOnly:
        texts.push_back("the " + set + " set holds one class only");
        break;
      case ActivityWarning::TrainingClassAbsent:
        texts.push_back("the " + set + " set lacks training's " +
                        (shift.absentClasses.size() == 1 ? "class " : "classes ") +
                        ClassList(column, shift.absentClasses));
        break;
      case ActivityWarning::BelowTraining:
        texts.push_back("the " + set + " set reaches below training's least value (" +
                        SignificantText(held->numbers.minimum) + " < " + SignificantText(column.trainingLeast) + ")");
        break;
      case ActivityWarning::AboveTraining:
        texts.push_back("the " + set + " set reaches above training's greatest value (" +
                        SignificantText(held->numbers.maximum) + " > " + SignificantText(column.trainingGreatest) +
                        ")");
        break;
    }
  }
  return texts;
}

// What "training" stands for below, when it is not the training set alone.
std::string TrainingNote(const ColumnActivities& column) {
  // Only a list of exactly the training set goes without a note. One other set reads "the X set",
  // two read "the X and Y sets together".
  if (column.trainingSets == std::vector{SetCategory::Training}) return "";
  std::string sets;
  for (std::size_t i = 0; i < column.trainingSets.size(); ++i)
    sets += (i == 0 ? "" : " and ") + LabelOf(column.trainingSets[i]);
  return "  training here is the " + sets + (column.trainingSets.size() == 1 ? " set\n" : " sets together\n");
}

// Writes the table of sets, then the table against training, then the warnings. The two early
// returns leave out everything after the first table.
std::string ColumnText(const SplitActivities& split, const NamedColumnActivities& named) {
  const ColumnActivities& column = named.activities;
  std::string text = split.split + ", activity column \"" + named.column + "\": ";
  if (column.numeric) {
    text += "numbers (quartiles by " + std::string(kQuartileRule) + "; standard deviation " + kDeviationRule + ")\n";
    text += Line({"set", "count", "missing", "min", "Q1", "median", "Q3", "max", "mean", "SD"}, 20, 9);
    for (const SetActivities& set : column.sets) {
      const NumericSummary& n = set.numbers;
      text += Line(
          {LabelOf(set.category), std::to_string(set.count), std::to_string(set.missing), SignificantText(n.minimum),
           SignificantText(n.lowerQuartile), SignificantText(n.median), SignificantText(n.upperQuartile),
           SignificantText(n.maximum), SignificantText(n.mean), SignificantText(n.standardDeviation)},
          20, 9);
    }
  } else {
    text += std::to_string(column.classes.size()) + (column.classes.size() == 1 ? " class\n" : " classes\n");
    std::vector<std::string> header{"set", "count", "missing"};
    header.insert(header.end(), column.classes.begin(), column.classes.end());
    // Class names head the columns here, so one longer than 14 bytes shifts the headings after it
    // but not the rows below.
    text += Line(header, 20, 14);
    for (const SetActivities& set : column.sets) {
      std::vector<std::string> cells{LabelOf(set.category), std::to_string(set.count), std::to_string(set.missing)};
      // A set without values has no shares to show, so its cells are a bare "0". Otherwise a cell
      // such as "1234 (100.0%)" takes 13 of the 14 bytes.
      for (std::size_t c = 0; c < set.classCounts.size(); ++c)
        cells.push_back(set.count == 0
                            ? "0"
                            : std::to_string(set.classCounts[c]) + " (" + PercentShare(set.classPercents[c]) + ")");
      text += Line(cells, 20, 14);
    }
  }
  // Without training values the text stops here, whatever shifts the column holds. JSON and CSV
  // have no such stop and still go through the shifts with their warnings.
  if (!column.trainingHasValues) return text + "  nothing to compare with: training has no value\n";
  if (column.shifts.empty()) return text;
  text += TrainingNote(column);
  // The widths must match those of the rows in the loop below: 12 for numbers, 14 for classes.
  text += column.numeric ? Line({"against training", "D", "p-value", "median shift"}, 20, 12)
                         : Line({"against training", "distance", "absent classes"}, 20, 14);
  // Collected during the loop and written after it, so that warnings do not break up the table.
  std::vector<std::string> warnings;
  for (const HeldOutShift& shift : column.shifts) {
    // A held-out set that meets neither condition gets no row, yet its warnings are still
    // collected. The "+" marks a median above training's; a negative difference brings its own
    // sign and zero has none.
    if (shift.test) {
      text +=
          Line({LabelOf(shift.category), SignificantText(shift.test->statistic), SignificantText(shift.test->pValue),
                (shift.medianDifference > 0 ? "+" : "") + SignificantText(shift.medianDifference)},
               20, 12);
    } else if (!column.numeric && FindSet(column, shift.category)->count != 0) {
      text += Line({LabelOf(shift.category), SignificantText(shift.totalVariation),
                    shift.absentClasses.empty() ? "-" : ClassList(column, shift.absentClasses)},
                   20, 14);
    }
    for (std::string& warning : WarningTexts(column, shift)) warnings.push_back(std::move(warning));
  }
  for (const std::string& warning : warnings) text += "  warning: " + warning + "\n";
  return text;
}

// Limits the text only; JSON and CSV list each disagreeing compound.
constexpr std::size_t kDisagreeingShown = 10;

// A ratio is told from an absolute difference only by the "x" after the amount.
std::string ToleranceText(const ActivityTolerance& tolerance) {
  return SignificantText(tolerance.amount) + (tolerance.ratio ? "x" : "");
}

std::string PairId(const SetPairDuplicates& pair) { return IdOf(pair.first) + "/" + IdOf(pair.second); }

// The headline adapts its verbs to the counts: 5 compounds of which 1 disagrees, across sets, read
// "5 compounds have two or more values; 1 disagrees, 1 across sets". Records without a compound
// are mentioned only when there are some.
std::string DuplicatesText(const ActivityDuplicates& found, const DuplicateTerms& terms) {
  const auto across = std::ranges::count_if(found.disagreeing, [](const auto& c) { return c.acrossSets; });
  std::string text =
      "  duplicates by compound (" + terms.identity + "), agreeing within " + ToleranceText(terms.tolerance) + ": " +
      std::to_string(found.compounds) + (found.compounds == 1 ? " compound has" : " compounds have") +
      " two or more values; " + std::to_string(found.disagreeing.size()) +
      (found.disagreeing.size() == 1 ? " disagrees, " : " disagree, ") + std::to_string(across) + " across sets" +
      (found.withoutCompound == 0 ? "" : "; " + WithoutCompoundText(found.withoutCompound)) + "\n";
  // The headline already says that nothing is repeated, so the empty table is left out.
  if (found.compounds == 0) return text;
  text += Line({"set pair", "compounds", "disagree"}, 34, 10);
  for (const SetPairDuplicates& pair : found.setPairs)
    text += Line({LabelOf(pair.first) + " / " + LabelOf(pair.second), std::to_string(pair.compounds),
                  std::to_string(pair.disagreeing)},
                 34, 10);
  // With 13 disagreeing compounds, 10 are listed and the closing line says "... and 3 more". Each
  // line holds the compound, a tab, and its records parted by "; ".
  for (std::size_t i = 0; i < found.disagreeing.size() && i < kDisagreeingShown; ++i) {
    const DisagreeingCompound& compound = found.disagreeing[i];
    text += "  " + compound.compound + "\t";
    for (std::size_t r = 0; r < compound.records.size(); ++r) {
      const KeyedActivity& record = compound.records[r];
      text +=
          (r == 0 ? "" : "; ") + LabelOf(record.category) + " " + std::to_string(record.record) + ": " + record.value;
    }
    text += "\n";
  }
  if (found.disagreeing.size() > kDisagreeingShown)
    text += "  ... and " + std::to_string(found.disagreeing.size() - kDisagreeingShown) +
            " more (all of them in JSON and CSV)\n";
  return text;
}

// JSON has no notation for NaN, so a figure that does not exist, marked by NaN, becomes null.
Json Number(double value) { return std::isnan(value) ? Json(nullptr) : Json(value); }

// Records carry their values as text. For a numeric column the text is read again, so that JSON
// holds a number; a class stays a string.
Json ValueJson(const std::string& value, bool numeric) {
  return numeric ? Json(ReadActivityValue(value).number) : Json(value);
}

Json DuplicatesJson(const ActivityDuplicates& found, bool numeric) {
  Json pairs = Json::array();
  // The two set ids stay an array: nlohmann makes an object of a braced list only if each element
  // is itself a pair that begins with a string, as the lines around them are.
  for (const SetPairDuplicates& pair : found.setPairs)
    pairs.push_back({{"sets", {IdOf(pair.first), IdOf(pair.second)}},
                     {"compounds", pair.compounds},
                     {"disagreeing", pair.disagreeing}});
  Json disagreeing = Json::array();
  for (const DisagreeingCompound& compound : found.disagreeing) {
    Json records = Json::array();
    for (const KeyedActivity& record : compound.records)
      records.push_back(
          {{"record", record.record}, {"set", IdOf(record.category)}, {"value", ValueJson(record.value, numeric)}});
    disagreeing.push_back(
        {{"compound", compound.compound}, {"across_sets", compound.acrossSets}, {"records", std::move(records)}});
  }
  Json json = {
      {"compounds", found.compounds}, {"set_pairs", std::move(pairs)}, {"disagreeing", std::move(disagreeing)}};
  // Present only when some records had no compound, so a reader must take its absence as zero.
  if (found.withoutCompound != 0) json["missing"] = found.withoutCompound;
  return json;
}

// Each class's count and share, in the column's order. The members are appended, not set by name:
// an ordered object looks for an equal name at each, which at many classes took minutes, and the
// column's classes are distinct.
Json ClassesJson(const ColumnActivities& column, const SetActivities& set) {
  Json classes = Json::object();
  // nlohmann's ordered_map derives from a vector of pairs, named Container. Through that base,
  // emplace_back is the vector's own and looks for no equal name. The reference points into
  // `classes`, which must not be reassigned while it is in use.
  auto& members = static_cast<Json::object_t::Container&>(classes.get_ref<Json::object_t&>());
  members.reserve(column.classes.size());
  // The set's counts and shares are indexed by the column's classes, so they must run parallel to
  // them. A set without values keeps its zero counts but gets null shares.
  for (std::size_t c = 0; c < column.classes.size(); ++c)
    members.emplace_back(column.classes[c], Json{{"count", set.classCounts[c]},
                                                 {"share", set.count == 0 ? Json(nullptr) : Json(set.classShares[c])}});
  return classes;
}

// Members appear in the order in which they are set here, as the type is the ordered one; moving a
// line changes the output.
Json ColumnJson(const NamedColumnActivities& named) {
  const ColumnActivities& column = named.activities;
  Json sets = Json::array();
  for (const SetActivities& set : column.sets) {
    Json entry = {{"set", IdOf(set.category)}, {"count", set.count}, {"missing", set.missing}};
    if (column.numeric) {
      const NumericSummary& n = set.numbers;
      entry["min"] = Number(n.minimum);
      entry["q1"] = Number(n.lowerQuartile);
      entry["median"] = Number(n.median);
      entry["q3"] = Number(n.upperQuartile);
      entry["max"] = Number(n.maximum);
      entry["mean"] = Number(n.mean);
      entry["sd"] = Number(n.standardDeviation);
    } else {
      entry["classes"] = ClassesJson(column, set);
    }
    sets.push_back(std::move(entry));
  }
  Json shifts = Json::array();
  for (const HeldOutShift& shift : column.shifts) {
    Json entry = {{"set", IdOf(shift.category)}};
    if (shift.test) {
      entry["ks_statistic"] = shift.test->statistic;
      entry["ks_pvalue"] = shift.test->pValue;
      // Only JSON tells which way the p-value was computed; text and CSV give the value alone.
      entry["ks_method"] = shift.test->exact ? "exact" : "asymptotic";
      entry["median_difference"] = shift.medianDifference;
    } else if (!column.numeric && FindSet(column, shift.category)->count != 0) {
      entry["total_variation"] = shift.totalVariation;
      Json absent = Json::array();
      for (const std::size_t c : shift.absentClasses) absent.push_back(column.classes[c]);
      entry["absent_training_classes"] = std::move(absent);
    }
    // Set for each shift, so that one without warnings holds an empty array rather than lacking
    // the member.
    entry["warnings"] = WarningTexts(column, shift);
    shifts.push_back(std::move(entry));
  }
  Json entry = {{"column", named.column},
                {"kind", column.numeric ? "numeric" : "classes"},
                {"sets", std::move(sets)},
                {"against_training", std::move(shifts)}};
  if (named.duplicates) entry["duplicates"] = DuplicatesJson(*named.duplicates, column.numeric);
  return entry;
}

std::string ActivityJson(const std::vector<SplitActivities>& splits, const std::optional<DuplicateTerms>& terms) {
  // Starts as null; the first assignment by name turns it into an object.
  Json document;
  document["quartiles"] = kQuartileRule;
  document["standard_deviation"] = kDeviationRule;
  if (terms) {
    document["compound_identity"] = terms->identity;
    document["activity_tolerance"] = ToleranceText(terms->tolerance);
  }
  Json entries = Json::array();
  for (const SplitActivities& split : splits) {
    Json columns = Json::array();
    for (const NamedColumnActivities& column : split.columns) columns.push_back(ColumnJson(column));
    entries.push_back({{"split", split.split}, {"records", split.records}, {"columns", std::move(columns)}});
  }
  document["splits"] = std::move(entries);
  return JsonDocument(document);
}

// NaN becomes an empty cell, the counterpart of null in JSON.
std::string CsvNumber(double value) { return std::isnan(value) ? "" : ShortestText(value); }

// Writes one figure per line, so numeric and class columns of several splits share one header.
// What does not apply to a measure is left as an empty cell.
std::string ActivityCsv(const std::vector<SplitActivities>& splits, bool duplicates) {
  std::vector<std::string> header{"split", "column", "set", "measure", "class", "value"};
  if (duplicates) header.emplace_back("record");
  std::string text = CsvLine(header);
  for (const SplitActivities& split : splits) {
    for (const NamedColumnActivities& named : split.columns) {
      const ColumnActivities& column = named.activities;
      // Adds the record cell only when the header has it, which keeps each line as long as the
      // header: six cells, or seven with duplicates.
      const auto lineOf = [&](const std::string& set, const std::string& measure, const std::string& name,
                              const std::string& value, const std::string& record) {
        std::vector<std::string> cells{split.split, named.column, set, measure, name, value};
        if (duplicates) cells.push_back(record);
        text += CsvLine(cells);
      };
      // The form for figures of a single set, which belong to no record.
      const auto line = [&](SetCategory category, const std::string& measure, const std::string& name,
                            const std::string& value) { lineOf(IdOf(category), measure, name, value, ""); };
      for (const SetActivities& set : column.sets) {
        line(set.category, "count", "", std::to_string(set.count));
        line(set.category, "missing", "", std::to_string(set.missing));
        if (column.numeric) {
          const NumericSummary& n = set.numbers;
          // The measure names are the same as the member names in ColumnJson; keep the two in
          // step.
          const std::pair<const char*, double> measures[] = {
              {"min", n.minimum}, {"q1", n.lowerQuartile}, {"median", n.median},       {"q3", n.upperQuartile},
              {"max", n.maximum}, {"mean", n.mean},        {"sd", n.standardDeviation}};
          for (const auto& [measure, value] : measures) line(set.category, measure, "", CsvNumber(value));
        } else {
          // A class that does not occur still gets its count line of 0, but a set without values
          // gets no share lines, where JSON writes null.
          for (std::size_t c = 0; c < column.classes.size(); ++c) {
            line(set.category, "class_count", column.classes[c], std::to_string(set.classCounts[c]));
            if (set.count != 0) line(set.category, "class_share", column.classes[c], ShortestText(set.classShares[c]));
          }
        }
      }
      for (const HeldOutShift& shift : column.shifts) {
        if (shift.test) {
          line(shift.category, "ks_statistic", "", ShortestText(shift.test->statistic));
          line(shift.category, "ks_pvalue", "", ShortestText(shift.test->pValue));
          line(shift.category, "median_difference", "", ShortestText(shift.medianDifference));
        } else if (!column.numeric && FindSet(column, shift.category)->count != 0) {
          line(shift.category, "total_variation", "", ShortestText(shift.totalVariation));
          // The class cell carries the whole message here, so the value stays empty.
          for (const std::size_t c : shift.absentClasses)
            line(shift.category, "absent_training_class", column.classes[c], "");
        }
        for (const std::string& warning : WarningTexts(column, shift)) line(shift.category, "warning", "", warning);
      }
      // Skips the rest of this column's turn, so anything to be written for every column must come
      // before it.
      if (!named.duplicates) continue;
      // The count covers the whole column, so the set cell is empty.
      if (named.duplicates->withoutCompound != 0)
        lineOf("", "records_without_compound", "", std::to_string(named.duplicates->withoutCompound), "");
      // The set cell holds both ids joined by a slash, as PairId builds it.
      for (const SetPairDuplicates& pair : named.duplicates->setPairs) {
        lineOf(PairId(pair), "duplicate_compounds", "", std::to_string(pair.compounds), "");
        lineOf(PairId(pair), "disagreeing_compounds", "", std::to_string(pair.disagreeing), "");
      }
      // One line per record, with the compound in the class cell. The measure follows the
      // compound, not the record: a compound with 3 records that disagrees across sets gives 3
      // lines of "disagreeing_across_sets", including any two records of the same set.
      for (const DisagreeingCompound& compound : named.duplicates->disagreeing)
        for (const KeyedActivity& record : compound.records)
          lineOf(IdOf(record.category), compound.acrossSets ? "disagreeing_across_sets" : "disagreeing_within_set",
                 compound.compound, record.value, std::to_string(record.record));
    }
  }
  return text;
}

}  // namespace

// For text, a column's duplicates need both its own results and the terms, as their headline
// quotes the terms. The CSV case leaves the switch for the final return, so the function ends with
// a value on every path.
std::string ActivityOutput(OutputFormat format, const std::vector<SplitActivities>& splits,
                           const std::optional<DuplicateTerms>& duplicates) {
  switch (format) {
    case OutputFormat::Text: {
      std::string text;
      for (const SplitActivities& split : splits)
        for (const NamedColumnActivities& column : split.columns) {
          text += ColumnText(split, column);
          if (column.duplicates && duplicates) text += DuplicatesText(*column.duplicates, *duplicates);
        }
      return text;
    }
    case OutputFormat::Json:
      return ActivityJson(splits, duplicates);
    case OutputFormat::Csv:
      break;
  }
  return ActivityCsv(splits, duplicates.has_value());
}

}  // namespace identity
