#include "identity_cli.h"

#include <new>
#include <variant>

#include "cli_diagnostics.h"
#include "cli_files.h"
#include "check_compounds_mode.h"
#include "comparison_mode.h"
#include "leakage_mode.h"
#include "differences_mode.h"
#include "pairwise_mode.h"
#include "scan_kernel_set.h"
#include "cli_options.h"
#include "error_display.h"
#include "file_format_error.h"
#include "three_name_form.h"

namespace identity {

namespace {

CliModeOutcome RunMode(const CliModeContext& context) {
  switch (context.options.mode) {
    case CliMode::Report:
    case CliMode::Table:
      return RunComparisonMode(context);
    case CliMode::Differences:
      return RunDifferencesMode(context);
    case CliMode::CheckCompounds:
      return RunCheckCompoundsMode(context);
    case CliMode::Leakage:
      return RunLeakageMode(context);
    case CliMode::Pairwise:
      break;
  }
  return RunPairwiseMode(context);
}

}  // namespace

int RunIdentityCli(const std::vector<std::string>& args, const CliEnvironment& environment) {
  try {
    scan::ChosenKernelSet();  // a scanner path that cannot be had is said before anything is read
  } catch (const scan::UnsupportedScanner& error) {
    environment.err << "identity-cli: " << error.what() << '\n';
    return cli_exit::kWrongCall;
  }
  if (IsThreeNameForm(args)) return RunThreeNameForm(args, environment.out, environment.err, environment.files);

  const auto parsed = ParseCliOptions(args);
  if (const auto* end = std::get_if<CliEarlyEnd>(&parsed)) {
    environment.out << end->out;
    environment.err << end->err;
    return end->exitCode;
  }
  const CliOptions& options = std::get<CliOptions>(parsed);

  ProgressCounters progress;
  for (const std::string& split : options.splits) progress.ExpectInput(RegularFileSize(split));
  const CliFiles files(environment.files, environment.in, environment.out, progress);
  const SplitForms splits(files, options.reading);
  CliDiagnostics diagnostics(environment.err);
  try {
    CliModeOutcome outcome;
    {
      const ProgressLine line(environment.err, environment.progress, progress);
      outcome = RunMode({options, files, splits, progress});
    }  // the progress line is gone before anything else is said
    for (const auto& [file, note] : outcome.notes) diagnostics.AboutFile(file, note);
    if (!outcome.message.empty()) diagnostics.AboutFile(outcome.file, outcome.message);
    return outcome.exitCode;
  } catch (const NamedInOutError& error) {
    diagnostics.AboutFile(error.DisplayName(), ErrorDisplayText(error.what()));
  } catch (const EInOutError& error) {
    diagnostics.Plain(ErrorDisplayText(error.what()));
  } catch (const FileFormatError& error) {
    diagnostics.AboutFile(InputDisplayName(error.File()), error.what());
  } catch (const std::bad_alloc&) {
    diagnostics.Plain("Out of memory.");
  }
  return cli_exit::kInOutError;
}

}  // namespace identity
