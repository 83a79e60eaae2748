#pragma once

#include <cstdint>

namespace identity::similarity {

// The nearest reference of one query fingerprint, with the bit counts its Tanimoto similarity comes
// from: commonBits / (queryBits + referenceBits - commonBits). A plain aggregate, which the
// instruction-set files copy and assign without library code.
struct Neighbour {
  std::uint32_t reference;  // the caller's index of the reference
  std::uint32_t commonBits;
  std::uint32_t queryBits;
  std::uint32_t referenceBits;

  // The Tanimoto similarity, the double nearest the exact fraction; 1 for two fingerprints with no
  // bit set.
  double Similarity() const;

  bool operator==(const Neighbour&) const = default;
};

}  // namespace identity::similarity
