#include "core/runs/table_activities.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "tests/support/fakes.h"

namespace identity {
namespace {

// The progress line's count is added to in steps: every record is counted once the table is read,
// whether the records fill the last step or not.
TEST(TableActivitiesTest, CountsEveryRecordReadForTheProgressLine) {
  for (const int rows : {1, 4096, 4097, 10000}) {
    std::string text = "smiles,split,v\n";
    for (int row = 0; row < rows; ++row)
      text += "C" + std::to_string(row) + (row % 5 == 0 ? ",test," : ",train,") + "5.5\n";
    TableRecords table(std::make_unique<test::StringSource>(text), "t.csv", TableSettings{});
    ActivitySettings settings;
    settings.columns = {"v"};
    std::atomic<std::uint64_t> read{0};
    TableActivityRows held({&table.Table()}, {{*ActivityColumnPosition(table.Table(), "v")}});
    const SplitActivities activities = ReadActivities(held, "t.csv", settings, nullptr, &read);
    EXPECT_EQ(read, static_cast<std::uint64_t>(rows)) << rows << " rows";
    EXPECT_EQ(activities.records, static_cast<std::uint64_t>(rows)) << rows << " rows";
    ASSERT_EQ(activities.columns.size(), 1U);
    std::uint64_t values = 0;
    for (const SetActivities& set : activities.columns[0].activities.sets) values += set.count;
    EXPECT_EQ(values, static_cast<std::uint64_t>(rows)) << rows << " rows";
  }
}

}  // namespace
}  // namespace identity
