/*
 * Reads the splits one after another into memory, tallies every pair, and writes the results in
 * the chosen format and, when asked for, as a plot. Each length is checked right after its split
 * is read, so a mismatch ends the run before any tally or output.
 */
#include "cli_mode.h"
#include "compare_split_files.h"
#include "pairwise_formats.h"
#include "pairwise_tallies.h"
#include "plots.h"
#include "split_marker_reader.h"
#include "stored_markers.h"
#include "text_output.h"

namespace identity {

CliModeOutcome RunPairwiseMode(const CliModeContext& context) {
  const CliOptions& options = context.options;
  // Each split is read once, its markers kept at one byte per record; then every pair is tallied.
  std::vector<StoredMarkers> splits(options.splits.size());
  for (std::size_t i = 0; i < splits.size(); ++i) {
    const auto source = OpenSplit(options.splits[i], context.files);
    SplitMarkerReader reader(*source);
    // An empty batch marks the end of the split.
    for (auto markers = reader.NextMarkers(); !markers.empty(); markers = reader.NextMarkers()) {
      splits[i].Append(markers);
      // The count orders no other data between threads, so relaxed is enough.
      context.progress.records.fetch_add(markers.size(), std::memory_order_relaxed);
    }
    // The first split is compared with itself and passes; later ones are measured against it, and
    // the first that differs is reported.
    if (splits[i].Size() != splits[0].Size())
      return SizesDifferOutcome(options.splits[i], splits[0].Size(), splits[i].Size());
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
