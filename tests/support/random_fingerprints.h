#pragma once

#include <cstddef>
#include <random>
#include <vector>

#include "core/similarity/fingerprint_set.h"
#include "tests/support/reference_nearest.h"

namespace identity::test {

// `count` fingerprints of `bits` bits, each bit set with probability `density` (0: none, 1: all).
std::vector<Fingerprint> RandomFingerprints(std::size_t count, std::size_t bits, double density,
                                            std::mt19937_64& random);

// The fingerprints as a set for the search.
similarity::FingerprintSet SetOf(std::size_t bits, const std::vector<Fingerprint>& fingerprints);

}  // namespace identity::test
