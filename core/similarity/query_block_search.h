#pragma once

#include <cstdint>
#include <span>

#include "core/similarity/fingerprint_set.h"
#include "core/similarity/neighbour.h"
#include "core/similarity/search_kernel_set.h"
#include "core/similarity/sorted_references.h"

namespace identity::similarity {

// Finds the nearest reference of each query of `block` (query indices in ascending order of bit
// count, none of them a fingerprint with no bit set) and writes it to nearest[query]. The queries
// go in groups over blocks of references that stay in the first-level cache, starting at the
// references whose bit counts are nearest theirs; with `bound`, a query passes over the references
// whose bit count b keeps them below its nearest so far, as min(a, b) / max(a, b) bounds the
// similarity of a query of a bits. `references` holds at least one.
void SearchQueryBlock(const FingerprintSet& queries, std::span<const std::uint32_t> block,
                      const SortedReferences& references, const SearchKernelSet& kernels, bool bound,
                      Neighbour* nearest);

}  // namespace identity::similarity
