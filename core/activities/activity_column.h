#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/activities/activity_value.h"
#include "core/activities/number_buffer.h"
#include "core/sets/set_category.h"
#include "core/words/worded_message.h"

namespace identity {

// How an activity column is read: numbers when every value is one (else classes), or classes always.
enum class ActivityKind { Automatic, Class };

// The values of one activity column, by category (at IndexOf each SetCategory):
// a number column keeps each set's numbers, sorted; a class column each set's count of each class.
struct ActivityColumn {
  bool numeric = true;
  std::array<std::uint64_t, kCategoryCount> missing{};
  std::array<NumberBuffer, kCategoryCount> numbers;
  std::vector<std::string> classes;                                    // in the order first seen
  std::array<std::vector<std::uint64_t>, kCategoryCount> classCounts;  // by class, for a class column
};

// What makes a column unreadable as asked: its values mix numbers and text, or it holds more
// classes than allowed. The message says what to do.
class ActivityColumnError : public std::runtime_error {
 public:
  explicit ActivityColumnError(const WordedMessage& message)
      : std::runtime_error(message.Text(PlainSettingWords)), message_(message) {}
  const WordedMessage& Message() const { return message_; }

 private:
  WordedMessage message_;
};

// Gathers a column's values record by record, one double per number read, with `decimal` as their
// decimal mark. An automatic column is refused, never read as classes, when its values would be
// numbers with a decimal comma: with the point, when every one is a number or would be one if its
// comma were the mark; with the comma, at the first that would be a number read with a point or
// with its points, a thousands separator perhaps, left out.
class ActivityColumnReader {
 public:
  ActivityColumnReader(ActivityKind kind, std::size_t maxClasses, DecimalMark decimal = DecimalMark::Point);

  // The value of one record in category `category`; raises ActivityColumnError.
  void Add(SetCategory category, std::string_view field);
  // The same for a value already read, with `written` the text it stands for (what class names and
  // messages show), or empty for a number that is written as NumberField writes it, when shown.
  void Add(SetCategory category, const ActivityValue& value, std::string_view written);
  // The column, each set's numbers sorted.
  ActivityColumn Finish();

 private:
  void AddClass(SetCategory category, std::string_view name, std::optional<double> number);
  // Checks a text value of an automatic column against the other decimal mark.
  void CheckDecimalMark(std::string_view written);
  // Whether every value so far is a number, one or more of them only with a decimal comma.
  bool NeedsDecimalComma() const { return onlyNumbers_ && !decimalComma_.empty(); }

  ActivityKind kind_;
  std::size_t maxClasses_;
  DecimalMark decimal_;
  bool onlyNumbers_ = true;   // every value so far a number, or one with a decimal comma
  std::string decimalComma_;  // the first value that is a number only with a decimal comma
  ActivityColumn column_;
  std::string firstValue_;  // the first value read, named when a later one does not fit it
  std::unordered_map<std::string, std::size_t> classByText_;
  std::unordered_map<double, std::size_t> classByNumber_;  // numbers read as classes: 1 and 1.0 are one
};

}  // namespace identity
