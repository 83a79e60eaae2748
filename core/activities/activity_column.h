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

// Gathers a column's values record by record, one double per number read.
class ActivityColumnReader {
 public:
  ActivityColumnReader(ActivityKind kind, std::size_t maxClasses);

  // The value of one record in category `category`; raises ActivityColumnError.
  void Add(SetCategory category, std::string_view field);
  // The same for a value already read, with `written` the text it stands for (what class names and
  // messages show), or empty for a number that is written as NumberField writes it, when shown.
  void Add(SetCategory category, const ActivityValue& value, std::string_view written);
  // The column, each set's numbers sorted.
  ActivityColumn Finish();

 private:
  void AddClass(SetCategory category, std::string_view name, std::optional<double> number);

  ActivityKind kind_;
  std::size_t maxClasses_;
  ActivityColumn column_;
  std::string firstValue_;  // the first value read, named when a later one does not fit it
  std::unordered_map<std::string, std::size_t> classByText_;
  std::unordered_map<double, std::size_t> classByNumber_;  // numbers read as classes: 1 and 1.0 are one
};

}  // namespace identity
