/*
 * Builds a split from row lists, keeping for each row the number of its list, and hands it out as
 * markers or records. A reader calls StartList, adds that list's rows, repeats this for each list,
 * then calls Finish before anything is read back. Every way of adding goes through Check, which
 * bounds the memory, and AddChecked, which refuses a row already taken. IndexSplitMarkers and
 * IndexSplitRecords then walk the rows in order from 0.
 */
#include "core/forms/index_split.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "core/files/file_format_error.h"
#include "core/forms/label_mapping.h"
#include "core/words/shown_text.h"

namespace identity {

namespace {

// Built by appending: GCC 12 warns falsely (-Wrestrict) on "\"" + std::string(text) when optimising.
std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted.append(text);
  quoted += '"';
  return quoted;
}

}  // namespace

std::optional<std::int64_t> ParseRowNumber(std::string_view text) {
  text = WithoutSurroundingSpaces(text);
  std::int64_t row = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), row);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return row;
}

std::optional<std::int64_t> ParseIndexFileRow(std::string_view text) {
  // Plain integers end here. A plus sign, a point, an exponent or a number too long for int64
  // takes the decimal reading below.
  if (const auto row = ParseRowNumber(text)) return row;
  text = WithoutSurroundingSpaces(text);
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  // The value is `digits` with the decimal point moved to `point` places from their start.
  std::string digits;
  // For "1.2e3" the digits are "12" and point is 1, then 4 after the exponent, so two zeros are
  // appended to make 1200. For "0.05e2" the digit is "5" and point goes from -1 to 1, which gives
  // 5.
  std::int64_t point = 0;
  bool pointSeen = false;
  std::size_t at = 0;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '.' && !pointSeen) {
      pointSeen = true;
    } else if (c >= '0' && c <= '9') {
      if (digits.empty() && c == '0') {
        if (pointSeen) --point;  // a zero after the point moves the digits that follow
      } else {
        digits += c;
        if (!pointSeen) ++point;
      }
    } else {
      break;
    }
  }
  // A lone "." or an empty text has no digit; leading zeros count although they are not kept in
  // digits.
  const bool anyDigit = at > (pointSeen ? 1U : 0U);
  if (!anyDigit) return std::nullopt;
  if (at < text.size()) {
    if (text[at] != 'e' && text[at] != 'E') return std::nullopt;
    std::string_view exponent = text.substr(at + 1);
    // from_chars takes a minus, which after a plus ("1e+-5") would be a second sign.
    if (exponent.starts_with('+') && !exponent.starts_with("+-")) exponent.remove_prefix(1);
    int shift = 0;
    const auto [end, error] = std::from_chars(exponent.data(), exponent.data() + exponent.size(), shift);
    if (error != std::errc() || end != exponent.data() + exponent.size() || exponent.empty() || shift < -9999 ||
        shift > 9999)
      return std::nullopt;
    point += shift;
  }
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  if (digits.empty()) return 0;
  // Trailing zeros are gone by now, so "9.000" compares 1 with 1 and passes, while "1.5" compares
  // 1 with 2.
  if (point < static_cast<std::int64_t>(digits.size())) return std::nullopt;  // a fraction
  // Any 19-digit number fits in uint64, so the conversion below cannot overflow, and "1e9999"
  // returns before its zeros are written out.
  constexpr std::int64_t kMostDigits = 19;
  if (point > kMostDigits)
    return negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
  digits.append(static_cast<std::size_t>(point) - digits.size(), '0');
  std::uint64_t value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  constexpr auto kHighest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  // A value such as 9.3e18 has 19 digits but exceeds int64; it is cut to the highest, which
  // IsRowBeyondRange recognises.
  const auto magnitude = static_cast<std::int64_t>(std::min(value, kHighest));
  return negative ? -magnitude : magnitude;
}

bool IsRowBeyondRange(std::int64_t row) {
  return row == std::numeric_limits<std::int64_t>::max() || row == std::numeric_limits<std::int64_t>::min();
}

IndexSplit::IndexSplit(std::string fileName, std::optional<std::uint64_t> records, std::string where)
    : fileName_(std::move(fileName)), records_(records), where_(std::move(where)) {
  if (records_ && *records_ > kMaxRecords)
    throw FileFormatError(fileName_, where_ + TooManyRecords(std::to_string(*records_)));
}

std::string IndexSplit::TooManyRecords(std::string_view written) {
  return "the " + ShownText(written, kMostNumberBytes) + " records given are more than the " +
         std::to_string(kMaxRecords) + " a split of index lists can have";
}

std::string IndexSplit::Where() const { return where_ + (lists_.empty() ? "" : "\"" + lists_.back().name + "\": "); }

void IndexSplit::Fail(const WordedMessage& message) const {
  WordedMessage placed(Where());
  throw FileFormatError(fileName_, placed << message);
}

void IndexSplit::StartList(std::string name, unsigned char marker) {
  // List numbers from 1 to 255 fit a byte of listOf_, with 0 kept for rows in no list.
  if (lists_.size() == kMaxLists) throw FileFormatError(fileName_, "more than 255 index lists in one split");
  lists_.push_back({std::move(name), marker});
}

void IndexSplit::Check(std::int64_t row) const {
  const auto index = static_cast<std::uint64_t>(row);
  if (row < 0 || (records_ && index >= *records_) || (!records_ && index >= kMaxUncountedRows))
    FailBeyondRange(std::to_string(row), row < 0);
}

