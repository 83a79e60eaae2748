#pragma once

// The block scanner and the pair tally, written once over an instruction set `Isa` that gives
// byte masks of 64-byte blocks:
//   static std::uint64_t ByteMask(const unsigned char* block, unsigned char value);
//   static std::uint64_t EqualMask(const unsigned char* a, const unsigned char* b);
//   static int PopCount(std::uint64_t bits);
//   static bool MayHold(const unsigned char* block, unsigned char value);  // never false when it does
// Each instruction-set file includes this header and instantiates the templates with its own Isa,
// compiled with its own flags. Everything here is a template on Isa (which lives in an unnamed
// namespace) and calls no inline library function (std::array's operator[] included): such a
// function is emitted in every file that uses it, and the linker keeps one copy for all of them,
// possibly one built for a processor this one is not.

#include <cstddef>
#include <cstdint>

#include "core/read/scan/kernel_set.h"
#include "core/read/scan/scan_exact.h"
#include "core/read/scan/scan_state.h"

namespace identity::scan {

// The set markers in a plain array, worked out while compiling.
struct SetMarkerBytes {
  unsigned char bytes[kSetCount];
};
inline constexpr SetMarkerBytes kSetMarkerBytes = [] {
  SetMarkerBytes markers{};
  for (int set = 0; set < kSetCount; ++set) markers.bytes[set] = SetMarkerTable[static_cast<std::size_t>(set)].marker;
  return markers;
}();

template <class Isa>
struct Kernels {
  // The scan state kept in locals, as masks, so that the fast path needs no branch on it and
  // writing markers (bytes, which may alias anything) does not force it through memory.
  struct Local {
    std::uint64_t recordStarts = 0;  // 1 when the next byte starts a record
    std::uint64_t keyOpen = 0;       // all ones while a key has not met its space
    std::uint32_t keyLength = 0;     // bytes of an open key that began before the next byte

    static Local Of(const ScanState& state) {
      switch (state.phase) {
        case Phase::RecordStart:
          return {1, ~std::uint64_t{0}, 0};
        case Phase::InKey:
          return {0, ~std::uint64_t{0}, state.keyLength};
        case Phase::SkippingLine:
          break;
      }
      return {};
    }
    void StoreIn(ScanState& state) const {
      state.phase = recordStarts ? Phase::RecordStart : keyOpen ? Phase::InKey : Phase::SkippingLine;
      state.keyLength = keyLength;
    }
  };

  // Writes the bytes of `block` at the set bits of `positions` to `out`, in order. May write up to
  // 64 bytes past the last one.
  static void ExtractBytes(const unsigned char* block, std::uint64_t positions, unsigned char* out) {
    if constexpr (Isa::kHasCompress) {
      Isa::Compress(block, positions, out);
    } else {
      // Most blocks hold a few records: four unconditional steps spare a branch per record.
      for (int i = 0; i < 4; ++i) {
        out[i] = block[__builtin_ctzll(positions | (std::uint64_t{1} << 63))];
        positions &= positions - 1;
      }
      for (out += 4; positions != 0; positions &= positions - 1) *out++ = block[__builtin_ctzll(positions)];
    }
  }

  // A block where every line has its space before its LF and no key is near its length limit:
  // the records start right after each LF. Returns false, changing nothing, for any other block.
  static bool ScanFastBlock(const unsigned char* block, Local& state, unsigned char* markers, std::size_t& count) {
    if (Isa::MayHold(block, kEndOfText)) return false;
    if (state.keyLength >= kMaxKeyLength - kBlockSize) return false;
    const std::uint64_t lineEnds = Isa::ByteMask(block, '\n');
    const std::uint64_t marks = lineEnds | Isa::ByteMask(block, ' ');

    // Adding each LF (moved up one place) to the plain bytes carries it to the next space or LF;
    // an LF reached that way, or first in a block that continues an open key, ends a line whose
    // key met no space.
    const std::uint64_t afterLineEnd = (~marks + (lineEnds << 1)) & marks;
    if (((afterLineEnd | (marks & (0 - marks) & state.keyOpen)) & lineEnds) != 0) return false;

    const std::uint64_t starts = (lineEnds << 1) | state.recordStarts;
    ExtractBytes(block, starts, markers + count);
    count += static_cast<std::size_t>(Isa::PopCount(starts));

    if (marks == 0) {  // a long line: an open key grows, a record that starts here opens one
      state.keyLength += static_cast<std::uint32_t>(kBlockSize & state.keyOpen);
      state.recordStarts = 0;
      return true;
    }
    // The last space or LF decides: after a space the line is passed over; after an LF a record
    // has begun (or begins with the next block) and its key is open.
    const int last = 63 - __builtin_clzll(marks);
    const std::uint64_t lastIsLineEnd = (lineEnds >> last) & 1;
    state.recordStarts = lastIsLineEnd & static_cast<std::uint64_t>(last == 63);
    state.keyOpen = 0 - lastIsLineEnd;
    state.keyLength = static_cast<std::uint32_t>(static_cast<std::uint64_t>(63 - last) & state.keyOpen);
    return true;
  }

