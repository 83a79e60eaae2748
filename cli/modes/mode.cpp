/*
 * Connects the core's runs to the command line. Before a run, a mode takes its counters, cache and
 * compound settings from here; after it, the diagnostics come back as one exit status, a note for
 * each and at most one closing message. Each diagnostic is mapped to a status on its own, and
 * OutcomeOf then picks among them.
 */
#include "cli/modes/mode.h"

#include <algorithm>

#include "cli/options/setting_options.h"
#include "core/files/named_files.h"

namespace identity {

namespace {

// The exit status of a diagnostic of this kind, when it refuses the run or is a finding that fails it.
int ExitCodeOf(const Diagnostic& diagnostic) {
  switch (diagnostic.kind) {
    case DiagnosticKind::RepeatedCompound:
    case DiagnosticKind::CompoundsDiffer:
    case DiagnosticKind::CompoundsInSeveralSets:
      return cli_exit::kCompoundsDiffer;
    case DiagnosticKind::SizesDiffer:
      return cli_exit::kSizesDiffer;
    case DiagnosticKind::NothingPairs:
    case DiagnosticKind::UnreadableCompound:
      // These kinds can be a refusal or a mere note, so the flag decides: an unreadable compound
      // that does not refuse the run leaves the status at success.
      return diagnostic.refuses ? cli_exit::kInOutError : cli_exit::kSuccess;
    case DiagnosticKind::NotATable:
    case DiagnosticKind::MissingColumn:
    case DiagnosticKind::TooManyFolds:
      return cli_exit::kWrongCall;
    case DiagnosticKind::LeftOut:
    case DiagnosticKind::Unmatched:
    case DiagnosticKind::ValuesDisagree:  // fails a call with --fail-on-conflict only
      break;
  }
  return cli_exit::kSuccess;
}

}  // namespace

RunControl ControlOf(const CliModeContext& context) {
  RunControl control;
  // The control holds pointers into the context's counters, which must therefore outlive the run.
  control.watch.keyed = &context.progress.molecules;
  control.recordsRead = &context.progress.records;
  control.cache = context.cache;
  return control;
}

CompoundSettings CompoundSettingsOf(const CliOptions& options) {
  return {options.identity, options.maxAtoms, options.pairing};
}

CliModeOutcome OutcomeOf(const Diagnostics& diagnostics) {
  CliModeOutcome outcome;
  for (const Diagnostic& diagnostic : diagnostics) {
    const int exitCode = ExitCodeOf(diagnostic);
    // The first failing status stays: LeftOut, SizesDiffer, RepeatedCompound in that order end as
    // kSizesDiffer, though all three become notes.
    if (exitCode != cli_exit::kSuccess && outcome.exitCode == cli_exit::kSuccess) outcome.exitCode = exitCode;
    outcome.notes.emplace_back(diagnostic.file.empty() ? "" : InputDisplayName(diagnostic.file),
                               diagnostic.message.Text(CliSettingWords));
  }
  // One match is enough, so the advice is given once however many compounds repeat.
  const auto repeated = std::ranges::find_if(
      diagnostics, [](const Diagnostic& one) { return one.kind == DiagnosticKind::RepeatedCompound; });
  if (repeated != diagnostics.end())
    outcome.message = "--repeats=first pairs the first record of each such compound, --repeats=drop leaves them out";
  return outcome;
}

CliModeOutcome WrongCallAbout(const std::string& split, const std::string& message) {
  return {cli_exit::kWrongCall, InputDisplayName(split), message + "\nTry 'identity-cli --help' for more information."};
}

}  // namespace identity
