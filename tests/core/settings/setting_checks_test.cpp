#include "core/settings/setting_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/settings/setting_table.h"

namespace identity {
namespace {

std::string Plain(const WordedMessage& message) { return message.Text(PlainSettingWords); }

// RowOf finds a setting's row by its place, so every row must stand at the place of its setting.
TEST(SettingTableTest, EveryRowStandsAtItsSetting) {
  ASSERT_EQ(SettingTable().size(), kSettingCount);
  for (std::size_t i = 0; i < kSettingCount; ++i)
    EXPECT_EQ(static_cast<std::size_t>(SettingTable()[i].setting), i) << SettingTable()[i].option;
}

struct CountCase {
  Setting setting;
  std::string text;
  bool accepted;
};

TEST(SettingChecksTest, CountsStayInTheirRanges) {
  const std::vector<CountCase> cases{
      {Setting::FingerprintRadius, "0", true},
      {Setting::FingerprintRadius, "8", true},
      {Setting::FingerprintRadius, "9", false},
      {Setting::FingerprintRadius, "-1", false},
      {Setting::FingerprintBits, "64", true},
      {Setting::FingerprintBits, "65536", true},
      {Setting::FingerprintBits, "0", false},
      {Setting::FingerprintBits, "100", false},
      {Setting::FingerprintBits, "65600", false},
      {Setting::Top, "0", true},
      {Setting::Top, "-1", false},
      {Setting::MaxAtoms, "1", true},
      {Setting::MaxAtoms, "0", false},
      {Setting::MaxAtoms, "many", false},
      {Setting::MaxClasses, "0", false},
      {Setting::Records, "1", true},
      {Setting::Records, "", false},
  };
  for (const CountCase& c : cases) {
    const auto checked = CountFromText(c.setting, c.text);
    EXPECT_EQ(std::holds_alternative<std::int64_t>(checked), c.accepted) << RowOf(c.setting).option << " " << c.text;
  }
}

TEST(SettingChecksTest, ARefusalSaysWhatTheSettingTakesWithTheTablesFigures) {
  EXPECT_EQ(Plain(std::get<WordedMessage>(CheckedCount(Setting::FingerprintBits, 100))),
            "the fingerprint's bits takes a multiple of 64 from 64 to 65536 bits");
  EXPECT_EQ(Plain(std::get<WordedMessage>(CheckedCount(Setting::Top, -1))),
            "the number of nearest compounds listed takes a number of compounds, 0 or more");
}

struct SimilaritiesCase {
  std::string text;
  std::vector<double> checked;  // empty: refused
};

TEST(SettingChecksTest, SimilaritiesAreEachOnceFromZeroToOneInTheOrderGiven) {
  const std::vector<SimilaritiesCase> cases{
      {"0.4,0.6", {0.4, 0.6}},
      {"0.9,0.1", {0.9, 0.1}},
      {"-0", {0.0}},
      {"1,0.5,1", {}},
      {"0,-0", {}},
      {"0.4,1.5", {}},
      {"0.4,", {}},
      {"", {}},
      {"nan", {}},
  };
  for (const SimilaritiesCase& c : cases) {
    const auto checked = SimilaritiesFromText(Setting::Thresholds, c.text);
    if (c.checked.empty()) {
      EXPECT_TRUE(std::holds_alternative<WordedMessage>(checked)) << c.text;
    } else {
      ASSERT_TRUE(std::holds_alternative<std::vector<double>>(checked)) << c.text;
      EXPECT_EQ(std::get<std::vector<double>>(checked), c.checked) << c.text;
      EXPECT_FALSE(std::signbit(std::get<std::vector<double>>(checked).front())) << c.text;
    }
  }
  EXPECT_TRUE(std::holds_alternative<WordedMessage>(CheckedSimilarities(Setting::Thresholds, {})));
}

// A second sign is refused, never read as the first.
TEST(SettingChecksTest, NumbersTakeOneSignAtMost) {
  for (const std::string text : {"+-5", "-+5", "++5", "--5", "+-.7"}) {
    EXPECT_TRUE(std::holds_alternative<WordedMessage>(CountFromText(Setting::Top, text))) << text;
    EXPECT_TRUE(std::holds_alternative<WordedMessage>(SimilarityFromText(Setting::MaxSimilarity, text))) << text;
  }
}

}  // namespace
}  // namespace identity
