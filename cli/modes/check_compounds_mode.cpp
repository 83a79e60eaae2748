/*
 * Compares the compounds of the call's first two splits through a core run and turns the run's
 * diagnostics into an exit status and notes.
 */
#include "cli/modes/check_compounds_mode.h"

#include "core/files/text_output.h"
#include "core/render/record_formats.h"
#include "core/runs/compound_check_run.h"

namespace identity {

CliModeOutcome RunCheckCompoundsMode(const CliModeContext& context) {
  const CliOptions& options = context.options;
  const CompoundCheckRun run = RunCompoundCheck(options.splits[0], options.splits[1], context.splits,
                                                CompoundSettingsOf(options), ControlOf(context));
  // A run that yields no check writes nothing.
  if (run.check) WriteWholeOutput(context.files, options.output, CompoundCheckOutput(options.format, *run.check));
  return OutcomeOf(run.diagnostics);
}

}  // namespace identity
