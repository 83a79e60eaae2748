#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/files/byte_stream.h"
#include "core/forms/label_mapping.h"
#include "core/forms/table_rows.h"
#include "core/read/marker_stream.h"
#include "core/read/record_stream.h"

namespace identity {

// How a table is read as a split.
struct TableSettings {
  char delimiter = ',';
  bool header = true;
  std::optional<std::string> labelColumn;     // a header name, else a number from 1
  std::optional<std::string> compoundColumn;  // the same
  LabelMapping labels = LabelMapping::Default();
  // A per-set file: every row is in this set, its list's name standing for the label, and there
  // is no label column; a file with no row holds no record.
  std::optional<std::pair<std::string, unsigned char>> oneSet = {};
  // Whether the records' compounds are read. When they are and no compound column is given, a
  // header without a compound column's name is refused, and so is, at the table's end, a headerless
  // table whose column 1 held whole numbers alone (a written row index); when they are not, the
  // compounds of a table with no such column are empty.
  bool compoundsRead = true;
};

// Whether a header names a set-label column by one of the names TableSplit knows.
bool IsSetLabelHeader(std::string_view header);

// A table as a split: each data row is one record, in file order, in the set its label maps to.
// The label column is the one given, else the one header named split, set, subset, fold or
// partition (without a header: the last column); the compound column the one given, else the one
// KnownCompoundColumn finds (without a header: column 1). What is wrong with the table raises
// FileFormatError naming `fileName`: no label column or two, no compound column where compounds
// are read, a row too short for a column, a label the mapping does not know, no record.
class TableSplit {
 public:
  TableSplit(ByteSource& source, std::string fileName, const TableSettings& settings);

  // Moves to the next record; false at the end.
  bool Next();
  // The same, for a reader that wants the record's marker alone: the fields, the label and the
  // compound are not kept for the common row.
  bool NextMarker();
  unsigned char Marker() const { return marker_; }
  std::string_view Label() const { return oneSet_ ? std::string_view(oneSet_->first) : fields_[labelColumn_]; }
  std::string_view Compound() const { return compoundColumn_ ? fields_[*compoundColumn_] : std::string_view(); }
  // The compound column when it was not given, as "column 2, "Drug"" (without a header "column 1");
  // empty when it was given, when there is none, or when the table holds nothing at all.
  const std::string& ChosenCompoundColumn() const { return chosenCompoundColumn_; }
  // For the columns a caller reads itself: the header's names (none without a header), the fields
  // of the current record, the line it starts on, and the file.
  const std::vector<std::string>& HeaderNames() const { return headerNames_; }
  std::span<const std::string_view> Fields() const { return fields_; }
  std::uint64_t Line() const { return rows_.RowLine(); }
  const std::string& FileName() const { return fileName_; }

 private:
  void FindColumns(const TableSettings& settings);
  void TakeRow();
  // The marker of a label met before, as the mapping gave it.
  std::optional<unsigned char> SeenMarker(std::string_view label) const;
  [[noreturn]] void FailShortRow() const;
  [[noreturn]] void FailLongRow() const;
  [[noreturn]] void FailIndexColumn() const;

  TableRows rows_;
  std::string fileName_;
  LabelMapping labels_;
  std::optional<std::pair<std::string, unsigned char>> oneSet_;
  bool empty_ = false;  // a per-set file without rows
  std::vector<std::string_view> fields_;
  std::size_t labelColumn_ = 0;
  std::optional<std::size_t> compoundColumn_;  // none in a table that names none, its compounds unread
  std::string chosenCompoundColumn_;
  bool wholeNumbersOnly_ = false;  // a guessed compound column, all of whose values so far are whole numbers
  std::size_t lastColumnUsed_ = 0;
  std::size_t headerFields_ = 0;  // none without a header
  std::vector<std::string> headerNames_;
  bool firstRowWaiting_ = false;  // read to find the columns, not yet handed out
  unsigned char marker_ = kNoSetMarker;
  static constexpr std::size_t kLabelsKept = 16;
  std::vector<std::pair<std::string, unsigned char>> seenLabels_;
};

// The markers of a table, for the comparisons that need no more.
class TableMarkers : public MarkerStream {
 public:
  // The settings' compoundsRead is passed over: markers need no compounds.
  TableMarkers(std::unique_ptr<ByteSource> source, std::string fileName, const TableSettings& settings);
  std::span<const unsigned char> NextMarkers() override;

 private:
  static constexpr std::size_t kPieceSize = 64 * 1024;

  std::unique_ptr<ByteSource> source_;
  TableSplit table_;
  std::vector<unsigned char> piece_;
};

// The records of a table: the key is the marker followed by the label as written, the rest of the
// record is the compound.
class TableRecords : public RecordStream {
 public:
  TableRecords(std::unique_ptr<ByteSource> source, std::string fileName, const TableSettings& settings);
  bool Next(SplitRecord& record) override;
  const TableSplit& Table() const { return table_; }
  // For a caller that reads the rows itself, and needs no record made of them.
  TableSplit& Table() { return table_; }

 private:
  std::unique_ptr<ByteSource> source_;
  TableSplit table_;
  std::string key_;  // the marker and label the record handed out views, until the next one
};

}  // namespace identity
