#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/file_format_error.h"
#include "core/read/marker_stream.h"
#include "core/read/record_stream.h"

namespace identity {

// A split given as lists of 0-based row numbers, one list per set, held at one byte per record:
// which list the row is in, or none. The number of records is the one given, else the highest row
// number + 1; every row is checked against it, or against the limit without it, before the bytes
// it needs are taken. What is wrong raises FileFormatError naming `fileName`: a row number that is
// negative, not an integer, not below the records given, above kMaxUncountedRows without them
// (saying how to give that number), in two lists (lists of one set named as such) or twice in one.
class IndexSplit {
 public:
  // The most records a split can have: one byte each, 4 GiB in all.
  static constexpr std::uint64_t kMaxRecords = std::uint64_t{1} << 32;
  // The most rows read when the number of records is not given, so that a few bytes such as
  // "0-2000000000" cannot take gigabytes: 100 MB.
  static constexpr std::uint64_t kMaxUncountedRows = 100'000'000;
  static constexpr std::size_t kMaxLists = 255;

  // `where`, when not empty, begins every message, before the list's name. More records than
  // kMaxRecords raise FileFormatError.
  IndexSplit(std::string fileName, std::optional<std::uint64_t> records, std::string where = "");
  // What refuses a number of records above kMaxRecords, given as `written`.
  static std::string TooManyRecords(std::string_view written);

  // Two lists of one set that share a row are said to be read one at a time as `splitName`:NAME.
  void OfferListPicks(std::string splitName) { picksAs_ = std::move(splitName); }

  // Starts a list of the set of `marker`; its rows follow with Add.
  void StartList(std::string name, unsigned char marker);
  void Add(std::int64_t row);
  // A row a source holds unsigned, above the highest int64 too.
  void AddUnsigned(std::uint64_t row);
  // Refuses a row number that a source holds beyond int64 ("18446744073709551615", "1e20") with
  // the source's own text (its start, when long), as Add refuses a row out of range.
  [[noreturn]] void FailBeyondRange(std::string_view written, bool negative) const;
  // A row number as text, such as "12": anything else is not a row number.
  void AddText(std::string_view row);
  // A string of comma-separated row numbers and inclusive ranges, such as "0-3, 7".
  void AddRanges(std::string_view ranges);
  // The split is complete: it must hold a record.
  void Finish();

  std::uint64_t Records() const { return listOf_.size(); }
  unsigned char MarkerAt(std::uint64_t row) const;
  // The record key of a row: its marker, then the name of its list.
  std::string KeyAt(std::uint64_t row) const;

 private:
  struct List {
    std::string name;
    unsigned char marker;
  };

  // What begins a message: `where` and the current list's name.
  std::string Where() const;
  [[noreturn]] void Fail(const WordedMessage& message) const;
  // Raises the error of a row number that no list may hold.
  void Check(std::int64_t row) const;
  // Puts the rows from `first` to `last`, checked, in the current list.
  void AddChecked(std::uint64_t first, std::uint64_t last);
  [[noreturn]] void FailInTwoLists(std::uint64_t row, unsigned char otherList) const;
  [[noreturn]] void FailListedTwice(std::uint64_t row) const;

  std::string fileName_;
  std::optional<std::uint64_t> records_;
  std::string where_;
  std::string picksAs_;
  std::vector<List> lists_;
  std::vector<unsigned char> listOf_;  // 0: in no list; k: in lists_[k - 1]
};

// A row number written as a decimal integer, spaces around it allowed; nothing for other text.
std::optional<std::int64_t> ParseRowNumber(std::string_view text);
// A row number as a line of an index file holds it: a decimal integer, or a decimal number with a
// fraction or an exponent whose value is a whole number, as numpy.savetxt writes one by default
// (9.000000000000000000e+00); nothing for other text, 9.5 among it. A number beyond int64 is
// given as its highest or lowest, for the caller to refuse with the text (IsRowBeyondRange).
std::optional<std::int64_t> ParseIndexFileRow(std::string_view text);
// Whether a row read as ParseIndexFileRow reads it may stand for a number beyond int64.
bool IsRowBeyondRange(std::int64_t row);

// The markers of an index split, a piece at a time.
class IndexSplitMarkers : public MarkerStream {
 public:
  explicit IndexSplitMarkers(IndexSplit split) : split_(std::move(split)) {}
  std::span<const unsigned char> NextMarkers() override;

 private:
  static constexpr std::size_t kPieceSize = 64 * 1024;

  IndexSplit split_;
  std::uint64_t next_ = 0;
  std::vector<unsigned char> piece_;
};

// The records of an index split; they list no compounds, so the rest of each is empty.
class IndexSplitRecords : public RecordStream {
 public:
  explicit IndexSplitRecords(IndexSplit split) : split_(std::move(split)) {}
  bool Next(SplitRecord& record) override;

 private:
  IndexSplit split_;
  std::uint64_t next_ = 0;
  std::string key_;  // what the record handed out views, until the next one
};

}  // namespace identity
