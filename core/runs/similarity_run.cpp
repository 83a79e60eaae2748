#include "core/runs/similarity_run.h"

#include <optional>

#include "core/molecules/compound_identity.h"
#include "core/read/record_counting_opener.h"
#include "core/runs/keyed_splits.h"
#include "core/runs/pairing_diagnostics.h"

namespace identity {

SimilarityRun RunSimilarity(const std::vector<std::string>& splits, const SplitOpener& opener,
                            const SimilaritySettings& settings, const RunControl& control) {
  std::optional<RecordCountingOpener> counted;
  if (control.recordsRead) counted.emplace(opener, *control.recordsRead);
  const SimilaritySearch search{.fingerprint = settings.fingerprint,
                                .maxAtoms = settings.maxAtoms,
                                .skipUnreadable = settings.skipUnreadable && MoleculesAvailable(),
                                .watch = control.watch,
                                .cache = control.cache,
                                .searchWatch = control.search,
                                .threads = control.threads,
                                .nearest = settings.nearest};
  SimilarityRun run{MakeSimilarityResults(FindHeldOutSimilarity(EverySplit(opener, splits), counted ? *counted : opener, search),
                                          settings.thresholds, settings.top),
                    {},
                    {}};
  for (SplitNeighbours& split : run.results.found.splits) {
    AddMissing(run.diagnostics, opener, split.split, split.missing);
    AddUnreadable(run.diagnostics, split.split, split.unreadable, true);
    split.missing = Returned(std::move(split.missing), control);
    run.unreadable.push_back(Returned(split.unreadable, control));
    for (HeldOutNeighbour& one : split.heldOut) {
      one.record = control.Returned(one.record);
      one.nearestRecord = control.Returned(one.nearestRecord);
    }
  }
  return run;
}

}  // namespace identity
