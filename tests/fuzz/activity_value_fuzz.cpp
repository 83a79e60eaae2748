// The activity-number reader against the manual's rule stated plainly in tests/support: any text
// is missing, a number or text as the rule says, a number is the double strtod gives for it, and
// the shortest text of that double reads back as exactly it; with a decimal comma, the same rule
// with commas for points.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/activities/activity_value.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/support/reference_activity_value.h"

namespace identity::fuzz {
namespace {

const char* FormName(ValueForm form) {
  switch (form) {
    case ValueForm::Missing:
      return "missing";
    case ValueForm::Number:
      return "a number";
    case ValueForm::Text:
      return "text";
  }
  return "?";
}

}  // namespace
}  // namespace identity::fuzz

// The whole input is one field.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace identity;
  using fuzz::Require;
  const std::string field(reinterpret_cast<const char*>(data), size);
  const ActivityValue read = ReadActivityValue(field);
  const ActivityValue expected = test::ReferenceActivityValue(field);
  Require(read.form == expected.form, "the rule's reading:",
          std::string(fuzz::FormName(read.form)) + " where the rule gives " + fuzz::FormName(expected.form));
  // With the comma as the mark, a field reads as it would with points for its commas, unless it
  // holds a point of its own.
  std::string pointed = field;
  std::ranges::replace(pointed, ',', '.');
  const ActivityValue comma = ReadActivityValue(field, DecimalMark::Comma);
  const ActivityValue commaExpected =
      field.find('.') != std::string::npos ? ActivityValue{ValueForm::Text, 0} : test::ReferenceActivityValue(pointed);
  Require(comma.form == commaExpected.form &&
              (comma.form != ValueForm::Number ||
               std::bit_cast<std::uint64_t>(comma.number) == std::bit_cast<std::uint64_t>(commaExpected.number)),
          "the reading with a decimal comma:",
          std::string(fuzz::FormName(comma.form)) + " where the rule gives " + fuzz::FormName(commaExpected.form));
  if (read.form != ValueForm::Number) return 0;
  Require(std::bit_cast<std::uint64_t>(read.number) == std::bit_cast<std::uint64_t>(expected.number),
          "the nearest double, as strtod gives it:",
          NumberField(read.number) + " where strtod gives " + NumberField(expected.number));
  const ActivityValue again = ReadActivityValue(NumberField(read.number));
  Require(again.form == ValueForm::Number &&
              std::bit_cast<std::uint64_t>(again.number) == std::bit_cast<std::uint64_t>(read.number),
          "the shortest text reads back as the same double:", NumberField(read.number));
  return 0;
}
