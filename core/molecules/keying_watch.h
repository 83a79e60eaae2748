#pragma once

#include <atomic>
#include <cstdint>

namespace identity {

// What a keying shares with whoever watches it from another thread, each when given: the count of
// compounds keyed so far, the count of distinct compounds there are to key (known once the splits
// are read), and the request to stop (the keying then throws KeyingStopped).
struct KeyingWatch {
  std::atomic<std::uint64_t>* keyed = nullptr;
  std::atomic<std::uint64_t>* toKey = nullptr;
  const std::atomic<bool>* stop = nullptr;
};

// What a similarity search shares with whoever watches it, each when given: the queries searched
// so far and how many there are (known once their fingerprints are); it stops at the keying's
// request to stop.
struct SearchWatch {
  std::atomic<std::uint64_t>* searched = nullptr;
  std::atomic<std::uint64_t>* toSearch = nullptr;
};

}  // namespace identity
