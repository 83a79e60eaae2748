#pragma once

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "core/similarity/fingerprint_set.h"
#include "core/similarity/neighbour.h"
#include "core/similarity/search_kernel_set.h"
#include "core/similarity/sorted_references.h"

namespace identity::similarity {

struct SearchOptions {
  unsigned threads = 0;  // 0: one per core
  // Pass over the references whose bit count alone keeps them below a query's nearest so far.
  // Without it every pair is compared; the answers are the same.
  bool bound = true;
  const SearchKernelSet* kernels = nullptr;  // nullptr: ChosenSearchKernels()
  // Each when given: the queries searched so far, counted up as blocks of them end, and the request
  // to stop, looked at between blocks (the search then throws SearchStopped).
  std::atomic<std::uint64_t>* searched = nullptr;
  const std::atomic<bool>* stop = nullptr;
};

class SearchStopped : public std::runtime_error {
 public:
  SearchStopped() : std::runtime_error("the similarity search was stopped") {}
};

// For every query (by its index in `queries`), the reference with the highest Tanimoto similarity
// c / (a + b - c), compared as exact fractions; of equally near references, the one with the lowest
// caller's index. A query with no bit set is as near as can be (1) to a reference with none, and
// at 0 from any other. Raises std::invalid_argument when the widths differ or there is no
// reference. Holds a few words per query beside the fingerprints, never a matrix of pairs. Every query is
// counted in `searched` once its nearest is found, a query with no bit set at once.
std::vector<Neighbour> NearestNeighbours(const FingerprintSet& queries, const SortedReferences& references,
                                         const SearchOptions& options = {});

}  // namespace identity::similarity
