#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cli/options/exit_codes.h"
#include "cli/options/options.h"
#include "cli/progress/progress_counters.h"
#include "core/files/named_files.h"
#include "core/forms/split_forms.h"
#include "core/molecules/key_cache.h"
#include "core/runs/diagnostic.h"
#include "core/runs/keyed_splits.h"
#include "core/runs/run_splits.h"
#include "core/runs/run_control.h"

namespace identity {

// What a mode works with: the call, its files (with "-" for standard input and output), its splits
// opened by their forms, and the counters of the progress line.
struct CliModeContext {
  const CliOptions& options;
  const NamedFiles& files;
  const SplitForms& splits;
  const RunSplits& runSplits;  // the same, index splits given their compounds by --compounds
  ProgressCounters& progress;
  KeyCache* cache = nullptr;  // with --cache
};

// How a mode ended, when no I/O error ended it first; the diagnostic is shown once the progress
// line is gone.
struct CliModeOutcome {
  int exitCode = cli_exit::kSuccess;
  std::string file;     // the file the diagnostic is about, as messages name it; empty for none
  std::string message;  // empty when there is nothing to say
  // Diagnostics said before the message, each a file (empty for none) and a message.
  std::vector<std::pair<std::string, std::string>> notes = {};
};

// The control of a run of the call: its progress line's counters and its key cache.
RunControl ControlOf(const CliModeContext& context);

// The call's settings of a run by compound.
CompoundSettings CompoundSettingsOf(const CliOptions& options);

// What the command line does with a run's diagnostics: each said in turn, and after a repeated
// compound the --repeats that pair it. The exit status is that of the first kind met that fails a call.
CliModeOutcome OutcomeOf(const Diagnostics& diagnostics);

// A wrong call (exit 2) that only reading a split shows, about that split.
CliModeOutcome WrongCallAbout(const std::string& split, const std::string& message);

}  // namespace identity
