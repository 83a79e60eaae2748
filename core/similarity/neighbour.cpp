#include "core/similarity/neighbour.h"

namespace identity::similarity {

double Neighbour::Similarity() const {
  const std::uint64_t either = std::uint64_t{queryBits} + referenceBits - commonBits;
  if (either == 0) return 1.0;
  // Both counts are below 2^53, so each converts exactly and the division rounds once.
  return static_cast<double>(commonBits) / static_cast<double>(either);
}

}  // namespace identity::similarity
