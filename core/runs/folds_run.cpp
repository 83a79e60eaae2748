#include "core/runs/folds_run.h"

#include "core/files/named_files.h"
#include "core/runs/comparison_run.h"

namespace identity {

FoldsRun RunFoldComparison(const std::string& name1, const std::string& name2, const FoldAssignment& first,
                           const FoldAssignment& second) {
  FoldsRun run;
  if (first.fold.size() != second.fold.size())
    run.diagnostics.push_back(SizesDifferDiagnostic(name1, name2, first.fold.size(), second.fold.size(), nullptr));
  for (const auto& [name, assignment] : {std::pair{&name1, &first}, std::pair{&name2, &second}})
    if (assignment->folds > kMostMatchedFolds)
      run.diagnostics.push_back({DiagnosticKind::TooManyFolds, *name,
                                 InputDisplayName(*name) + " has " + std::to_string(assignment->folds) +
                                     " folds; folds are matched for at most " + std::to_string(kMostMatchedFolds),
                                 true});
  if (!RefusalOf(run.diagnostics)) run.comparison = CompareFolds(first, second);
  return run;
}

}  // namespace identity
