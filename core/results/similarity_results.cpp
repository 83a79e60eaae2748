#include "core/results/similarity_results.h"

#include <algorithm>
#include <numeric>

#include "core/numbers/percentile.h"
#include "core/sets/agreement_statistics.h"

namespace identity {

namespace {

HeldOutSetSummary Summarise(const SplitNeighbours& split, SetCategory set, const std::vector<double>& thresholds) {
  HeldOutSetSummary summary;
  summary.set = set;
  summary.atOrAbove.resize(thresholds.size());
  std::vector<double> similarities;
  for (const HeldOutNeighbour& one : split.heldOut) {
    if (one.set != set) continue;
    const similarity::Neighbour& nearest = one.neighbour;
    similarities.push_back(nearest.Similarity());
    for (std::size_t t = 0; t < thresholds.size(); ++t) summary.atOrAbove[t] += AtOrAbove(nearest, thresholds[t]);
    summary.sameFingerprint += nearest.commonBits == nearest.queryBits && nearest.commonBits == nearest.referenceBits;
  }
  summary.compounds = similarities.size();
  summary.shareAtOrAbove.resize(thresholds.size());
  summary.percentAtOrAbove.resize(thresholds.size());
  if (similarities.empty()) return summary;
  for (std::size_t t = 0; t < thresholds.size(); ++t) {
    const std::uint64_t count = summary.atOrAbove[t];
    summary.shareAtOrAbove[t] = static_cast<double>(count) / static_cast<double>(summary.compounds);
    summary.percentAtOrAbove[t] =
        AgreementPercent(static_cast<double>(count), static_cast<std::int64_t>(summary.compounds));
  }
  std::sort(similarities.begin(), similarities.end());
  summary.mean =
      std::accumulate(similarities.begin(), similarities.end(), 0.0) / static_cast<double>(similarities.size());
  summary.minimum = similarities.front();
  summary.lowerQuartile = Percentile(similarities, 0.25);
  summary.median = Percentile(similarities, 0.5);
  summary.upperQuartile = Percentile(similarities, 0.75);
  summary.maximum = similarities.back();
  return summary;
}

// Whether `a` is nearer its training compound than `b`, on the exact fractions; of equals, the
// lower record.
bool Nearer(const HeldOutNeighbour& a, const HeldOutNeighbour& b) {
  const auto either = [](const similarity::Neighbour& n) {
    return std::uint64_t{n.queryBits} + n.referenceBits - n.commonBits;
  };
  // 0/0 is 1: compared as 1/1.
  const std::uint64_t aUnion = either(a.neighbour) == 0 ? 1 : either(a.neighbour);
  const std::uint64_t bUnion = either(b.neighbour) == 0 ? 1 : either(b.neighbour);
  const std::uint64_t aCommon = either(a.neighbour) == 0 ? 1 : a.neighbour.commonBits;
  const std::uint64_t bCommon = either(b.neighbour) == 0 ? 1 : b.neighbour.commonBits;
  if (aCommon * bUnion != bCommon * aUnion) return aCommon * bUnion > bCommon * aUnion;
  return a.record < b.record;
}

}  // namespace

std::vector<double> DefaultSimilarityThresholds() { return {0.4, 0.6, 0.8, 0.9, 1.0}; }

bool AtOrAbove(const similarity::Neighbour& neighbour, double threshold) { return neighbour.Similarity() >= threshold; }

SimilarityResults MakeSimilarityResults(HeldOutSimilarity found, std::vector<double> thresholds, std::size_t top) {
  std::sort(thresholds.begin(), thresholds.end());
  SimilarityResults results{std::move(found), std::move(thresholds), {}};
  for (const SplitNeighbours& split : results.found.splits) {
    SplitSimilarity summary;
    for (std::size_t held = 0; held < kHeldOutCategories.size(); ++held)
      summary.sets[held] = Summarise(split, kHeldOutCategories[held], results.thresholds);
    std::vector<std::size_t> order(split.heldOut.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const std::size_t kept = std::min(top, order.size());
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(kept), order.end(),
                      [&](std::size_t a, std::size_t b) { return Nearer(split.heldOut[a], split.heldOut[b]); });
    order.resize(kept);
    summary.top = std::move(order);
    results.splits.push_back(std::move(summary));
  }
  return results;
}

}  // namespace identity
