#include "background_marker_stream.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "fakes.h"
#include "in_out_error.h"

namespace identity {
namespace {

// Gives pieces "0", "11", "222", ... up to `pieces` of them (forever when unset), then fails
// with `failCode` if set, else ends.
class CountingStream : public MarkerStream {
 public:
  CountingStream(std::optional<int> pieces, std::optional<int> failCode = {}) : pieces_(pieces), failCode_(failCode) {}

  std::span<const unsigned char> NextMarkers() override {
    if (pieces_ && given_ == *pieces_) {
      if (failCode_) throw EInOutError(*failCode_);
      return {};
    }
    piece_.assign(static_cast<std::size_t>(given_ % 9 + 1), static_cast<unsigned char>('0' + given_ % 9));
    ++given_;
    readers_.push_back(std::this_thread::get_id());
    return piece_;
  }

  // The thread that read each piece.
  const std::vector<std::thread::id>& Readers() const { return readers_; }

 private:
  std::optional<int> pieces_;
  std::optional<int> failCode_;
  int given_ = 0;
  std::basic_string<unsigned char> piece_;
  std::vector<std::thread::id> readers_;
};

std::string Take(MarkerStream& stream) {
  const auto piece = stream.NextMarkers();
  return {piece.begin(), piece.end()};
}

TEST(BackgroundMarkerStreamTest, HandsOnEveryPieceInOrderAndTheEndStays) {
  CountingStream source(20);
  BackgroundMarkerStream ahead(source);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Take(ahead), std::string(static_cast<std::size_t>(i % 9 + 1), '0' + i % 9));
  EXPECT_EQ(Take(ahead), "");
  EXPECT_EQ(Take(ahead), "");
}

// A short stream ends or fails on the caller's thread, a long one in a thread of its own: the
// failure comes after the pieces before it, and stays, either way.
TEST(BackgroundMarkerStreamTest, AFailureComesAfterThePiecesBeforeItAndStays) {
  for (const int pieces : {3, 40}) {
    CountingStream source(pieces, 1005);
    BackgroundMarkerStream ahead(source);
    for (int i = 0; i < pieces; ++i) EXPECT_EQ(Take(ahead).size(), static_cast<std::size_t>(i % 9 + 1)) << pieces;
    EXPECT_EQ(test::ErrorCodeOf([&] { Take(ahead); }), 1005) << pieces;
    EXPECT_EQ(test::ErrorCodeOf([&] { Take(ahead); }), 1005) << pieces;
  }
}

TEST(BackgroundMarkerStreamTest, ASmallStreamIsReadOnTheCallersThreadAndALargeOneAhead) {
  const auto readers = [](int pieces) {
    CountingStream source(pieces);
    {
      BackgroundMarkerStream ahead(source);
      while (!Take(ahead).empty()) continue;
    }
    return source.Readers();
  };
  for (const std::thread::id reader : readers(10)) EXPECT_EQ(reader, std::this_thread::get_id());
  const std::vector<std::thread::id> large = readers(200);
  EXPECT_EQ(large.front(), std::this_thread::get_id());
  EXPECT_NE(large.back(), std::this_thread::get_id());
}

TEST(BackgroundMarkerStreamTest, StopsWhenDroppedBeforeTheEnd) {
  CountingStream endless({});
  {
    BackgroundMarkerStream ahead(endless);
    EXPECT_EQ(Take(ahead), "0");
  }  // the destructor returns although the source never ends; a hang fails by the test's time limit
}

}  // namespace
}  // namespace identity
