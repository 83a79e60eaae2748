#include "cli/identity_cli.h"

#include <stdexcept>
#include <variant>

#include "cli/modes/activities_mode.h"
#include "cli/modes/check_compounds_mode.h"
#include "cli/modes/comparison_mode.h"
#include "cli/modes/differences_mode.h"
#include "cli/modes/leakage_mode.h"
#include "cli/modes/pairwise_mode.h"
#include "cli/modes/similarity_mode.h"
#include "cli/modes/split_form_check.h"
#include "cli/modes/three_name_form.h"
#include "cli/options/diagnostics.h"
#include "cli/options/options.h"
#include "cli/options/reading_words.h"
#include "cli/options/setting_options.h"
#include "cli/standard_streams.h"
#include "core/files/error_display.h"
#include "core/files/file_error_text.h"
#include "core/files/file_format_error.h"
#include "core/files/named_files.h"
#include "core/files/text_output.h"
#include "core/runs/run_key_cache.h"
#include "core/start_up/chosen_kernels.h"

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
    case CliMode::Similarity:
      return RunSimilarityMode(context);
    case CliMode::Activities:
      return RunActivitiesMode(context);
    case CliMode::Pairwise:
      break;
  }
  return RunPairwiseMode(context);
}

int RunOptionForm(const std::vector<std::string>& args, const CliEnvironment& environment) {
  const auto parsed = ParseCliOptions(args);
  ProgressCounters progress;
  const StandardStreamFiles streams(environment.files, environment.in, environment.out);
  const NamedFiles files(streams, &progress.bytesRead);
  CliDiagnostics diagnostics(environment.err);
  // What reading the splits brought to say, before how the run ended: the files a folder passed
  // over may be why it failed.
  ReadNotes notes;
  const auto sayReadNotes = [&] {
    if (const auto* options = std::get_if<CliOptions>(&parsed))
      for (const ReadNote& note : NotesToSay(notes, *options))
        diagnostics.AboutFile(InputDisplayName(note.subject), NoteText(note));
  };
  try {
    if (const auto* end = std::get_if<CliEarlyEnd>(&parsed)) {
      environment.err << end->err;
      if (!end->out.empty()) WriteWholeOutput(files, "-", end->out);  // the help fails like any output
      return end->exitCode;
    }
    const CliOptions& options = std::get<CliOptions>(parsed);
    if (options.mode == CliMode::Similarity) progress.moleculeWork = "fingerprinted";
    for (const std::string& split : options.splits) progress.ExpectInput(RegularFileSize(split));
    const SplitForms splits(files, options.reading, &notes);
    // The answer is written by then: a cache that failed is said, and the answer kept.
    const auto cacheFailed = [](CliModeOutcome& done, const KeyCacheError& error) {
      done.notes.emplace_back(error.File(), error.Message().Text(CliSettingWords));
    };
    CliModeOutcome outcome = [&] {
      // Telling the splits' forms reads their first bytes, which may wait on a pipe: the line shows
      // it, and is gone before anything else is said.
      const ProgressLine line(environment.err, environment.progress, progress);
      if (auto mismatch = SplitFormMismatch(options, splits)) return std::move(*mismatch);
      const RunSplits runSplits(splits, options.compounds);
      return WithKeyCache(
          environment.privateFiles, options.cache, options.cacheLimit,
          [&](KeyCache* cache) {
            return RunMode({options, files, splits, runSplits, progress, cache});
          },
          cacheFailed);
    }();
    sayReadNotes();
    const auto say = [&](const std::string& file, const std::string& message) {
      if (file.empty()) {
        diagnostics.Plain(message);
      } else {
        diagnostics.AboutFile(file, message);
      }
    };
    for (const auto& [file, note] : outcome.notes) say(file, note);
    if (!outcome.message.empty()) say(outcome.file, outcome.message);
    return outcome.exitCode;
  } catch (const NamedInOutError& error) {
    sayReadNotes();
    diagnostics.AboutFile(error.DisplayName(), FileErrorText(error));
  } catch (const FileFormatError& error) {
    sayReadNotes();
    diagnostics.AboutFile(InputDisplayName(error.File()), FormatErrorText(error));
  } catch (const KeyCacheError& error) {
    sayReadNotes();
    diagnostics.AboutFile(InputDisplayName(error.File()), error.Message().Text(CliSettingWords));
  }
  return cli_exit::kInOutError;
}

}  // namespace

int RunIdentityCli(const std::vector<std::string>& args, const CliEnvironment& environment) {
  try {
    // A kernel set that cannot be had, or a thread limit that is no count, is said before anything is read.
    ChooseKernels();
  } catch (const std::runtime_error& error) {  // UnsupportedInstructionSet, InvalidThreadLimit
    environment.err << "identity-cli: " << error.what() << '\n';
    return cli_exit::kWrongCall;
  }
  const bool threeNames = IsThreeNameForm(args);
  try {
    return threeNames ? RunThreeNameForm(args, environment.out, environment.err, environment.files)
                      : RunOptionForm(args, environment);
  } catch (...) {
    // Whatever else ends a call ends it with a message, as an error under the window's click does.
    const std::string text = ErrorDisplayText(CurrentErrorMessage());
    if (threeNames) {
      environment.err << text << '\n';
    } else {
      CliDiagnostics(environment.err).Plain(text);
    }
  }
  return cli_exit::kInOutError;
}

}  // namespace identity
