#include "core/similarity/query_block_search.h"

#include <algorithm>
#include <vector>

namespace identity::similarity {

namespace {

// Blocks of references start at a multiple of the widest tile, so that no tile is read for two.
constexpr std::size_t kTileReferences = kLanes * kMaxTileBlocks;

// About 32 KiB of references: they stay in the first-level cache, beside a group of queries, while
// every group of queries passes over them.
std::size_t ReferencesPerBlock(std::size_t wordsEach) {
  return std::max<std::size_t>(1, 32768 / (wordsEach * 8) / kTileReferences) * kTileReferences;
}

// Positions [begin, end) of the references.
struct Window {
  std::size_t begin;
  std::size_t end;
};

class BlockSearch {
 public:
  BlockSearch(const FingerprintSet& queries, std::span<const std::uint32_t> block, const SortedReferences& references,
              const SearchKernelSet& kernels, bool bound, Neighbour* nearest)
      : queries_(queries),
        block_(block),
        references_(references),
        view_(references.View()),
        kernels_(kernels),
        bound_(bound),
        nearest_(nearest),
        windows_(block.size(), Window{0, references.Size()}),
        windowsFor_(block.size(), kNoReference) {}

  void Run() {
    for (const std::uint32_t query : block_) nearest_[query] = {kNoReference, 0, queries_.BitCount(query), 0};
    const std::size_t size = references_.Size();
    const std::size_t step = ReferencesPerBlock(queries_.WordsEach());
    // Outwards from the references with the bit count of the block's middle query, alternately up
    // and down, each way until no query of the block can find a nearer reference that way.
    const std::size_t pivot =
        std::min(references_.FirstWithAtLeast(queries_.BitCount(block_[block_.size() / 2])), size - 1) /
        kTileReferences * kTileReferences;
    std::size_t up = pivot;
    std::size_t down = pivot;
    bool upwards = true;
    bool downwards = pivot > 0;
    while (upwards || downwards) {
      if (upwards) {
        const std::size_t end = std::min(up + step, size);
        upwards = Search({up, end}) && end < size;
        up = end;
      }
      if (downwards) {
        const std::size_t begin = down > step ? down - step : 0;
        downwards = Search({begin, down}) && begin > 0;
        down = begin;
      }
    }
  }

 private:
  // Searches the references of `range` with every group of queries; says whether some query may
  // still find a nearer reference past the range's ends.
  bool Search(Window range) {
    bool further = false;
    for (std::size_t first = 0; first < block_.size(); first += kGroupQueries) {
      QueryGroup group{};
      group.count = static_cast<int>(std::min<std::size_t>(kGroupQueries, block_.size() - first));
      Window reach{references_.Size(), 0};
      for (int q = 0; q < group.count; ++q) {
        const std::uint32_t query = block_[first + static_cast<std::size_t>(q)];
        group.fingerprints[q] = queries_.Fingerprint(query).data();
        group.nearest[q] = &nearest_[query];
        const Window window = WindowOf(first + static_cast<std::size_t>(q));
        reach = {std::min(reach.begin, window.begin), std::max(reach.end, window.end)};
      }
      const std::size_t begin = std::max(reach.begin, range.begin);
      const std::size_t end = std::min(reach.end, range.end);
      if (begin < end) kernels_.searchRange(view_, begin, end, group);
    }
    // Windows only narrow as the nearest improve: those of now tell where to go on.
    for (std::size_t i = 0; i < block_.size(); ++i) {
      const Window window = WindowOf(i);
      further |= window.begin < range.begin || window.end > range.end;
    }
    return further;
  }

  // The references that could come as near the i-th query of the block as its nearest so far, or
  // nearer; worked out again only when its nearest has changed.
  Window WindowOf(std::size_t i) {
    const Neighbour& nearest = nearest_[block_[i]];
    if (!bound_ || nearest.reference == windowsFor_[i]) return windows_[i];
    windowsFor_[i] = nearest.reference;
    // min(a, b) / max(a, b) >= c / u: from b >= a c / u below a, to b <= a u / c above it.
    const std::uint64_t a = nearest.queryBits;
    const std::uint64_t c = nearest.commonBits;
    const std::uint64_t u = a + nearest.referenceBits - c;
    const std::size_t begin = references_.FirstWithAtLeast((a * c + u - 1) / u);
    const std::size_t end = c == 0 ? references_.Size() : references_.FirstWithAtLeast(a * u / c + 1);
    return windows_[i] = {begin, end};
  }

  const FingerprintSet& queries_;
  const std::span<const std::uint32_t> block_;
  const SortedReferences& references_;
  const ReferenceView view_;
  const SearchKernelSet& kernels_;
  const bool bound_;
  Neighbour* const nearest_;
  std::vector<Window> windows_;
  std::vector<std::uint32_t> windowsFor_;  // the nearest reference each window was worked out for
};

}  // namespace

void SearchQueryBlock(const FingerprintSet& queries, std::span<const std::uint32_t> block,
                      const SortedReferences& references, const SearchKernelSet& kernels, bool bound,
                      Neighbour* nearest) {
  BlockSearch(queries, block, references, kernels, bound, nearest).Run();
}

}  // namespace identity::similarity
