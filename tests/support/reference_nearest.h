#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "core/similarity/neighbour.h"

namespace identity::test {

// A fingerprint as 64-bit words, bit i in bit i % 64 of word i / 64.
using Fingerprint = std::vector<std::uint64_t>;

// The nearest reference of every query by the definition alone: every pair, bit by bit, references
// in the caller's order, a reference taking over only when strictly nearer (so that of equally near
// ones the first stays), similarities compared as fractions by cross multiplication, and two
// fingerprints with no bit set at similarity 1. The reference for the search.
std::vector<similarity::Neighbour> ReferenceNearest(const std::vector<Fingerprint>& queries,
                                                    const std::vector<Fingerprint>& references);

}  // namespace identity::test

namespace identity::similarity {

// How GoogleTest shows a nearest reference.
void PrintTo(const Neighbour& nearest, std::ostream* out);

}  // namespace identity::similarity
