#include "tests/support/reference_nearest.h"

namespace identity::test {

namespace {

bool BitOf(const Fingerprint& fingerprint, std::size_t bit) { return (fingerprint[bit / 64] >> (bit % 64)) & 1; }

// The similarity as a fraction: the bits in common over the bits in either, 1/1 when neither has one.
struct Fraction {
  std::uint64_t common;
  std::uint64_t either;
};

Fraction SimilarityOf(const Fingerprint& query, const Fingerprint& reference, similarity::Neighbour& counts) {
  counts.commonBits = counts.queryBits = counts.referenceBits = 0;
  std::uint64_t either = 0;
  for (std::size_t bit = 0; bit < query.size() * 64; ++bit) {
    const bool inQuery = BitOf(query, bit);
    const bool inReference = BitOf(reference, bit);
    counts.queryBits += inQuery;
    counts.referenceBits += inReference;
    counts.commonBits += inQuery && inReference;
    either += inQuery || inReference;
  }
  if (either == 0) return {1, 1};
  return {counts.commonBits, either};
}

}  // namespace

std::vector<similarity::Neighbour> ReferenceNearest(const std::vector<Fingerprint>& queries,
                                                    const std::vector<Fingerprint>& references) {
  std::vector<similarity::Neighbour> nearest;
  for (const Fingerprint& query : queries) {
    similarity::Neighbour best{};
    Fraction bestSimilarity{0, 1};
    for (std::size_t i = 0; i < references.size(); ++i) {
      similarity::Neighbour candidate{};
      candidate.reference = static_cast<std::uint32_t>(i);
      const Fraction similarity = SimilarityOf(query, references[i], candidate);
      if (i == 0 || similarity.common * bestSimilarity.either > bestSimilarity.common * similarity.either) {
        best = candidate;
        bestSimilarity = similarity;
      }
    }
    nearest.push_back(best);
  }
  return nearest;
}

}  // namespace identity::test

namespace identity::similarity {

void PrintTo(const Neighbour& nearest, std::ostream* out) {
  *out << "reference " << nearest.reference << " (" << nearest.commonBits << " common bits of " << nearest.queryBits
       << " and " << nearest.referenceBits << ")";
}

}  // namespace identity::similarity
