#include "tests/support/random_fingerprints.h"

namespace identity::test {

std::vector<Fingerprint> RandomFingerprints(std::size_t count, std::size_t bits, double density,
                                            std::mt19937_64& random) {
  std::bernoulli_distribution set(density);
  std::vector<Fingerprint> fingerprints(count, Fingerprint(bits / 64));
  for (Fingerprint& fingerprint : fingerprints)
    for (std::size_t bit = 0; bit < bits; ++bit)
      if (set(random)) fingerprint[bit / 64] |= std::uint64_t{1} << (bit % 64);
  return fingerprints;
}

similarity::FingerprintSet SetOf(std::size_t bits, const std::vector<Fingerprint>& fingerprints) {
  similarity::FingerprintSet set(bits);
  for (const Fingerprint& fingerprint : fingerprints) set.Add(fingerprint);
  return set;
}

}  // namespace identity::test
