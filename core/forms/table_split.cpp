#include "core/forms/table_split.h"

#include <algorithm>
#include <array>

#include "core/files/file_format_error.h"
#include "core/forms/compound_column.h"
#include "core/words/comma_joined.h"

namespace identity {

namespace {

// Labels are a few bytes long: a loop the compiler keeps inline beats a call of memcmp.
bool SameShortText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

constexpr std::array<std::string_view, 5> kLabelHeaders{"split", "set", "subset", "fold", "partition"};

std::optional<std::size_t> ColumnNumber(std::string_view text) {
  if (text.empty() || text.size() > 9 || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const std::size_t number = std::stoul(std::string(text));
  if (number == 0) return std::nullopt;
  return number - 1;
}

bool IsOneOf(std::string_view header, auto names) {
  return std::ranges::find(names, NormalLabel(header)) != names.end();
}

// An unnamed column (a data frame's written index) is shown as "", not as a comma too many.
std::string HeaderText(std::span<const std::string_view> header) {
  return CommaJoined(header,
                     [](std::string_view name) { return name.empty() ? std::string("\"\"") : std::string(name); });
}

TableSettings WithoutCompounds(TableSettings settings) {
  settings.compoundsRead = false;
  return settings;
}

}  // namespace

bool IsSetLabelHeader(std::string_view header) { return IsOneOf(header, kLabelHeaders); }

TableSplit::TableSplit(ByteSource& source, std::string fileName, const TableSettings& settings)
    : rows_(source, settings.delimiter, fileName),
      fileName_(std::move(fileName)),
      labels_(settings.labels),
      oneSet_(settings.oneSet) {
  FindColumns(settings);
}

void TableSplit::FindColumns(const TableSettings& settings) {
  if (!rows_.Next(fields_)) {
    if (!oneSet_) throw FileFormatError(fileName_, "the table is empty");
    empty_ = true;
    return;
  }
  const std::vector<std::string_view> header = settings.header ? fields_ : std::vector<std::string_view>{};
  const std::string headerText = HeaderText(header);
  // Copies, since reading the first data row reuses the header's storage.
  const std::vector<std::string> names(header.begin(), header.end());

  const auto given = [&](const std::string& column, Setting option) -> std::size_t {
    const auto named = std::ranges::find(names, column);
    if (named != names.end()) return static_cast<std::size_t>(named - names.begin());
    if (const auto number = ColumnNumber(column)) return *number;
    if (!settings.header)
      throw FileFormatError(fileName_, WordedMessage() << option << " \"" << column
                                                       << "\" is no column number, and the table has no header");
    throw FileFormatError(fileName_, "no column \"" + column + "\" among the header's columns: " + headerText);
  };

  if (oneSet_) {
    // no label column: the file says the set
  } else if (settings.labelColumn) {
    labelColumn_ = given(*settings.labelColumn, Setting::LabelColumn);
  } else if (settings.header) {
    std::vector<std::string_view> found;
    for (std::size_t i = 0; i < names.size(); ++i)
      if (IsSetLabelHeader(names[i])) {
        found.push_back(names[i]);
        labelColumn_ = i;
      }
    if (found.size() != 1)
      throw FileFormatError(fileName_,
                            WordedMessage((found.empty() ? std::string("no set-label column")
                                                         : std::to_string(found.size()) + " set-label columns (" +
                                                               CommaJoined(found) + ")") +
                                          " among the header's columns: " + headerText + "; name one with ")
                                << Setting::LabelColumn);
  } else {
    labelColumn_ = fields_.size() - 1;
  }

  if (settings.compoundColumn) {
    compoundColumn_ = given(*settings.compoundColumn, Setting::CompoundColumn);
  } else if (!settings.header) {
    compoundColumn_ = 0;
    wholeNumbersOnly_ = settings.compoundsRead;
    chosenCompoundColumn_ = "column 1";
  } else {
    compoundColumn_ = KnownCompoundColumn(names);
    if (compoundColumn_) {
      chosenCompoundColumn_ =
          "column " + std::to_string(*compoundColumn_ + 1) + ", \"" + names[*compoundColumn_] + "\"";
    } else if (settings.compoundsRead) {
      throw FileFormatError(
          fileName_, WordedMessage("no compound column among the header's columns: " + headerText + "; name one with ")
                         << Setting::CompoundColumn);
    }
  }

  lastColumnUsed_ = std::max(labelColumn_, compoundColumn_.value_or(0));
  headerFields_ = names.size();
  headerNames_ = names;
  if (!settings.header) {
    firstRowWaiting_ = true;
  } else if (!rows_.Next(fields_)) {
    if (!oneSet_) throw FileFormatError(fileName_, "the table holds a header and no records");
    empty_ = true;
  } else {
    firstRowWaiting_ = true;
  }
}

void TableSplit::FailShortRow() const {
  const bool labelMissing = !oneSet_ && labelColumn_ >= fields_.size();
  const std::size_t column = labelMissing ? labelColumn_ : *compoundColumn_;
  throw FileFormatError(fileName_, "line " + std::to_string(rows_.RowLine()) + ": " + std::to_string(fields_.size()) +
                                       (fields_.size() == 1 ? " field" : " fields") + ", too few for the " +
                                       (labelMissing ? "label" : "compound") + " column (" +
                                       std::to_string(column + 1) + ")");
}

// A row with more fields than the header has its columns shifted (most often an unquoted comma):
// read as it stands, its label or compound would be another column's. An empty field after the
// last shifts nothing.
void TableSplit::FailLongRow() const {
  throw FileFormatError(fileName_, "line " + std::to_string(rows_.RowLine()) + ": " + std::to_string(fields_.size()) +
                                       " fields, more than the header's " + std::to_string(headerFields_) +
                                       "; a field that holds the delimiter is written in double quotes");
}

// Column 1 of a table without a header is its compounds by default, but a column of row numbers
// read as compounds pairs and leaks nothing: the user is asked to say so.
void TableSplit::FailIndexColumn() const {
  throw FileFormatError(fileName_, WordedMessage("column 1, the compounds of a table without a header, holds whole "
                                                 "numbers alone, as a written row index does; name the compound "
                                                 "column with ")
                                       << Setting::CompoundColumn << ", by its number if these are the compounds");
}

std::optional<unsigned char> TableSplit::SeenMarker(std::string_view label) const {
  for (const auto& [known, marker] : seenLabels_)
    if (SameShortText(known, label)) return marker;
  return std::nullopt;
}

void TableSplit::TakeRow() {
  if (fields_.size() <= lastColumnUsed_) FailShortRow();
  if (headerFields_ != 0 && fields_.size() > headerFields_ &&
      std::any_of(fields_.begin() + static_cast<std::ptrdiff_t>(headerFields_), fields_.end(),
                  [](std::string_view field) { return !field.empty(); }))
    FailLongRow();
  if (wholeNumbersOnly_ && !IsWholeNumber(Compound())) wholeNumbersOnly_ = false;
  if (oneSet_) {
    marker_ = oneSet_->second;
    return;
  }
  // A table holds a few labels over and over: the mapping is asked once per label as written.
  if (const auto seen = SeenMarker(Label())) {
    marker_ = *seen;
    return;
  }
  const auto marker = labels_.MarkerOf(Label());
  if (!marker)
    throw FileFormatError(fileName_, WordedMessage("line " + std::to_string(rows_.RowLine()) + ": ")
                                         << UnknownLabelMessage(Label()));
  marker_ = *marker;
  if (seenLabels_.size() < kLabelsKept) seenLabels_.emplace_back(Label(), marker_);
}

bool TableSplit::Next() {
  if (empty_) return false;
  if (firstRowWaiting_) {
    firstRowWaiting_ = false;
  } else if (!rows_.Next(fields_)) {
    if (wholeNumbersOnly_) FailIndexColumn();
    return false;
  }
  TakeRow();
  return true;
}

bool TableSplit::NextMarker() {
  if (empty_ || firstRowWaiting_) return Next();
  const auto row = rows_.SeePlainRow(labelColumn_);
  // A row too short or too long, or a label not met before, is read the long way, which says what
  // is wrong or learns the label.
  if (!row || row->fields <= lastColumnUsed_ || (headerFields_ != 0 && row->fields > headerFields_)) return Next();
  const auto seen = oneSet_ ? std::optional(oneSet_->second) : SeenMarker(row->field);
  if (!seen) return Next();
  rows_.TakeSeen(*row);
  marker_ = *seen;
  return true;
}

TableMarkers::TableMarkers(std::unique_ptr<ByteSource> source, std::string fileName, const TableSettings& settings)
    : source_(std::move(source)), table_(*source_, std::move(fileName), WithoutCompounds(settings)) {
  piece_.reserve(kPieceSize);
}

std::span<const unsigned char> TableMarkers::NextMarkers() {
  piece_.clear();
  while (piece_.size() < kPieceSize && table_.NextMarker()) piece_.push_back(table_.Marker());
  return piece_;
}

TableRecords::TableRecords(std::unique_ptr<ByteSource> source, std::string fileName, const TableSettings& settings)
    : source_(std::move(source)), table_(*source_, std::move(fileName), settings) {}

bool TableRecords::Next(SplitRecord& record) {
  if (!table_.Next()) return false;
  key_.assign(1, static_cast<char>(table_.Marker()));
  key_ += table_.Label();
  record = {key_, table_.Compound()};
  return true;
}

}  // namespace identity