  // Scans `blocks` whole blocks, stopping early at a byte 26; returns the markers written, which
  // may be followed by up to 64 bytes of scratch.
  static std::size_t ScanBlocks(const unsigned char* bytes, std::size_t blocks, ScanState& state,
                                unsigned char* markers) {
    Local local = Local::Of(state);
    std::size_t count = 0;
    for (std::size_t i = 0; i < blocks; ++i, bytes += kBlockSize) {
      if (ScanFastBlock(bytes, local, markers, count)) continue;
      ScanState exact = state;  // a trivial copy, where a default construction would call a shared function
      local.StoreIn(exact);
      count += ScanBytesExactly(bytes, kBlockSize, exact, markers + count);
      local = Local::Of(exact);
      if (exact.textEnded) {
        state.textEnded = true;
        break;
      }
    }
    local.StoreIn(state);
    state.records += count;
    return count;
  }

  // The line masks of `blocks` whole blocks, for the readers of whole records.
  static void MarkLines(const unsigned char* bytes, std::size_t blocks, LineMasks* masks) {
    for (std::size_t i = 0; i < blocks; ++i, bytes += kBlockSize) {
      masks[i].spaces = Isa::ByteMask(bytes, ' ');
      masks[i].stops =
          Isa::ByteMask(bytes, '\n') | (Isa::MayHold(bytes, kEndOfText) ? Isa::ByteMask(bytes, kEndOfText) : 0);
    }
  }

  // The table masks of `blocks` whole blocks, for the table reader.
  static void MarkTableStops(const unsigned char* bytes, std::size_t blocks, unsigned char delimiter,
                             TableMasks* masks) {
    for (std::size_t i = 0; i < blocks; ++i, bytes += kBlockSize) {
      masks[i].delimiters = Isa::ByteMask(bytes, delimiter);
      masks[i].others = Isa::ByteMask(bytes, '\n') | Isa::ByteMask(bytes, '\r') | Isa::ByteMask(bytes, '"');
    }
  }

  // Adds `size` positions of two marker sequences to `counts`.
  static void CountPairs(const unsigned char* first, const unsigned char* second, std::size_t size,
                         PairCounts& counts) {
    std::size_t i = 0;
    for (; i + kBlockSize <= size; i += kBlockSize) {
      std::uint64_t inFirst[kCategoryCount];
      std::uint64_t inSecond[kCategoryCount];
      std::uint64_t firstInSets = 0;
      std::uint64_t secondInSets = 0;
      for (int set = 0; set < kSetCount; ++set) {
        inFirst[set] = Isa::ByteMask(first + i, kSetMarkerBytes.bytes[set]);
        inSecond[set] = Isa::ByteMask(second + i, kSetMarkerBytes.bytes[set]);
        firstInSets |= inFirst[set];
        secondInSets |= inSecond[set];
      }
      inFirst[kNoSet] = ~firstInSets;
      inSecond[kNoSet] = ~secondInSets;
      for (int a = 0; a < kCategoryCount; ++a)
        for (int b = 0; b < kCategoryCount; ++b)
          counts.categories[a][b] += static_cast<std::uint64_t>(Isa::PopCount(inFirst[a] & inSecond[b]));
      counts.agreement += static_cast<std::uint64_t>(Isa::PopCount(Isa::EqualMask(first + i, second + i)));
    }
    for (; i < size; ++i) CountOne(first[i], second[i], counts);
  }

  static int CategoryOf(unsigned char marker) {
    for (int set = 0; set < kSetCount; ++set)
      if (marker == kSetMarkerBytes.bytes[set]) return set;
    return kNoSet;
  }

  static void CountOne(unsigned char first, unsigned char second, PairCounts& counts) {
    ++counts.categories[CategoryOf(first)][CategoryOf(second)];
    if (first == second) ++counts.agreement;
  }
};

}  // namespace identity::scan
