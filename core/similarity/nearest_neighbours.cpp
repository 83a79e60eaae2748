#include "core/similarity/nearest_neighbours.h"

#include <algorithm>
#include <exception>
#include <numeric>
#include <span>
#include <stdexcept>
#include <string>

#include "core/similarity/query_block_search.h"
#include "core/threads/shared_runs.h"

namespace identity::similarity {

namespace {

// Queries a worker takes at a time: enough to share each block of references among many, few
// enough that the workers end together.
constexpr std::size_t kQueryBlock = 64;

// The nearest reference of a query with no bit set, which has no bit in common with any: a
// reference with no bit set either (similarity 1; the sorted references start with those), or else
// the caller's first (similarity 0).
Neighbour NearestOfEmpty(const SortedReferences& references) {
  if (references.BitCount(0) == 0) return {references.CallerIndex(0), 0, 0, 0};
  return {0, 0, 0, references.BitCount(references.PositionOfFirst())};
}

class SearchWork {
 public:
  SearchWork(const FingerprintSet& queries, std::span<const std::uint32_t> order, const SortedReferences& references,
             const SearchKernelSet& kernels, const SearchOptions& options, Neighbour* nearest)
      : queries_(queries),
        order_(order),
        references_(references),
        kernels_(kernels),
        options_(options),
        nearest_(nearest),
        runs_(order.size(), kQueryBlock) {}

  std::size_t Blocks() const { return runs_.Runs(); }

  // One worker's share, until every block is taken; a failure, or a stop asked for, ends every
  // worker's share at its next block.
  void Run() noexcept {
    try {
      std::size_t begin = 0;
      std::size_t end = 0;
      while (runs_.Take(begin, end)) {
        if (options_.stop != nullptr && options_.stop->load(std::memory_order_relaxed)) throw SearchStopped();
        SearchQueryBlock(queries_, order_.subspan(begin, end - begin), references_, kernels_, options_.bound, nearest_);
        if (options_.searched != nullptr) options_.searched->fetch_add(end - begin, std::memory_order_relaxed);
      }
    } catch (...) {
      runs_.Fail(std::current_exception());
    }
  }

  void RethrowFailure() const { runs_.RethrowFailure(); }

 private:
  const FingerprintSet& queries_;
  const std::span<const std::uint32_t> order_;
  const SortedReferences& references_;
  const SearchKernelSet& kernels_;
  const SearchOptions& options_;
  Neighbour* const nearest_;
  SharedRuns runs_;
};

}  // namespace

std::vector<Neighbour> NearestNeighbours(const FingerprintSet& queries, const SortedReferences& references,
                                         const SearchOptions& options) {
  if (queries.Bits() != references.Bits())
    throw std::invalid_argument("fingerprints of " + std::to_string(queries.Bits()) + " bits cannot be compared with " +
                                std::to_string(references.Bits()) + "-bit ones");
  if (references.Size() == 0) throw std::invalid_argument("no reference fingerprint to compare with");
  const SearchKernelSet& kernels = options.kernels != nullptr ? *options.kernels : ChosenSearchKernels();

  // In ascending order of bit count, so that a block's queries look for references of like counts.
  std::vector<std::uint32_t> order(queries.Size());
  std::iota(order.begin(), order.end(), std::uint32_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&queries](std::uint32_t a, std::uint32_t b) { return queries.BitCount(a) < queries.BitCount(b); });
  std::vector<Neighbour> nearest(queries.Size());
  const auto firstWithBits = std::find_if(order.begin(), order.end(),
                                          [&queries](std::uint32_t query) { return queries.BitCount(query) != 0; });
  for (auto empty = order.begin(); empty != firstWithBits; ++empty) nearest[*empty] = NearestOfEmpty(references);
  if (options.searched != nullptr)
    options.searched->fetch_add(static_cast<std::uint64_t>(firstWithBits - order.begin()), std::memory_order_relaxed);

  SearchWork work(queries, {firstWithBits, order.end()}, references, kernels, options, nearest.data());
  RunOnThreads(WorkersFor(work.Blocks(), options.threads), [&work] { work.Run(); });
  work.RethrowFailure();
  return nearest;
}

}  // namespace identity::similarity
