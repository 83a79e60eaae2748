#include "background_marker_stream.h"

#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <string>

#include "failing_allocations.h"
#include "fakes.h"
#include "in_out_error.h"
#include "unprivileged.h"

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

// Gives `pieces` pieces of eight equal bytes, "AAAAAAAA", "BBBBBBBB", ...; from piece `starveFrom`
// on, every allocation of the thread that reads it fails.
class StarvingStream : public MarkerStream {
 public:
  StarvingStream(int pieces, int starveFrom) : pieces_(pieces), starveFrom_(starveFrom) {}

  static std::string Piece(int index) { return std::string(8, static_cast<char>('A' + index % 26)); }

  std::span<const unsigned char> NextMarkers() override {
    if (given_ == starveFrom_) test::FailAllocationsOnThisThread();
    if (given_ == pieces_) return {};
    const std::string piece = Piece(given_++);
    piece_.assign(piece.begin(), piece.end());
    return piece_;
  }

 private:
  int pieces_;
  int starveFrom_;
  int given_ = 0;
  std::basic_string<unsigned char> piece_;  // short enough to need no allocation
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

// A limit on processes leaves no thread to start: the caller reads the source itself.
TEST(BackgroundMarkerStreamTest, WithoutAThreadTheCallerReadsTheSource) {
  const std::string seen = test::TextFromChild(
      [] {
        if (!test::ForbidNewThreads()) return std::string("no limit on threads");
        CountingStream source(3, 1005);
        BackgroundMarkerStream ahead(source);
        std::string seen;
        for (int i = 0; i < 3; ++i) seen += Take(ahead) + " ";
        return seen + std::to_string(test::ErrorCodeOf([&] { Take(ahead); }));
      },
      true);
  EXPECT_EQ(seen, "0 11 222 1005");
}

// The thread's queue needs memory as it goes: when it cannot be had, the pieces before arrive in
// order, then the failure, as for a failing source, and the program goes on.
TEST(BackgroundMarkerStreamTest, AFailedAllocationInTheThreadIsRaisedToTheCaller) {
  constexpr int kStarveFrom = 10;
  const std::string seen = test::TextFromChild([] {
    StarvingStream source(1000, kStarveFrom);
    BackgroundMarkerStream ahead(source);
    int taken = 0;
    try {
      for (std::string piece; !(piece = Take(ahead)).empty(); ++taken)
        if (piece != StarvingStream::Piece(taken)) return "piece " + std::to_string(taken) + " out of order";
      return std::string("all pieces");  // no allocation failed
    } catch (const std::bad_alloc&) {
    }
    const bool again = [&] {
      try {
        Take(ahead);
      } catch (const std::bad_alloc&) {
        return true;
      }
      return false;
    }();
    return std::string(taken >= kStarveFrom ? "the pieces before" : "pieces lost") + ", then out of memory" +
           (again ? " for good" : "");
  });
  EXPECT_EQ(seen, "the pieces before, then out of memory for good");
}

}  // namespace
}  // namespace identity
