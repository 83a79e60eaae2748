#include "background_marker_stream.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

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
    return piece_;
  }

 private:
  std::optional<int> pieces_;
  std::optional<int> failCode_;
  int given_ = 0;
  std::basic_string<unsigned char> piece_;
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

TEST(BackgroundMarkerStreamTest, AFailureComesAfterThePiecesBeforeItAndStays) {
  CountingStream source(3, 1005);
  BackgroundMarkerStream ahead(source);
  EXPECT_EQ(Take(ahead), "0");
  EXPECT_EQ(Take(ahead), "11");
  EXPECT_EQ(Take(ahead), "222");
  EXPECT_EQ(test::ErrorCodeOf([&] { Take(ahead); }), 1005);
  EXPECT_EQ(test::ErrorCodeOf([&] { Take(ahead); }), 1005);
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
