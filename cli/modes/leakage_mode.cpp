/*
 * Searches each split on its own for compounds that stand in more than one set, and writes the
 * findings of all splits as one output. A leak does not stop the run: the output is written first,
 * and the leaks then set the exit code and add notes.
 */
#include "cli/modes/leakage_mode.h"

#include "cli/modes/compound_outcomes.h"
#include "cli/modes/compound_reading.h"
#include "core/files/named_files.h"
#include "core/files/text_output.h"
#include "core/render/leakage_formats.h"

namespace identity {

CliModeOutcome RunLeakageMode(const CliModeContext& context) {
  const CliOptions& options = context.options;
  const bool skipUnreadable = options.pairing.skipUnreadable;
  const CompoundReading reading(context);
  const CompoundKeyMaker keyOf = reading.KeyMaker();
  std::vector<NamedLeakage> splits;
  for (const std::string& split : options.splits)
    splits.push_back({split, FindLeakage(*reading.Splits().OpenRecords(split), split, keyOf, skipUnreadable)});
  WriteWholeOutput(
      context.files, options.output,
      LeakageOutput(options.format, std::string(CompoundIdentityName(options.identity)), splits, skipUnreadable));

  CliModeOutcome outcome;
  // This loop runs apart from the next one so that the notes on unreadable records of all splits
  // come before the first note on leaks.
  for (const NamedLeakage& split : splits) AddUnreadableNotes(outcome, split.split, split.leakage.unreadable);
  bool leaks = false;
  for (const NamedLeakage& split : splits) {
    const std::size_t leaked = split.leakage.inSeveralSets.size();
    if (leaked == 0) continue;
    leaks = true;
    outcome.notes.emplace_back(
        InputDisplayName(split.split),
        std::to_string(leaked) + (leaked == 1 ? " compound stands" : " compounds stand") + " in two or more sets");
  }
  // One leaking split is enough to change the exit code for the whole call.
  if (leaks) outcome.exitCode = cli_exit::kCompoundsDiffer;
  return outcome;
}

}  // namespace identity
