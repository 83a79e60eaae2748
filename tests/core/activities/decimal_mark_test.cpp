/*
 * Checks numbers written with a decimal comma at two levels: a single field through
 * ReadActivityValue, and a whole column through ActivityColumnReader. Fields are compared with
 * literal expectations and, for random decimals, with the same digits read with a point. The
 * column test feeds a reader value by value, alternating between two sets, then calls Finish. It
 * accepts either a column of numbers or classes, or an ActivityColumnError whose text must match
 * the row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/activities/activity_column.h"
#include "core/activities/activity_value.h"
#include "tests/support/random_decimal.h"

namespace identity {
namespace {

TEST(DecimalMarkTest, ReadsFieldsWithADecimalComma) {
  struct Case {
    const char* field;
    ValueForm form;
    double number;
  };
  // Under the comma mark a point anywhere turns the field into text: "1.234" is neither 1.234 nor
  // 1234, and "1.234,5" is not 1234.5. Blanks around a number are ignored, while an empty field
  // and "NaN" are missing rather than text.
  const Case cases[] = {
      {"5,48", ValueForm::Number, 5.48},
      {"-7,2", ValueForm::Number, -7.2},
      {"+0,5", ValueForm::Number, 0.5},
      {",5", ValueForm::Number, 0.5},
      {" 6,5 ", ValueForm::Number, 6.5},
      {"12", ValueForm::Number, 12},
      {"1,5e3", ValueForm::Number, 1500},
      {"5,4E-03", ValueForm::Number, 5.4e-3},
      {"1,2345678901234567", ValueForm::Number, 1.2345678901234567},
      {"NaN", ValueForm::Missing, 0},
      {"", ValueForm::Missing, 0},
      {"5.48", ValueForm::Text, 0},
      {".5", ValueForm::Text, 0},
      {"1.234", ValueForm::Text, 0},
      {"1.234,5", ValueForm::Text, 0},
      {"1,2,3", ValueForm::Text, 0},
      {"1.5e3", ValueForm::Text, 0},
      {"1,5e3.", ValueForm::Text, 0},
      {"+-1,5", ValueForm::Text, 0},
      {"active", ValueForm::Text, 0},
  };
  for (const Case& c : cases) {
    const ActivityValue value = ReadActivityValue(c.field, DecimalMark::Comma);
    EXPECT_EQ(value.form, c.form) << '"' << c.field << '"';
    // The 0 in the rows for missing values and text is only a filler, so the number is compared
    // for number rows alone.
    if (c.form == ValueForm::Number) {
      // Exact equality is meant: the reader has to arrive at the very double the compiler makes of
      // the literal, even for the 17 digits of 1.2345678901234567.
      EXPECT_EQ(value.number, c.number) << c.field;
    }
  }
}

// With the comma, both paths (the short one and from_chars behind it) give the double the same
// digits give with a point, bit for bit: 1 to 18 digits, some with an exponent.
TEST(DecimalMarkTest, ReadsACommaAsThePointReadsAPoint) {
  std::mt19937_64 random(29);
  for (int i = 0; i < 100000; ++i) {
    std::string text = test::RandomDecimal(random);
    // About one text in eight gets an exponent from e-0 to e-29. It is appended before the copy is
    // made, so both spellings carry the same one.
    if (random() % 8 == 0) text += "e-" + std::to_string(random() % 30);
    std::string comma = text;
    std::ranges::replace(comma, '.', ',');
    const ActivityValue expected = ReadActivityValue(text);
    const ActivityValue value = ReadActivityValue(comma, DecimalMark::Comma);
    ASSERT_EQ(value.form, ValueForm::Number) << comma;
    // Comparing bits also tells -0.0 from 0.0, which == would take as equal. ASSERT ends the test
    // at the first mismatch instead of reporting up to 100,000 of them.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(value.number), std::bit_cast<std::uint64_t>(expected.number)) << comma;
  }
}

// What a column of values reads as, by its decimal mark: its sorted numbers, its classes, or the
// refusal. Set 0 is training, 3 test.
TEST(DecimalMarkTest, AColumnOfDecimalCommasIsNumbersOrRefusedNeverClasses) {
  // Each row fills exactly one of numbers, classes and refusal; the two left empty are checked as
  // well.
  struct Case {
    const char* what;
    DecimalMark decimal;
    ActivityKind kind;
    std::vector<std::string> values;  // alternately in training and test
    std::vector<double> numbers;      // of a number column, all sets together, sorted
    std::vector<std::string> classes;
    std::string refusal;  // empty: read
  };
  const std::string commas =
      "the column's values would be numbers if their commas were decimal points (as \"5,48\"); read them so with "
      "the decimal mark comma, or write numbers whose commas separate thousands without them";
  const auto point = [](const char* value) {
    return "\"" + std::string(value) +
           "\" holds a point, which the decimal mark comma reads as neither a decimal mark nor a thousands "
           "separator; write the numbers with a decimal comma and nothing between thousands, or read points as "
           "decimal marks with the decimal mark point";
  };
  // Eleven distinct values, one more than the 10 handed to the reader below. They are in ascending
  // order, so the expected numbers can be listed in the same order.
  const std::vector<std::string> eleven{"5,48", "5,7", "6", "6,11", "6,41", "6,68", "7", "7,35", "7,7", "8,15", "9"};
  // A single label decides between refusal and classes: "5,48", "5,7", "6" is refused under the
  // point, but "1,2" beside "active" stays a class. Asking for classes outright also keeps the
  // commas as text.
  const Case cases[] = {
      {"fewer commas than classes allowed",
       DecimalMark::Point,
       ActivityKind::Automatic,
       {"5,48", "5,7", "", "6", "6,11"},
       {},
       {},
       commas},
      {"more commas than classes allowed", DecimalMark::Point, ActivityKind::Automatic, eleven, {}, {}, commas},
      {"a number, then a comma", DecimalMark::Point, ActivityKind::Automatic, {"6", "5,48"}, {}, {}, commas},
      {"thousands with commas",
       DecimalMark::Point,
       ActivityKind::Automatic,
       {"5,48", "1,995", "1,000"},
       {},
       {},
       commas},
      {"labels, one with a comma",
       DecimalMark::Point,
       ActivityKind::Automatic,
       {"1,2", "active", "1,2"},
       {},
       {"1,2", "active"},
       ""},
      {"commas read as classes when asked",
       DecimalMark::Point,
       ActivityKind::Class,
       {"5,48", "5,7", "5,48"},
       {},
       {"5,48", "5,7"},
       ""},
      {"commas read with the comma",
       DecimalMark::Comma,
       ActivityKind::Automatic,
       eleven,
       {5.48, 5.7, 6, 6.11, 6.41, 6.68, 7, 7.35, 7.7, 8.15, 9},
       {},
       ""},
      {"labels with the comma",
       DecimalMark::Comma,
       ActivityKind::Automatic,
       {"active", "inactive", "v1.2"},
       {},
       {"active", "inactive", "v1.2"},
       ""},
      {"a point among commas", DecimalMark::Comma, ActivityKind::Automatic, {"5,48", "5.7"}, {}, {}, point("5.7")},
      {"a thousands point", DecimalMark::Comma, ActivityKind::Automatic, {"776,2", "1.995"}, {}, {}, point("1.995")},
      {"a thousands point and a comma",
       DecimalMark::Comma,
       ActivityKind::Automatic,
       {"1.995,3"},
       {},
       {},
       point("1.995,3")},
  };
  for (const Case& c : cases) {
    ActivityColumnReader reader(c.kind, 10, c.decimal);
    // Add and Finish both stand inside the try, so a refusal counts whichever of them raises it.
    try {
      for (std::size_t i = 0; i < c.values.size(); ++i)
        reader.Add(i % 2 == 0 ? SetCategory::Training : SetCategory::Validation, c.values[i]);
      ActivityColumn column = reader.Finish();
      // Reached only when nothing was thrown, so a row that expects a refusal fails here with its
      // text shown.
      EXPECT_EQ(c.refusal, "") << c.what << ": read";
      EXPECT_EQ(column.numeric, !c.numbers.empty()) << c.what;
      std::vector<double> numbers;
      // The numbers are kept per set, so those of the eleven values come out as 5.48, 6, 6.41 and
      // so on from one set and 5.7, 6.11 and so on from the other. Sorting the joined list makes
      // it comparable with the row.
      for (const NumberBuffer& set : column.numbers) numbers.insert(numbers.end(), set.begin(), set.end());
      std::ranges::sort(numbers);
      EXPECT_EQ(numbers, c.numbers) << c.what;
      EXPECT_EQ(column.classes, c.classes) << c.what;
    } catch (const ActivityColumnError& error) {
      EXPECT_EQ(error.what(), c.refusal) << c.what;
    }
  }
}

}  // namespace
}  // namespace identity
