/*
 * Checks that BackgroundRecordStream hands on another stream's records complete and in order, and
 * that the source's end or error comes only after them. A fake source serves prepared runs and
 * notes which thread asked; the tests drain the stream record by record and compare copies with
 * the flattened runs. Both tests use 5 and 400 runs, and the first also checks that the last run
 * is asked for on the caller's thread with 5 but on another with 400.
 */
#include "core/read/background_record_stream.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/files/in_out_error.h"
#include "tests/support/fakes.h"

namespace identity {
namespace {

using Record = std::pair<std::string, std::string>;

// Hands out records as a reader does: runs of many that lie in one piece ("+3 CCO\n-4 CCN\n..."),
// then one whose key and rest lie apart, and so on; then fails with `failCode` if set, else ends.
// Notes the thread that asked for each run.
class RunsOfRecords : public RecordStream {
 public:
  RunsOfRecords(std::vector<std::vector<Record>> runs, std::optional<int> failCode = {})
      : runs_(std::move(runs)), failCode_(failCode) {}

  bool Next(SplitRecord&) override { throw std::logic_error("asked one at a time"); }

  // The returned span and its views point into members that the next call overwrites, so a run
  // must be used up or copied before asking again.
  std::span<const SplitRecord> NextRecords() override {
    if (next_ == runs_.size()) {
      if (failCode_) throw EInOutError(*failCode_);
      return {};
    }
    // Noted only after the check for the end, so the last entry is the thread that took the last
    // run, not the one that met the end.
    askers_.push_back(std::this_thread::get_id());
    const std::vector<Record>& run = runs_[next_++];
    handedOut_.clear();
    if (run.size() == 1) {
      key_ = run.front().first;
      rest_ = run.front().second;
      handedOut_.push_back({key_, rest_});
      return handedOut_;
    }
    piece_.clear();
    // Offsets are kept because appending may move the text of `piece_`; views are made once it is
    // complete. Records "+0 C0" and "+1 C1" give starts (0, 3) and (7, 10).
    std::vector<std::pair<std::size_t, std::size_t>> starts;
    for (const auto& [key, rest] : run) {
      starts.emplace_back(piece_.size(), piece_.size() + key.size());
      piece_ += key + rest + "\r\n";
    }
    for (std::size_t i = 0; i < run.size(); ++i)
      handedOut_.push_back({std::string_view(piece_).substr(starts[i].first, run[i].first.size()),
                            std::string_view(piece_).substr(starts[i].second, run[i].second.size())});
    return handedOut_;
  }

  const std::vector<std::thread::id>& Askers() const { return askers_; }

 private:
  std::vector<std::vector<Record>> runs_;
  std::optional<int> failCode_;
  std::size_t next_ = 0;
  std::string piece_, key_, rest_;
  std::vector<SplitRecord> handedOut_;
  std::vector<std::thread::id> askers_;
};

// `count` runs: runs of 2000 records and single records, some of these with a rest larger than a batch.
std::vector<std::vector<Record>> MixedRuns(int count) {
  std::vector<std::vector<Record>> runs;
  int number = 0;
  for (int i = 0; i < count; ++i) {
    std::vector<Record>& run = runs.emplace_back();
    const int size = i % 3 == 0 ? 2000 : 1;
    for (int j = 0; j < size; ++j, ++number) {
      // With 5 runs, runs 0 and 3 hold 2000 records each and run 4 is the single one with the
      // 300,000-byte rest, 4003 records in all.
      const std::string rest = size == 1 && i % 7 == 4 ? std::string(300'000, 'C') : "C" + std::to_string(number);
      run.emplace_back("+" + std::to_string(number) + " ", rest);
    }
  }
  return runs;
}

std::vector<Record> Flat(const std::vector<std::vector<Record>>& runs) {
  std::vector<Record> records;
  for (const auto& run : runs) records.insert(records.end(), run.begin(), run.end());
  return records;
}

std::vector<Record> TakeAll(RecordStream& stream) {
  std::vector<Record> records;
  for (SplitRecord record; stream.Next(record);) records.emplace_back(record.key, record.rest);
  return records;
}

TEST(BackgroundRecordStreamTest, HandsOnEveryRecordInOrderOnTheCallersThreadAndAhead) {
  for (const int runs : {5, 400}) {  // a few batches, and more than the caller's thread fills
    RunsOfRecords source(MixedRuns(runs));
    std::vector<Record> taken;
    {
      // The inner scope destroys the stream before the source's askers are examined, as a thread
      // reading ahead might still be adding to them.
      BackgroundRecordStream ahead(source);
      taken = TakeAll(ahead);
      SplitRecord record;
      EXPECT_FALSE(ahead.Next(record)) << "the end stays";
    }
    EXPECT_EQ(taken, Flat(MixedRuns(runs))) << runs << " runs";
    EXPECT_EQ(source.Askers().front(), std::this_thread::get_id());
    EXPECT_EQ(source.Askers().back() == std::this_thread::get_id(), runs == 5) << runs << " runs";
  }
}

TEST(BackgroundRecordStreamTest, AFailureComesAfterTheRecordsBeforeIt) {
  for (const int runs : {5, 400}) {
    RunsOfRecords source(MixedRuns(runs), 1005);
    BackgroundRecordStream ahead(source);
    std::vector<Record> taken;
    // `taken` lives outside the lambda, so the records taken before the error remain for the
    // comparison below.
    EXPECT_EQ(test::ErrorCodeOf([&] {
                for (SplitRecord record; ahead.Next(record);) taken.emplace_back(record.key, record.rest);
              }),
              1005)
        << runs << " runs";
    EXPECT_EQ(taken, Flat(MixedRuns(runs))) << runs << " runs";
  }
}

}  // namespace
}  // namespace identity
