#include "core/activities/activity_column.h"

#include <algorithm>
#include <utility>

#include "core/activities/activity_value.h"
#include "core/activities/number_sort.h"

namespace identity {

namespace {

ActivityColumnError DecimalCommaRefusal(const std::string& value) {
  return ActivityColumnError(WordedMessage("the column's values would be numbers if their commas were decimal "
                                           "points (as \"" +
                                           value + "\"); read them so with ")
                                 .With(Setting::Decimal, "comma")
                             << ", or write numbers whose commas separate thousands without them");
}

// With the comma as the mark, "1.234" is a thousand and more or a little more than one.
ActivityColumnError PointRefusal(std::string_view value) {
  return ActivityColumnError(
      WordedMessage("\"" + std::string(value) + "\" holds a point, which ").With(Setting::Decimal, "comma")
      << " reads as neither a decimal mark nor a thousands separator; write the numbers "
         "with a decimal comma and nothing between thousands, or read points as decimal "
         "marks with "
      << WordedMessage().With(Setting::Decimal, "point"));
}

std::string WithoutPoints(std::string_view text) {
  std::string kept;
  for (const char c : text)
    if (c != '.') kept += c;
  return kept;
}

}  // namespace

ActivityColumnReader::ActivityColumnReader(ActivityKind kind, std::size_t maxClasses, DecimalMark decimal)
    : kind_(kind), maxClasses_(maxClasses), decimal_(decimal) {
  column_.numeric = kind == ActivityKind::Automatic;
}

void ActivityColumnReader::Add(SetCategory category, std::string_view field) {
  Add(category, ReadActivityValue(field, decimal_), field);
}

void ActivityColumnReader::CheckDecimalMark(std::string_view written) {
  if (decimal_ == DecimalMark::Comma) {
    const bool pointed = written.find('.') != std::string_view::npos;
    if (pointed && (ReadActivityValue(written).form == ValueForm::Number ||
                    ReadActivityValue(WithoutPoints(written), DecimalMark::Comma).form == ValueForm::Number))
      throw PointRefusal(written);
    return;
  }
  if (!onlyNumbers_) return;
  if (ReadActivityValue(written, DecimalMark::Comma).form != ValueForm::Number) {
    onlyNumbers_ = false;
  } else if (decimalComma_.empty()) {
    decimalComma_ = written;
  }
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
  if (!number) CheckDecimalMark(written);
  // An automatic column is what its first value is; a value of the other kind is most often a
  // qualified number ("<5", ">10000") that either reading would get wrong.
  if (first) column_.numeric = number.has_value();
  if (column_.numeric != number.has_value()) {
    if (NeedsDecimalComma()) throw DecimalCommaRefusal(decimalComma_);
    throw ActivityColumnError(WordedMessage("\"" + text() + "\" is " + (number ? "a number" : "no number") +
                                            " where the column's first value, \"" + firstValue_ + "\", is " +
                                            (number ? "none" : "one") + "; read every value as a class with ")
                                  .With(Setting::ActivityKind, "class")
                              << ", or write a missing value empty or as NaN");
  }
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
    if (next == maxClasses_) {
      if (NeedsDecimalComma()) throw DecimalCommaRefusal(decimalComma_);
      throw ActivityColumnError(WordedMessage("more than " + std::to_string(maxClasses_) + " classes (the last \"" +
                                              std::string(name) + "\"); allow more with ")
                                << Setting::MaxClasses);
    }
    column_.classes.emplace_back(name);
    for (auto& counts : column_.classCounts) counts.push_back(0);
  }
  ++column_.classCounts[IndexOf(category)][index];
}

ActivityColumn ActivityColumnReader::Finish() {
  if (!column_.numeric && NeedsDecimalComma()) throw DecimalCommaRefusal(decimalComma_);
  for (auto& numbers : column_.numbers) SortNumbers({numbers.begin(), numbers.size()});
  return std::move(column_);
}

}  // namespace identity
