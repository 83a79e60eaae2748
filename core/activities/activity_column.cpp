#include "core/activities/activity_column.h"

#include <algorithm>
#include <utility>

#include "core/activities/activity_value.h"
#include "core/activities/number_sort.h"

namespace identity {

ActivityColumnReader::ActivityColumnReader(ActivityKind kind, std::size_t maxClasses)
    : kind_(kind), maxClasses_(maxClasses) {
  column_.numeric = kind == ActivityKind::Automatic;
}

void ActivityColumnReader::Add(SetCategory category, std::string_view field) {
  Add(category, ReadActivityValue(field), field);
}

void ActivityColumnReader::Add(SetCategory category, const ActivityValue& value, std::string_view written) {
  const std::size_t index = IndexOf(category);
  if (value.form == ValueForm::Missing) {
    ++column_.missing[index];
    return;
  }
  // A number held as a double is written out only where its text shows.
  const auto text = [&] { return WrittenValue(value, written); };
  const bool first = firstValue_.empty();
  if (first) firstValue_ = text();
  const std::optional<double> number = value.form == ValueForm::Number ? std::optional(value.number) : std::nullopt;
  if (kind_ == ActivityKind::Class) return AddClass(category, text(), number);
  // An automatic column is what its first value is; a value of the other kind is most often a
  // qualified number ("<5", ">10000") that either reading would get wrong.
  if (first) column_.numeric = number.has_value();
  if (column_.numeric != number.has_value())
    throw ActivityColumnError(WordedMessage("\"" + text() + "\" is " + (number ? "a number" : "no number") +
                                            " where the column's first value, \"" + firstValue_ + "\", is " +
                                            (number ? "none" : "one") + "; read every value as a class with ")
                                  .With(Setting::ActivityKind, "class")
                              << ", or write a missing value empty or as NaN");
  if (number) {
    column_.numbers[index].push_back(*number);
  } else {
    AddClass(category, written, std::nullopt);
  }
}

void ActivityColumnReader::AddClass(SetCategory category, std::string_view name, std::optional<double> number) {
  const std::size_t next = column_.classes.size();
  const auto [index, added] = [&] {
    if (number) {
      const auto [found, fresh] = classByNumber_.try_emplace(*number, next);
      return std::pair(found->second, fresh);
    }
    const auto [found, fresh] = classByText_.try_emplace(std::string(name), next);
    return std::pair(found->second, fresh);
  }();
  if (added) {
    if (next == maxClasses_)
      throw ActivityColumnError(WordedMessage("more than " + std::to_string(maxClasses_) + " classes (the last \"" +
                                              std::string(name) + "\"); allow more with ")
                                << Setting::MaxClasses);
    column_.classes.emplace_back(name);
    for (auto& counts : column_.classCounts) counts.push_back(0);
  }
  ++column_.classCounts[IndexOf(category)][index];
}

ActivityColumn ActivityColumnReader::Finish() {
  for (auto& numbers : column_.numbers) SortNumbers({numbers.begin(), numbers.size()});
  return std::move(column_);
}

}  // namespace identity
