#include "cli/modes/differences_mode.h"

#include "core/files/text_output.h"
#include "core/render/record_formats.h"
#include "core/runs/differences_run.h"

namespace identity {

namespace {

// --differences --match=compound: the compounds both splits hold in other sets, in split 1's
// record order, then every compound only one split holds, split 1's first.
CliModeOutcome CompoundDifferences(const CliModeContext& context) {
  const CliOptions& options = context.options;
  const DifferencesRun run = RunCompoundDifferences(options.splits[0], options.splits[1], context.splits,
                                                    CompoundSettingsOf(options), ControlOf(context));
  if (!run.paired) return OutcomeOf(run.diagnostics);
  // Written once the pairing has succeeded, so a failed one leaves a named output file as it was.
  TextOutput output(context.files, options.output);
  output.Write(CompoundDifferencesHeader(options.format));
  for (const DifferingPair& pair : run.paired->differing)
    output.Write(CompoundDifferenceLine(options.format, &pair.first, &pair.second));
  for (const UnmatchedCompound& one : run.paired->onlyInFirst)
    output.Write(CompoundDifferenceLine(options.format, &one.read, nullptr));
  for (const UnmatchedCompound& one : run.paired->onlyInSecond)
    output.Write(CompoundDifferenceLine(options.format, nullptr, &one.read));
  output.Finish();
  return OutcomeOf(run.diagnostics);
}

}  // namespace

CliModeOutcome RunDifferencesMode(const CliModeContext& context) {
  const CliOptions& options = context.options;
  if (options.match == RecordMatch::Compound) return CompoundDifferences(context);
  TextOutput output(context.files, options.output);
  output.Write(DifferencesHeader(options.format));
  std::string line;
  const Diagnostics diagnostics = RunPositionDifferences(
      options.splits[0], options.splits[1], context.splits,
      [&](std::uint64_t position, const SplitRecord& first, const SplitRecord& second) {
        line.clear();
        AppendDifferenceLine(line, options.format, position, first, second);
        output.Write(line);
      },
      ControlOf(context));
  // A named output file is replaced only when both splits were equally long.
  if (!RefusalOf(diagnostics)) output.Finish();
  return OutcomeOf(diagnostics);
}

}  // namespace identity
