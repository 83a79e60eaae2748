/*
 * Checks how LabelMapping turns the label of a record, or the name of an index list, into a set
 * marker. The default mapping knows a fixed group of labels; a mapping built by Parse from
 * "label=set" pairs takes its place entirely. An unknown label gives an empty optional, which
 * differs from the marker '.' of a record that is in no set.
 */
#include "core/forms/label_mapping.h"

#include <gtest/gtest.h>

namespace identity {
namespace {

struct LabelCase {
  std::string label;
  std::optional<unsigned char> marker;
};

TEST(LabelMappingTest, TheDefaultMapsTheSplittersLabels) {
  const LabelMapping mapping = LabelMapping::Default();
  // Case and surrounding spaces do not matter, but a tab or a space inside the word makes the
  // label unknown. A blank label is known and means no set. A marker character such as "+" is not
  // itself a label.
  const std::vector<LabelCase> cases{{"train", '+'},
                                     {"Training", '+'},
                                     {"  TRAIN ", '+'},
                                     {"val", '#'},
                                     {"valid", '#'},
                                     {"Validation", '#'},
                                     {"calibration", '#'},
                                     {"calib", '#'},
                                     {"dev", '#'},
                                     {"test", '*'},
                                     {"testing", '*'},
                                     {"holdout", '*'},
                                     {"external", '*'},
                                     {"", '.'},
                                     {"   ", '.'},
                                     {"fold3", std::nullopt},
                                     {"tra in", std::nullopt},
                                     {"train\t", std::nullopt},
                                     {"+", std::nullopt}};
  for (const LabelCase& c : cases) EXPECT_EQ(mapping.MarkerOf(c.label), c.marker) << '"' << c.label << '"';
}

TEST(LabelMappingTest, GivenLabelsReplaceTheDefaultWholly) {
  // The right side of a pair may be a marker or a set's name in either case, and spaces around the
  // equals sign are dropped.
  const auto mapping = LabelMapping::Parse("Fold1=+,fold2 = calibration,fold3=*,x=-,gone=NONE,y=#");
  ASSERT_TRUE(mapping);
  // A blank label still means no set although the text does not list it, whereas "train" is lost
  // along with the defaults.
  const std::vector<LabelCase> cases{{"fold1", '+'}, {"FOLD2", '#'}, {"fold3", '*'}, {"x", '-'},
                                     {"gone", '.'},  {"y", '#'},     {"", '.'},      {"train", std::nullopt}};
  for (const LabelCase& c : cases) EXPECT_EQ(mapping->MarkerOf(c.label), c.marker) << '"' << c.label << '"';
}

TEST(LabelMappingTest, ListsThatAreNoMappingAreRefused) {
  // One bad pair refuses the whole text: an empty side, a trailing or doubled comma, a semicolon
  // as separator, or a second equals sign. "test" is a label, but not a set's name on the right
  // side.
  for (const char* text :
       {"", "train", "train=", "=+", "train=+,", "train=test", "train=+;val=#", "a=+,,b=#", "a=b=training"})
    EXPECT_FALSE(LabelMapping::Parse(text)) << '"' << text << '"';
}

TEST(LabelMappingTest, IndexListsNamedForTestsAreTheValidationSet) {
  const LabelMapping defaults = LabelMapping::Default();
  // The second argument says that the list stands among named test lists. It makes an otherwise
  // unknown name such as "fold3" a test list, but only under the default labels; "test_scaffold"
  // is known by its beginning without it.
  EXPECT_EQ(defaults.MarkerOfList("valid", false), '#');
  EXPECT_EQ(defaults.MarkerOfList("test_scaffold", false), '*');
  EXPECT_EQ(defaults.MarkerOfList("fold3", true), '*') << "a named test list";
  EXPECT_EQ(defaults.MarkerOfList("fold3", false), std::nullopt);
  const auto given = LabelMapping::Parse("a=+");
  EXPECT_EQ(given->MarkerOfList("test", true), std::nullopt) << "given labels name every list";
}

}  // namespace
}  // namespace identity
