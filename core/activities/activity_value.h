#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/words/name_table.h"

namespace identity {

// The mark between a number's whole part and its fraction in an activity column.
enum class DecimalMark { Point, Comma };

inline constexpr NameTable<DecimalMark, 2> kDecimalMarkNames{
    {{"point", DecimalMark::Point}, {"comma", DecimalMark::Comma}}};

// What one field of an activity column holds.
enum class ValueForm { Missing, Number, Text };

struct ActivityValue {
  ValueForm form = ValueForm::Missing;
  double number = 0;  // for a number
};

// Reads a field without regard to the locale: empty (spaces aside) or NaN in any case is missing; a
// decimal number in fixed or exponent notation, with an optional sign and `mark` as its decimal
// mark, is a number (the nearest double, zero below the doubles); anything else, infinities,
// numbers beyond the doubles and, with the comma, every field that holds a point included, is text.
ActivityValue ReadActivityValue(std::string_view field, DecimalMark mark = DecimalMark::Point);

// A number held as a double, written as a field that reads back as exactly it: the shortest text.
std::string NumberField(double number);

// The text a value read already stands for, as class names, duplicates and messages show it:
// `written`, or a number's NumberField when it was held as a double without one.
std::string WrittenValue(const ActivityValue& value, std::string_view written);

}  // namespace identity
