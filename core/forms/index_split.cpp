#include "core/forms/index_split.h"

#include <algorithm>
#include <charconv>

#include "core/files/file_format_error.h"
#include "core/forms/label_mapping.h"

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

IndexSplit::IndexSplit(std::string fileName, std::optional<std::uint64_t> records, std::string where)
    : fileName_(std::move(fileName)), records_(records), where_(std::move(where)) {
  if (records_) listOf_.assign(*records_, 0);
}

void IndexSplit::Fail(const WordedMessage& message) const {
  WordedMessage placed(where_);
  if (!lists_.empty()) placed << "\"" + lists_.back().name + "\": ";
  throw FileFormatError(fileName_, placed << message);
}

void IndexSplit::StartList(std::string name, unsigned char marker) {
  if (lists_.size() == kMaxLists) throw FileFormatError(fileName_, "more than 255 index lists in one split");
  lists_.push_back({std::move(name), marker});
}

void IndexSplit::Check(std::int64_t row) const {
  if (row < 0) Fail("row " + std::to_string(row) + " is negative");
  const auto index = static_cast<std::uint64_t>(row);
  if (records_ && index >= *records_)
    Fail(WordedMessage("row " + std::to_string(row) + " is not below the " + std::to_string(*records_) + " records of ")
         << Setting::Records);
  if (index >= kMaxRecords) Fail(WordedMessage("row " + std::to_string(row) + " is too high without ") << Setting::Records);
}

void IndexSplit::Add(std::int64_t row) {
  Check(row);
  const auto index = static_cast<std::uint64_t>(row);
  if (index >= listOf_.size()) listOf_.resize(index + 1, 0);  // grows by doubling its capacity
  unsigned char& list = listOf_[index];
  const auto current = static_cast<unsigned char>(lists_.size());
  if (list != 0 && list != current)
    Fail("row " + std::to_string(row) + " is also in \"" + lists_[list - 1].name + "\"");
  list = current;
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
    const auto dash = item.find('-', 1);  // a leading minus is a negative number, not a range
    if (dash == std::string_view::npos) {
      AddText(item);
    } else {
      const auto first = ParseRowNumber(item.substr(0, dash));
      const auto last = ParseRowNumber(item.substr(dash + 1));
      if (!first || !last || *last < *first) Fail(Quoted(item) + " is no range of row numbers");
      Check(*first);
      Check(*last);
      for (std::int64_t row = *first;; ++row) {
        Add(row);
        if (row == *last) break;
      }
    }
    if (comma == std::string_view::npos) return;
    ranges.remove_prefix(comma + 1);
  }
}

void IndexSplit::Finish() const {
  if (Records() == 0) throw FileFormatError(fileName_, where_ + "the index lists hold no row");
}

unsigned char IndexSplit::MarkerAt(std::uint64_t row) const {
  const unsigned char list = listOf_[row];
  return list == 0 ? kNoSetMarker : lists_[list - 1].marker;
}

std::string IndexSplit::KeyAt(std::uint64_t row) const {
  const unsigned char list = listOf_[row];
  std::string key(1, static_cast<char>(MarkerAt(row)));
  if (list != 0) key += lists_[list - 1].name;
  return key;
}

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
