#include "core/read/missing_compound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace identity {
namespace {

struct RuleCase {
  std::string text;
  bool missing;
};

// Every text pandas reads as missing by default, and the compounds they could be mistaken for:
// sodium, a nitrogen, texts that only begin or end like one, and longer blanks.
TEST(MissingCompoundTest, IsAnEmptyOrBlankFieldOrATextPandasReadsAsMissing) {
  const std::vector<RuleCase> cases{
      {"", true},         {" ", true},        {"\t \t", true},      {std::string(20, ' '), true},
      {"#N/A", true},     {"#N/A N/A", true}, {"#NA", true},        {"-1.#IND", true},
      {"-1.#QNAN", true}, {"-NaN", true},     {"-nan", true},       {"1.#IND", true},
      {"1.#QNAN", true},  {"<NA>", true},     {"N/A", true},        {"NA", true},
      {"NULL", true},     {"NaN", true},      {"None", true},       {"n/a", true},
      {"nan", true},      {"null", true},     {"Na", false},        {"[Na+]", false},
      {"N", false},       {"na", false},      {"NA ", false},       {" NA", false},
      {"NONE", false},    {"CCO", false},     {"#N/A N/A!", false}, {std::string("\0", 1), false},
  };
  for (const RuleCase& c : cases) EXPECT_EQ(IsMissingCompound(c.text), c.missing) << '"' << c.text << '"';
}

}  // namespace
}  // namespace identity
