#include "pairwise_mode.h"

#include "pairwise_formats.h"
#include "pairwise_tallies.h"
#include "plots.h"
#include "named_split.h"
#include "text_output.h"

namespace identity {

CliModeOutcome RunPairwiseMode(const CliModeContext& context) {
  const CliOptions& options = context.options;
  // Each split is read once, its markers kept at one byte per record; then every pair is tallied.
  std::vector<StoredMarkers> splits;
  for (const std::string& name : options.splits) {
    splits.push_back(StoreSplit(name, context.files, &context.progress.records));
    if (splits.back().Size() != splits.front().Size())
      return SizesDifferOutcome(name, splits.front().Size(), splits.back().Size());
  }

  const PairwiseResults results = MakePairwiseResults(options.splits, TallyEveryPair(splits));
  switch (options.format) {
    case OutputFormat::Text:
      WriteWholeOutput(context.files, options.output, PairwiseText(results));
      break;
    case OutputFormat::Json:
      WriteWholeOutput(context.files, options.output, PairwiseJson(results));
      break;
    case OutputFormat::Csv:
      WriteWholeOutput(context.files, options.output, PairwiseCsv(results));
      break;
  }
  if (options.plot) WriteWholeOutput(context.files, *options.plot, PairwisePlotSvg(results));
  return {};
}

}  // namespace identity
