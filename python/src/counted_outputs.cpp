/*
 * Shifts record numbers to a count from 1, then hands the results to the core's renderers. The
 * results arrive by value, so the caller's own numbers still count from 0.
 */
#include "python/src/counted_outputs.h"

#include "core/render/leakage_formats.h"
#include "core/render/similarity_formats.h"

namespace identity::python {

namespace {

template <typename Records>
void CountFromOne(Records& records) {
  for (auto& one : records) ++one.record;
}

}  // namespace

std::string LeakageOutputFromOne(OutputFormat format, const std::string& identity, std::vector<NamedLeakage> splits,
                                 bool unreadableSkipped) {
  for (NamedLeakage& split : splits) {
    for (LeakedCompound& compound : split.leakage.inSeveralSets) CountFromOne(compound.records);
    CountFromOne(split.leakage.unreadable);
    CountFromOne(split.leakage.missing);
  }
  return LeakageOutput(format, identity, splits, unreadableSkipped);
}

std::string SimilarityOutputFromOne(OutputFormat format, SimilarityResults results, bool unreadableSkipped) {
  for (SplitNeighbours& split : results.found.splits) {
    for (HeldOutNeighbour& one : split.heldOut) {
      // Both ends of a neighbour pair are record numbers, so both move: records 0 and 4 are
      // written as 1 and 5.
      ++one.record;
      ++one.nearestRecord;
    }
    CountFromOne(split.unreadable);
    CountFromOne(split.missing);
  }
  return SimilarityOutput(format, results, false, unreadableSkipped);
}

}  // namespace identity::python
