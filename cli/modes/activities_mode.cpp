#include "cli/modes/activities_mode.h"

#include <algorithm>
#include <optional>

#include "cli/options/setting_options.h"
#include "core/files/text_output.h"
#include "core/render/activity_formats.h"
#include "core/render/svg_activity_plot.h"
#include "core/runs/activities_run.h"

namespace identity {

CliModeOutcome RunActivitiesMode(const CliModeContext& context) {
  const CliOptions& options = context.options;
  const bool duplicates = options.activities.duplicates;
  // The duplicates read a split twice, which standard input cannot be; asked of the first table
  // before a split in another form is refused.
  for (const std::string& split : options.splits) {
    if (!duplicates || context.splits.FormOf(split) != SplitForm::Table) break;
    if (split == "-")
      return WrongCallAbout(split, "--duplicates reads a split twice; give it as a file, not on standard input");
  }
  const ActivitiesRun run = RunActivities(options.splits, context.runSplits,
                                          {options.activities, CompoundSettingsOf(options)}, ControlOf(context));
  const auto refusal = std::ranges::find_if(run.diagnostics, [](const Diagnostic& one) { return one.refuses; });
  if (refusal != run.diagnostics.end()) {
    const std::string message = refusal->message.Text(CliSettingWords);
    return WrongCallAbout(refusal->file,
                          refusal->kind == DiagnosticKind::NotATable
                              ? "--activities reads tables (.csv, .tsv, or --split-format=table) and folders of per-set "
                                "tables; " +
                                    message
                              : message);
  }
  const std::optional<DuplicateTerms> terms =
      duplicates ? std::optional(DuplicateTerms{std::string(CompoundIdentityName(options.identity)),
                                                options.activities.tolerance})
                 : std::nullopt;
  WriteWholeOutput(context.files, options.output, ActivityOutput(options.format, run.splits, terms));
  if (options.plot) WriteWholeOutput(context.files, *options.plot, ActivityPlotSvg(run.splits));

  CliModeOutcome outcome = OutcomeOf(run.diagnostics);
  const bool disagree = std::ranges::any_of(
      run.diagnostics, [](const Diagnostic& one) { return one.kind == DiagnosticKind::ValuesDisagree; });
  if (options.failOnConflict && disagree) outcome.exitCode = cli_exit::kCompoundsDiffer;
  return outcome;
}

}  // namespace identity
