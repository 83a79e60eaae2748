/*
 * Lists the compounds that two splits place differently, followed by those found in only one of
 * them. The whole pairing is held in memory and checked first, and the lines are written from it
 * afterwards. Notes on what was left out are added once the output is finished.
 */
#include "cli/modes/compound_differences.h"

#include "cli/modes/compound_outcomes.h"
#include "cli/modes/compound_reading.h"
#include "core/compare/compound_pairing.h"
#include "core/files/text_output.h"
#include "core/render/record_formats.h"

namespace identity {

CliModeOutcome RunCompoundDifferences(const CliModeContext& context) {
  const CliOptions& options = context.options;
  const CompoundReading reading(context);
  const CompoundPairing paired = PairCompoundFiles(options.splits[0], options.splits[1], reading.Splits(),
                                                   reading.KeyMaker(), PairingDetail::Differences, options.pairing);
  // Unreadable records are reported ahead of repeated compounds, so a call with both problems
  // hears only of the unreadable ones.
  if (!paired.unreadable.empty() && !options.pairing.skipUnreadable) return UnreadableOutcome(paired.unreadable);
  if (options.pairing.repeats == RepeatedCompounds::Refuse && !paired.repeated.empty())
    return RepeatedOutcome(options.splits, paired.repeated);

  // Written once the pairing has succeeded, so a failed one leaves a named output file as it was.
  TextOutput output(context.files, options.output);
  output.Write(CompoundDifferencesHeader(options.format));
  // A line takes one record from each split; in the two loops that follow, a null pointer stands
  // for the split that lacks the compound.
  for (const DifferingPair& pair : paired.differing)
    output.Write(CompoundDifferenceLine(options.format, &pair.first, &pair.second));
  for (const UnmatchedCompound& one : paired.onlyInFirst)
    output.Write(CompoundDifferenceLine(options.format, &one.read, nullptr));
  for (const UnmatchedCompound& one : paired.onlyInSecond)
    output.Write(CompoundDifferenceLine(options.format, nullptr, &one.read));
  output.Finish();

  CliModeOutcome outcome;
  AddLeftOutNotes(outcome, options, options.splits, paired.unreadable, paired.leftOut);
  AddUnmatchedNotes(outcome, options.splits[0], options.splits[1], paired, false);
  return outcome;
}

}  // namespace identity
