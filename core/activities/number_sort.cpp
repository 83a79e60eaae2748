#include "core/activities/number_sort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace identity {

namespace {

constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;

// A key whose unsigned order is the numbers' order: negative numbers' bits all flipped, positive
// numbers' sign bit set.
std::uint64_t KeyOf(double number) {
  const auto bits = std::bit_cast<std::uint64_t>(number);
  return (bits & kSignBit) != 0 ? ~bits : bits | kSignBit;
}

double NumberOf(std::uint64_t key) { return std::bit_cast<double>((key & kSignBit) != 0 ? key & ~kSignBit : ~key); }

// The numbers' memory holds their keys while they sort, read and written by their bytes.
std::uint64_t Load(const double* at) {
  std::uint64_t key = 0;
  std::memcpy(&key, at, sizeof key);
  return key;
}
void Store(double* at, std::uint64_t key) { std::memcpy(at, &key, sizeof key); }

// Below this many keys a comparison sort is quicker than a pass of counting.
constexpr std::size_t kSmallRange = 128;

std::size_t DigitOf(std::uint64_t key, int shift) { return static_cast<std::size_t>((key >> shift) & 0xff); }

// Sorts keys that share every byte above `shift` + 8 by the byte at `shift` and then the ones
// below, in place: each key is swapped straight into its byte's range.
void SortKeys(double* begin, double* end, int shift) {
  std::array<std::size_t, 256> counts{};
  while (true) {
    const auto size = static_cast<std::size_t>(end - begin);
    if (size <= kSmallRange)
      return std::sort(begin, end, [](const double& a, const double& b) { return Load(&a) < Load(&b); });
    counts.fill(0);
    for (const double* at = begin; at != end; ++at) ++counts[DigitOf(Load(at), shift)];
    // Keys that share this byte too (a column of few distinct values) need no moving for it.
    if (std::ranges::find(counts, size) == counts.end()) break;
    if (shift == 0) return;
    shift -= 8;
  }
  std::array<std::size_t, 256> heads{};
  std::array<std::size_t, 256> ends{};
  std::size_t next = 0;
  for (std::size_t digit = 0; digit < 256; ++digit) {
    heads[digit] = next;
    next += counts[digit];
    ends[digit] = next;
  }
  for (std::size_t digit = 0; digit < 256; ++digit) {
    while (heads[digit] < ends[digit]) {
      std::uint64_t key = Load(begin + heads[digit]);
      for (std::size_t home = DigitOf(key, shift); home != digit; home = DigitOf(key, shift)) {
        const std::uint64_t displaced = Load(begin + heads[home]);
        Store(begin + heads[home]++, key);
        key = displaced;
      }
      Store(begin + heads[digit]++, key);
    }
  }
  if (shift == 0) return;
  double* range = begin;
  for (const std::size_t count : counts) {
    SortKeys(range, range + count, shift - 8);
    range += count;
  }
}

}  // namespace

void SortNumbers(std::span<double> numbers) {
  for (double& number : numbers) Store(&number, KeyOf(number));
  SortKeys(numbers.data(), numbers.data() + numbers.size(), 56);
  for (double& number : numbers) number = NumberOf(Load(&number));
}

}  // namespace identity
