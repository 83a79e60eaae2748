#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

namespace identity {

// How far the reading has come; written by the readers (split 2 in a thread of its own), read by
// the progress line.
struct ProgressCounters {
  std::atomic<std::uint64_t> bytesRead{0};
  std::atomic<std::uint64_t> records{0};
  std::atomic<std::uint64_t> totalBytes{0};
  std::atomic<std::uint64_t> molecules{0};  // compounds canonicalised, by the workers of the key pool
  // What is done to the molecules, as the line says it; set before the line starts.
  const char* moleculeWork = "canonicalised";
  std::atomic<bool> totalKnown{true};  // false once one input's size is unknown (a pipe, say)

  void ExpectInput(std::optional<std::uint64_t> size) {
    if (size) {
      totalBytes += *size;
    } else {
      totalKnown = false;
    }
  }
};

}  // namespace identity
