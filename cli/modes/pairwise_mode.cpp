#include "cli/modes/pairwise_mode.h"

#include "core/files/text_output.h"
#include "core/read/reads_in_pairs.h"
#include "core/render/pairwise_formats.h"
#include "core/render/plots.h"
#include "core/runs/pairwise_run.h"

namespace identity {

CliModeOutcome RunPairwiseMode(const CliModeContext& context) {
  const CliOptions& options = context.options;
  if (options.match == RecordMatch::Compound) {
    const PairwiseRun run =
        RunCompoundPairwise(options.splits, context.splits, CompoundSettingsOf(options), ControlOf(context));
    if (run.results) WritePairwise(context, *run.results);
    return OutcomeOf(run.diagnostics);
  }
  // Each split is read once, two at a time, its markers kept at one byte per record; then every
  // pair is tallied. A file of JSON index lists named without :K stands for all its splits, which
  // are counted here: one file alone may hold the two or more needed.
  ReadsInPairs<std::vector<NamedMarkers>> reads(options.splits.size(), [&](std::size_t i) {
    return context.splits.StoreEvery(options.splits[i], &context.progress.records);
  });
  std::vector<std::string> names;
  std::vector<StoredMarkers> splits;
  for (std::size_t i = 0; i < options.splits.size(); ++i) {
    for (NamedMarkers& split : reads.Take(i)) {
      names.push_back(std::move(split.name));
      splits.push_back(std::move(split.markers));
      // Said as soon as it is read: the splits after it may not be read at all.
      if (splits.back().Size() != splits.front().Size())
        return OutcomeOf(RunPositionPairwise(names, splits, &context.splits).diagnostics);
    }
  }
  if (splits.size() < 2)  // a JSON file named alone that holds one split
    return WrongCallAbout(options.splits.front(), std::string(kPairwiseNeedsTwo) + ", and this file holds one");

  const PairwiseRun run = RunPositionPairwise(names, splits);
  if (run.results) WritePairwise(context, *run.results);
  return OutcomeOf(run.diagnostics);
}

void WritePairwise(const CliModeContext& context, const PairwiseResults& results) {
  const CliOptions& options = context.options;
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
}

}  // namespace identity
