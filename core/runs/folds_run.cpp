/*
 * Guards the comparison of two fold assignments. Every ground for refusal is gathered before
 * deciding, so one run can report unequal lengths and too many folds on both sides together.
 */
#include "core/runs/folds_run.h"

#include "core/files/named_files.h"
#include "core/report/identity_run.h"

namespace identity {

FoldsRun RunFoldComparison(const std::string& name1, const std::string& name2, const FoldAssignment& first,
                           const FoldAssignment& second) {
  FoldsRun run;
  if (first.fold.size() != second.fold.size())
    run.diagnostics.push_back({DiagnosticKind::SizesDiffer, name2,
                               SizeMessage(static_cast<std::int64_t>(first.fold.size()),
                                           static_cast<std::int64_t>(second.fold.size()), "records", "records"),
                               true});
  // The pairs hold pointers because a braced list copies its elements, which would otherwise mean
  // whole assignments.
  for (const auto& [name, assignment] : {std::pair{&name1, &first}, std::pair{&name2, &second}})
    if (assignment->folds > kMostMatchedFolds)
      run.diagnostics.push_back({DiagnosticKind::TooManyFolds, *name,
                                 InputDisplayName(*name) + " has " + std::to_string(assignment->folds) +
                                     " folds; folds are matched for at most " + std::to_string(kMostMatchedFolds),
                                 true});
  // CompareFolds is thus reached only with equal lengths and at most kMostMatchedFolds folds on
  // either side.
  if (!RefusalOf(run.diagnostics)) run.comparison = CompareFolds(first, second);
  return run;
}

}  // namespace identity
