#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/forms/table_split.h"

namespace identity {

// Where the records of index splits take their compounds from: a table, and the column that holds
// each row's record number (a header's name or a number from 1); none: row k is record k.
struct CompoundsTableSettings {
  std::string file;
  std::optional<std::string> idColumn = {};
};

// A table that gives the records of index splits their compounds and activity columns, held whole:
// each row's compound (its column chosen as a table split's), its fields and its line. With an id
// column, its values are the records' numbers, from 0 as index lists number them: each a whole
// number and none twice when the table is read, and together every number below the rows' count
// when a split's records are checked against it, so that every record has one row. What is wrong
// raises FileFormatError naming the table (a split's count that does not fit, naming the split).
class CompoundsTable {
 public:
  CompoundsTable(TableSplit& table, const std::optional<std::string>& idColumn);
  // The fields view the table's own bytes, which a copy or a move of a short string would not keep.
  CompoundsTable(const CompoundsTable&) = delete;
  CompoundsTable& operator=(const CompoundsTable&) = delete;

  std::uint64_t Records() const { return lines_.size(); }
  std::string_view Compound(std::uint64_t record) const { return Cells(record).front(); }
  std::span<const std::string_view> Fields(std::uint64_t record) const { return Cells(record).subspan(1); }
  std::uint64_t Line(std::uint64_t record) const { return lines_[rowOfRecord_[record]]; }
  const std::vector<std::string>& HeaderNames() const { return headerNames_; }
  const std::string& FileName() const { return fileName_; }

  // Refuses split `split` of `records` records, when the table does not hold one row for each; the
  // rows of records are had only once a split's count was checked.
  void CheckRecords(const std::string& split, std::uint64_t records) const;

 private:
  // A row's compound, then its fields.
  std::span<const std::string_view> Cells(std::uint64_t record) const;
  void TakeIds(const std::vector<std::uint64_t>& ids, const std::string& idColumn);

  std::string fileName_;
  std::vector<std::string> headerNames_;
  std::string bytes_;
  std::vector<std::string_view> cells_;    // views into bytes_, row after row
  std::vector<std::size_t> firstCell_;     // of each row, and one past the last
  std::vector<std::uint64_t> lines_;       // the line each row starts on
  std::vector<std::size_t> rowOfRecord_;   // the row of each record
  std::string idsBeyond_;  // why ids above the rows' count leave a record without a row; empty when none is
};

}  // namespace identity
