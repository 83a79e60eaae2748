/*
 * Searches all the call's splits for leakage in one core run, writes what it found and turns the
 * diagnostics into an exit status.
 */
#include "cli/modes/leakage_mode.h"

#include "core/files/text_output.h"
#include "core/render/leakage_formats.h"
#include "core/runs/leakage_run.h"

namespace identity {

CliModeOutcome RunLeakageMode(const CliModeContext& context) {
  const CliOptions& options = context.options;
  const LeakageRun run = RunLeakage(options.splits, context.runSplits, CompoundSettingsOf(options), ControlOf(context));
  // Written whatever the diagnostics say, so a failing status still comes with output.
  WriteWholeOutput(context.files, options.output,
                   LeakageOutput(options.format, std::string(CompoundIdentityName(options.identity)), run.splits,
                                 options.pairing.skipUnreadable));
  return OutcomeOf(run.diagnostics);
}

}  // namespace identity
