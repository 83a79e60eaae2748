#include "core/render/figures_csv.h"

#include <variant>

#include "core/render/csv_text.h"
#include "core/render/figure_rows.h"
#include "core/render/measure_text.h"
#include "core/render/number_text.h"
#include "core/sets/set_category.h"

namespace identity {

namespace {

using Fields = std::vector<std::string>;

void Append(Fields& fields, const Fields& more) { fields.insert(fields.end(), more.begin(), more.end()); }

Fields Header(bool withTable, const std::optional<CompoundMatch>& match) {
  Fields header{
      "split1",           "split2", "records", "set", "n1", "n2", "naverage", "identical", "identical_percent_text",
      "identical_percent"};
  if (withTable) {
    for (const auto id : kCategoryIds) header.emplace_back(id);
    Append(header, {"total", "jaccard_text", "jaccard", "kappa_text", "kappa"});
  }
  if (match) Append(header, {"unmatched_split1", "unmatched_split2"});
  if (match && match->unreadable) Append(header, {"unreadable_split1", "unreadable_split2"});
  if (match && match->missing) Append(header, {"missing_split1", "missing_split2"});
  return header;
}

// By compound, what every line ends with: the compounds only one split holds, the records left
// out as unreadable when they are skipped, and those without a compound when there are any.
Fields CompoundFields(const std::optional<CompoundMatch>& match) {
  if (!match) return {};
  Fields fields{std::to_string(match->onlyInSplit1), std::to_string(match->onlyInSplit2)};
  if (const auto& unreadable = match->unreadable)
    Append(fields, {std::to_string((*unreadable)[0]), std::to_string((*unreadable)[1])});
  if (const auto& missing = match->missing)
    Append(fields, {std::to_string((*missing)[0]), std::to_string((*missing)[1])});
  return fields;
}

// The counts of one row of the table (or the column totals) and its total.
Fields TableFields(const std::array<std::uint64_t, kCategoryCount>& counts, std::uint64_t total) {
  Fields fields;
  for (const std::uint64_t count : counts) fields.push_back(std::to_string(count));
  fields.push_back(std::to_string(total));
  return fields;
}

Fields Optional(const std::optional<double>& value, const std::string& text) {
  return {text, value ? ShortestText(*value) : ""};
}

// The figures of one row, from its set's name on.
Fields RowValues(const FigureRow& row) {
  const std::string naverage = std::holds_alternative<double>(row.naverage)
                                   ? ShortestText(std::get<double>(row.naverage))
                                   : std::to_string(std::get<std::int64_t>(row.naverage));
  return {std::string(row.set),
          std::to_string(row.n1),
          std::to_string(row.n2),
          naverage,
          std::to_string(row.identical),
          row.identicalPercentText,
          ShortestText(row.identicalPercent)};
}

}  // namespace

std::string FiguresCsv(const TwoSplitResults& results, bool withTable) {
  const ReportFigures& figures = results.figures;
  const ContingencyTable& table = results.table;
  const std::string records = std::to_string(figures.SplitLength);
  const Fields names{results.split1, results.split2, records};
  const Fields compound = CompoundFields(results.compoundMatch);
  std::string csv = CsvLine(Header(withTable, results.compoundMatch));

  const std::vector<FigureRow> rows = FigureRows(results.figures);
  Fields total = names;
  Append(total, RowValues(rows[0]));
  if (withTable) {
    Append(total, TableFields(table.columnTotals, table.records));
    Append(total, {"", ""});
    Append(total, Optional(results.kappa, KappaText(results.kappa)));
  }
  Append(total, compound);
  csv += CsvLine(total);

  const auto& jaccard = results.jaccard;
  for (int set = 0; set < kSetCount; ++set) {
    Fields line = names;
    Append(line, RowValues(rows[static_cast<std::size_t>(set) + 1]));
    if (withTable) {
      Append(line, TableFields(table.counts[set], table.rowTotals[set]));
      Append(line, Optional(jaccard[set], JaccardText(jaccard[set])));
      Append(line, {"", ""});
    }
    Append(line, compound);
    csv += CsvLine(line);
  }

  if (withTable) {  // records of no set have no row in the report: only their counts are given
    Fields line = names;
    Append(line, {std::string(kCategoryIds[kNoSet]), std::to_string(table.rowTotals[kNoSet]),
                  std::to_string(table.columnTotals[kNoSet]), "", "", "", ""});
    Append(line, TableFields(table.counts[kNoSet], table.rowTotals[kNoSet]));
    Append(line, {"", "", "", ""});
    Append(line, compound);
    csv += CsvLine(line);
  }
  return csv;
}

}  // namespace identity