void IndexSplit::FailBeyondRange(std::string_view written, bool negative) const {
  const std::string row = ShownText(written, kMostNumberBytes);
  if (negative) Fail("row " + row + " is negative");
  if (records_)
    Fail(WordedMessage("row " + row + " is not below the " + std::to_string(*records_) + " records of ")
         << Setting::Records);
  Fail((WordedMessage("row " + row + " is too high: without a number of records given, rows go up to " +
                      std::to_string(kMaxUncountedRows - 1) + "; give the number with ")
            .With(Setting::Records, "N")));
}

void IndexSplit::FailInTwoLists(std::uint64_t row, unsigned char otherList) const {
  const List& other = lists_[otherList - 1];
  const List& current = lists_.back();
  std::string message = "row " + std::to_string(row) + " is also in \"" + other.name + "\"";
  if (other.marker == current.marker) {
    message += ", another list of " + TheSetOf(current.marker) + ", and a record is in one list";
    if (!picksAs_.empty())
      message +=
          ": read one list at a time, as " + picksAs_ + ":" + other.name + " or " + picksAs_ + ":" + current.name;
  }
  Fail(message);
}

// A repeat is refused rather than read once: rows drawn with replacement, or a list joined from
// two that overlap, would count the record once where its maker meant it twice, without a word.
void IndexSplit::FailListedTwice(std::uint64_t row) const {
  Fail("row " + std::to_string(row) + " is listed twice in this list of " + TheSetOf(lists_.back().marker) +
       ": list each row once");
}

void IndexSplit::AddChecked(std::uint64_t first, std::uint64_t last) {
  // Rows skipped over are filled with 0 and may be claimed by a later list. Callers run Check on
  // last beforehand, since this line takes the memory.
  if (last >= listOf_.size()) listOf_.resize(last + 1, 0);  // grows by doubling its capacity
  const auto current = static_cast<unsigned char>(lists_.size());
  for (std::uint64_t row = first; row <= last; ++row) {
    unsigned char& list = listOf_[row];
    // With row 3 in list 1, adding it to list 2 reports two lists, while adding it again during
    // list 1 reports a repeat. Both throw, leaving the earlier rows of the range marked.
    if (list == current) FailListedTwice(row);
    if (list != 0) FailInTwoLists(row, list);
    list = current;
  }
}

void IndexSplit::Add(std::int64_t row) {
  Check(row);
  AddChecked(static_cast<std::uint64_t>(row), static_cast<std::uint64_t>(row));
}

void IndexSplit::AddUnsigned(std::uint64_t row) {
  // Tested before the cast, which would turn such a row into a negative one.
  if (row > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    FailBeyondRange(std::to_string(row), false);
  Add(static_cast<std::int64_t>(row));
}

void IndexSplit::AddText(std::string_view row) {
  const auto parsed = ParseRowNumber(row);
  if (!parsed) Fail(Quoted(row) + " is not a row number");
  Add(*parsed);
}

void IndexSplit::AddRanges(std::string_view ranges) {
  while (true) {
    const auto comma = ranges.find(',');
    const std::string_view item = WithoutSurroundingSpaces(ranges.substr(0, comma));
    // "0-3" splits at position 1, and "-5" has no later dash, so AddText parses it and Check calls
    // it negative. An empty item, as after a trailing comma, reaches AddText too and is refused.
    const auto dash = item.find('-', 1);  // a leading minus is a negative number, not a range
    if (dash == std::string_view::npos) {
      AddText(item);
    } else {
      const auto first = ParseRowNumber(item.substr(0, dash));
      const auto last = ParseRowNumber(item.substr(dash + 1));
      if (!first || !last || *last < *first) Fail(Quoted(item) + " is no range of row numbers");
      // Once both ends lie in range, so does every row between them, and AddChecked needs no range
      // test per row.
      Check(*first);
      Check(*last);
      AddChecked(static_cast<std::uint64_t>(*first), static_cast<std::uint64_t>(*last));
    }
    if (comma == std::string_view::npos) return;
    ranges.remove_prefix(comma + 1);
  }
}

void IndexSplit::Finish() {
  // With 10 records given and 0-3 listed, six rows of no set are added here; without a number the
  // split ends at the highest listed row. Lists without rows therefore pass when a number above 0
  // was given, and are refused otherwise.
  if (records_) listOf_.resize(*records_, 0);
  if (Records() == 0) throw FileFormatError(fileName_, where_ + "the index lists hold no row");
}

unsigned char IndexSplit::MarkerAt(std::uint64_t row) const {
  // The caller keeps row below Records(), as both streams below do.
  const unsigned char list = listOf_[row];
  return list == 0 ? kNoSetMarker : lists_[list - 1].marker;
}

std::string IndexSplit::KeyAt(std::uint64_t row) const {
  const unsigned char list = listOf_[row];
  std::string key(1, static_cast<char>(MarkerAt(row)));
  if (list != 0) key += lists_[list - 1].name;
  return key;
}

// The span views piece_, which the next call overwrites; an empty span means the rows have run
// out.
std::span<const unsigned char> IndexSplitMarkers::NextMarkers() {
  piece_.clear();
  for (; next_ < split_.Records() && piece_.size() < kPieceSize; ++next_) piece_.push_back(split_.MarkerAt(next_));
  return piece_;
}

bool IndexSplitRecords::Next(SplitRecord& record) {
  if (next_ == split_.Records()) return false;
  key_ = split_.KeyAt(next_++);
  record = {key_, {}};
  return true;
}

}  // namespace identity
