/*
 * Tallies two marker streams position by position, although their blocks may differ in length, and
 * counts the records of each to its end.
 */
#include "core/compare/position_tally.h"

#include <algorithm>
#include <exception>

namespace identity {

std::uint64_t Drain(MarkerStream& stream) {
  std::uint64_t count = 0;
  for (auto markers = stream.NextMarkers(); !markers.empty(); markers = stream.NextMarkers()) count += markers.size();
  return count;
}

PositionTally TallyPositions(MarkerStream& first, MarkerStream& second, const scan::KernelSet& kernels) {
  std::exception_ptr secondFailure;
  const auto nextOfSecond = [&]() -> std::span<const unsigned char> {
    // Once the second stream has failed it is not read again; it looks ended, so the first can
    // still be drained.
    if (secondFailure) return {};
    try {
      return second.NextMarkers();
    } catch (...) {
      secondFailure = std::current_exception();
      return {};
    }
  };

  PositionTally result;
  std::span<const unsigned char> a = first.NextMarkers();
  std::span<const unsigned char> b = nextOfSecond();
  while (!a.empty() && !b.empty()) {
    // With blocks of 5 and 3, 3 pairs are tallied and only the second is refilled; the first keeps
    // its last 2.
    const std::size_t count = std::min(a.size(), b.size());
    scan::TallyPairs(kernels, a.data(), b.data(), count, result.tally);
    result.firstRecords += count;
    result.secondRecords += count;
    a = a.subspan(count);
    b = b.subspan(count);
    if (a.empty()) a = first.NextMarkers();
    if (b.empty()) b = nextOfSecond();
  }
  result.firstRecords += a.size() + Drain(first);
  for (; !b.empty(); b = nextOfSecond()) result.secondRecords += b.size();
  if (secondFailure) std::rethrow_exception(secondFailure);
  return result;
}

}  // namespace identity
