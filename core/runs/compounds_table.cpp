/*
 * Holds a whole table in memory and finds a record's row by the record's number. The constructor
 * copies every cell into one byte string, cuts views into it, and maps records to rows by place
 * or, with an id column, through TakeIds. TakeIds refuses repeated ids at once but only remembers
 * ids beyond the rows, which CheckRecords raises later. A split's count must pass CheckRecords
 * before rows are asked for, as the lookups index without a check of their own.
 */
#include "core/runs/compounds_table.h"

#include <algorithm>
#include <utility>

#include "core/files/file_format_error.h"
#include "core/forms/index_split.h"
#include "core/runs/table_activities.h"
#include "core/words/comma_joined.h"
#include "core/words/shown_text.h"

namespace identity {

namespace {

std::string RowsText(std::uint64_t rows) { return std::to_string(rows) + (rows == 1 ? " row" : " rows"); }

}  // namespace

CompoundsTable::CompoundsTable(TableSplit& table, const std::optional<std::string>& idColumn)
    : fileName_(table.FileName()), headerNames_(table.HeaderNames()) {
  // Settled before a row is read, so that an unknown column fails at once; from then on it also
  // says whether ids are wanted.
  std::optional<std::size_t> idAt;
  if (idColumn) {
    idAt = ColumnPosition(headerNames_, *idColumn);
    if (!idAt)
      throw FileFormatError(fileName_, WordedMessage() << Setting::CompoundIdColumn << " \"" << *idColumn
                                                       << "\": no such column among the table's columns: "
                                                       << CommaJoined(headerNames_));
  }
  // Every cell's end first, the views once the bytes no longer move.
  std::vector<std::size_t> ends;
  std::vector<std::uint64_t> ids;
  const auto add = [&](std::string_view cell) {
    bytes_.append(cell);
    ends.push_back(bytes_.size());
  };
  while (table.Next()) {
    // Taken before the row's compound is added, so it points at that compound. Rows may differ in
    // length: rows of 2 and 3 fields take 3 and 4 cells, and firstCell_ ends as 0, 3, 7.
    firstCell_.push_back(ends.size());
    lines_.push_back(table.Line());
    add(table.Compound());
    for (std::string_view field : table.Fields()) add(field);
    if (!idAt) continue;
    // The position counts from 0 and the message from 1: position 4 in a row of 4 fields fails and
    // is told as column 5.
    if (*idAt >= table.Fields().size())
      throw FileFormatError(fileName_, "line " + std::to_string(table.Line()) + ": " +
                                           std::to_string(table.Fields().size()) + " fields, too few for the id column (" +
                                           std::to_string(*idAt + 1) + ")");
    const std::string_view id = table.Fields()[*idAt];
    const auto number = ParseRowNumber(id);
    // Negative numbers are refused together with unreadable ones, so the cast to unsigned below
    // cannot wrap.
    if (!number || *number < 0)
      throw FileFormatError(fileName_, "line " + std::to_string(table.Line()) + ": the id column \"" + *idColumn +
                                           "\" holds \"" + ShownText(id, kMostNumberBytes) +
                                           "\", not a record number (a whole number from 0)");
    ids.push_back(static_cast<std::uint64_t>(*number));
  }
  // One entry past the last row lets Cells take every row's length as the difference of two
  // neighbours, the last row's included.
  firstCell_.push_back(ends.size());
  // Each cell starts where the one before it ended: ends of 3, 3 and 7 give cells of 3, 0 and 4
  // bytes, so an empty cell keeps its place.
  std::size_t start = 0;
  for (const std::size_t end : ends) {
    cells_.emplace_back(bytes_.data() + start, end - start);
    start = end;
  }
  if (idAt) {
    TakeIds(ids, *idColumn);
  } else {
    for (std::size_t row = 0; row < lines_.size(); ++row) rowOfRecord_.push_back(row);
  }
}

// Builds rowOfRecord_ on the rule that n different ids, all below n, must be exactly 0 to n - 1.
// Ids 2, 0, 1 on rows 0, 1, 2 give rowOfRecord_ 1, 2, 0.
void CompoundsTable::TakeIds(const std::vector<std::uint64_t>& ids, const std::string& idColumn) {
  std::vector<std::pair<std::uint64_t, std::size_t>> byId;  // each id and its row
  for (std::size_t row = 0; row < ids.size(); ++row) byId.emplace_back(ids[row], row);
  // Pairs sort by id and then by row, so equal ids become neighbours and the message names the
  // later row as the repeat of the earlier one.
  std::ranges::sort(byId);
  for (std::size_t i = 1; i < byId.size(); ++i)
    if (byId[i].first == byId[i - 1].first)
      throw FileFormatError(fileName_, "line " + std::to_string(lines_[byId[i].second]) + ": record " +
                                           std::to_string(byId[i].first) + " stands on line " +
                                           std::to_string(lines_[byId[i - 1].second]) + " too (column \"" +
                                           idColumn + "\"): each record has one row");
  // Each id once: they number the records 0 to rows - 1 unless one is beyond, which CheckRecords says.
  const auto beyond = std::ranges::find_if(ids, [&](std::uint64_t id) { return id >= ids.size(); });
  if (beyond != ids.end()) {
    const auto row = static_cast<std::size_t>(beyond - ids.begin());
    // The sorted ids match their places up to the first gap, which is the missing record: ids 0,
    // 1, 3 on three rows stop at 2, while 3 lies beyond the records.
    std::uint64_t missing = 0;
    while (missing < byId.size() && byId[missing].first == missing) ++missing;
    // Kept instead of thrown, so that a split whose count does not fit is told about the count.
    // rowOfRecord_ stays empty on this path, and no row may be looked up.
    idsBeyond_ = "no row for record " + std::to_string(missing) + " (column \"" + idColumn + "\" holds no " +
                 std::to_string(missing) + "; line " + std::to_string(lines_[row]) + " holds " +
                 std::to_string(*beyond) + ", beyond the records)";
    return;
  }
  rowOfRecord_.assign(ids.size(), 0);
  for (std::size_t row = 0; row < ids.size(); ++row) rowOfRecord_[ids[row]] = row;
}

// The first cell is the compound, which Compound and Fields rely on; a row without fields still
// has that one cell.
std::span<const std::string_view> CompoundsTable::Cells(std::uint64_t record) const {
  const std::size_t row = rowOfRecord_[record];
  return std::span(cells_).subspan(firstCell_[row], firstCell_[row + 1] - firstCell_[row]);
}

void CompoundsTable::CheckRecords(const std::string& split, std::uint64_t records) const {
  // With equal counts only the ids can be at fault, and the error names the table; with unequal
  // counts it names the split.
  if (records == Records()) {
    if (idsBeyond_.empty()) return;
    throw FileFormatError(fileName_, idsBeyond_);
  }
  WordedMessage message("the split's index lists stand for " + std::to_string(records) +
                        (records == 1 ? " record" : " records") + ", but " + ShownText(fileName_, kMostNameBytes) +
                        " of ");
  message << Setting::Compounds << " holds " << RowsText(Records()) << ", one per record";
  // Index lists cannot show records after their highest row, so a table with more rows may be
  // right; the message then offers the setting that gives the full count.
  if (Records() > records)
    (message << "; records after the highest row listed are given as ").With(Setting::Records,
                                                                             std::to_string(Records()));
  throw FileFormatError(split, message);
}

}  // namespace identity
