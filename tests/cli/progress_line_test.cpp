#include "cli/progress/progress_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <vector>

#include "tests/support/holding_clock.h"

namespace identity {
namespace {

using namespace std::chrono_literals;

TEST(ProgressTextTest, BytesOfTheTotalRecordsAndMolecules) {
  struct Case {
    std::uint64_t read, total;
    bool known;
    std::uint64_t records, molecules;
    std::optional<std::uint64_t> perSecond;
    std::string text;
  };
  const std::vector<Case> cases{
      {0, 0, true, 0, 0, {}, "0 B read, 0 records"},
      {999, 4000, true, 12, 0, {}, "999 B of 4.0 kB read (24%), 12 records"},
      {1'500'000'000, 4'000'000'000, true, 7, 0, {}, "1.5 GB of 4.0 GB read (37%), 7 records"},
      {2'345'000, 4'000'000'000, false, 123456789, 0, {}, "2.3 MB read, 123456789 records"},  // a pipe among the inputs
      {100, 100, true, 4, 3, {}, "100 B of 100 B read (100%), 4 records, 3 molecules canonicalised"},
      {100, 100, true, 4, 3, 11000, "100 B of 100 B read (100%), 4 records, 3 molecules canonicalised (11000/s)"},
  };
  for (const Case& c : cases) {
    ProgressCounters counters;
    counters.bytesRead = c.read;
    counters.totalBytes = c.total;
    counters.totalKnown = c.known;
    counters.records = c.records;
    counters.molecules = c.molecules;
    EXPECT_EQ(ProgressText(counters, c.perSecond), c.text);
  }
}

TEST(ProgressLineTest, ShowsOnlyWhenEnabledAndOnlyAfterItsDelay) {
  ProgressCounters counters;
  counters.records = 5;
  const std::string drawn = "\r\x1b[Kidentity-cli: 0 B read, 5 records";
  const std::string cleared = "\r\x1b[K";
  std::ostringstream disabled, early, shown;
  test::HoldingClock neverHeld(3), heldInTheDelay(0), heldAfterThreeLines(3);
  { const ProgressLine line(disabled, {.enabled = false, .clock = &neverHeld}, counters); }
  { const ProgressLine line(early, {.enabled = true, .clock = &heldInTheDelay}, counters); }
  {
    const ProgressLine line(shown, {.enabled = true, .delay = 700ms, .interval = 30ms, .clock = &heldAfterThreeLines},
                            counters);
    heldAfterThreeLines.WaitUntilHeld();
  }
  EXPECT_EQ(disabled.str(), "");
  EXPECT_TRUE(neverHeld.Waits().empty());
  EXPECT_EQ(early.str(), "") << "work that ends before the delay shows nothing";
  EXPECT_EQ(shown.str(), drawn + drawn + drawn + cleared) << "three lines, then cleared at the end";
  EXPECT_EQ(heldAfterThreeLines.Waits(), (std::vector<std::chrono::milliseconds>{700ms, 30ms, 30ms, 30ms}));
}

// The rate counts the molecules since the first line that showed any, over the line's waits since.
TEST(ProgressLineTest, ShowsMoleculesPerSecondOnceItHasTwoCounts) {
  ProgressCounters counters;
  std::ostringstream err;
  test::HoldingClock clock(3, [&counters] { counters.molecules += 500; });
  {
    const ProgressLine line(err, {.enabled = true, .delay = 700ms, .interval = 250ms, .clock = &clock}, counters);
    clock.WaitUntilHeld();
  }
  const std::string start = "\r\x1b[Kidentity-cli: 0 B read, 0 records, ";
  EXPECT_EQ(err.str(), start + "500 molecules canonicalised" + start + "1000 molecules canonicalised (2000/s)" + start +
                           "1500 molecules canonicalised (2000/s)\r\x1b[K");
}

// A buffered device: what is written waits in the buffer until a flush hands it on, as in the
// stream of a file.
class DeviceBuffer : public std::streambuf {
 public:
  std::string buffered;
  int flushes = 0;

 protected:
  int_type overflow(int_type byte) override {
    if (!traits_type::eq_int_type(byte, traits_type::eof())) buffered += traits_type::to_char_type(byte);
    return traits_type::not_eof(byte);
  }
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    buffered.append(bytes, static_cast<std::size_t>(count));
    return count;
  }
  int sync() override {
    buffered.clear();
    ++flushes;
    return 0;
  }
};

// The line's thread writes standard error alone. Tied to standard output, as the process's are,
// standard error would have each of its lines flush standard output while another thread writes it.
TEST(ProgressLineTest, WritesNothingButStandardError) {
  ProgressCounters counters;
  DeviceBuffer output;
  std::ostream out(&output);
  std::ostringstream err;
  err.tie(&out);
  test::HoldingClock clock(3);
  {
    const ProgressLine line(err, {.enabled = true, .clock = &clock}, counters);
    out << "written meanwhile\n";
    clock.WaitUntilHeld();
  }
  EXPECT_EQ(output.flushes, 0);
  EXPECT_EQ(output.buffered, "written meanwhile\n");
  EXPECT_EQ(err.tie(), &out) << "tied again once the line is gone";
}

}  // namespace
}  // namespace identity
