/*
 * Measures how near held-out compounds are to training compounds, writes the results and an
 * optional plot, then applies --max-similarity. The limit is not among the run's settings: it is
 * checked here on the finished results, after the output is written. Reaching it therefore adds
 * notes and changes the exit status, but leaves the written results as they are.
 */
#include "cli/modes/similarity_mode.h"

#include <array>
#include <optional>

#include "core/files/named_files.h"
#include "core/files/text_output.h"
#include "core/render/counted_text.h"
#include "core/render/similarity_formats.h"
#include "core/render/svg_similarity_plot.h"
#include "core/runs/similarity_run.h"
#include "core/sets/set_category.h"

namespace identity {

namespace {

// The note on a split whose held-out compounds reach --max-similarity, by set; none when none does.
std::optional<std::string> TooNearNote(const SplitNeighbours& split, double limit) {
  // The braces zero every count; the index is the set's category, which CategoryAt turns back into
  // a label below.
  std::array<std::uint64_t, kCategoryCount> bySet{};
  std::uint64_t total = 0;
  for (const HeldOutNeighbour& one : split.heldOut) {
    if (!AtOrAbove(one.neighbour, limit)) continue;
    ++bySet[IndexOf(one.set)];
    ++total;
  }
  if (total == 0) return std::nullopt;
  // Sets without a count are left out, and a comma precedes every entry but the first: counts of
  // 3, 0 and 2 give two entries, not three.
  std::string sets;
  for (std::size_t set = 0; set < bySet.size(); ++set)
    if (bySet[set] != 0)
      sets += (sets.empty() ? "" : ", ") + std::to_string(bySet[set]) + " " + LabelOf(CategoryAt(set));
  return CountedText(total, "held-out compound has", "held-out compounds have") +
         " a training compound of similarity " + ThresholdText(limit) + " or more (--max-similarity): " + sets;
}

}  // namespace

CliModeOutcome RunSimilarityMode(const CliModeContext& context) {
  const CliOptions& options = context.options;
  const SimilarityOptions& asked = options.similarity;
  const SimilaritySettings settings{asked.fingerprint, asked.thresholds, asked.top, options.maxAtoms,
                                    options.pairing.skipUnreadable};
  const SimilarityRun run = RunSimilarity(options.splits, context.runSplits, settings, ControlOf(context));
  const SimilarityResults& results = run.results;
  WriteWholeOutput(context.files, options.output,
                   SimilarityOutput(options.format, results, asked.perCompound, settings.skipUnreadable));
  if (options.plot) WriteWholeOutput(context.files, *options.plot, SimilarityPlotSvg(results));

  CliModeOutcome outcome = OutcomeOf(run.diagnostics);
  if (!asked.maxSimilarity) return outcome;
  for (const SplitNeighbours& split : results.found.splits) {
    if (auto note = TooNearNote(split, *asked.maxSimilarity)) {
      outcome.notes.emplace_back(InputDisplayName(split.split), std::move(*note));
      // Replaces any status the diagnostics gave, unlike OutcomeOf, which keeps the first failing
      // one.
      outcome.exitCode = cli_exit::kCompoundsDiffer;
    }
  }
  return outcome;
}

}  // namespace identity
