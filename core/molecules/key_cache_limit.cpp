/*
 * Splits a size into leading decimal digits and at most one capital unit letter, which becomes a
 * left shift.
 */
#include <charconv>

#include "core/molecules/key_cache.h"

namespace identity {

std::optional<std::uint64_t> ParseCacheLimit(std::string_view text) {
  std::uint64_t number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (error != std::errc() || stop == text.data() || number == 0) return std::nullopt;
  const std::string_view unit(stop, static_cast<std::size_t>(end - stop));
  constexpr std::string_view kUnits = "KMGT";
  int shift = 0;
  if (!unit.empty()) {
    const std::size_t at = kUnits.find(unit.front());
    if (unit.size() != 1 || at == std::string_view::npos) return std::nullopt;
    // For "2G", G is at 2, so 2 is shifted by 30.
    shift = 10 * static_cast<int>(at + 1);
  }
  // Shifting would silently drop high bits: 16777215T still fits, 16777216T is refused.
  if (number > (UINT64_MAX >> shift)) return std::nullopt;
  return number << shift;
}

}  // namespace identity
