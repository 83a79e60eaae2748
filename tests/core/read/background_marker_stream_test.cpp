#include "core/read/background_marker_stream.h"

#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/files/in_out_error.h"
#include "tests/support/failing_allocations.h"
#include "tests/support/fakes.h"
#include "tests/support/unprivileged.h"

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
  constexpr int kStarveFrom = 40;  // beyond the pieces read on the caller's thread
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
