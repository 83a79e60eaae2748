#include "compound_comparison.h"

#include "agreement_measures.h"
#include "agreement_statistics.h"
#include "cli_diagnostics.h"
#include "comparison_mode.h"
#include "compound_keys.h"
#include "compound_pairing.h"

namespace identity {

namespace {

constexpr std::size_t kCompoundsNamed = 10;

std::string CompoundCount(std::uint64_t count) {
  return std::to_string(count) + (count == 1 ? " compound" : " compounds");
}

// "3 compounds are not in b.csv: CCO (record 4), ..." with the first few named.
std::string UnmatchedMessage(const std::vector<UnmatchedCompound>& unmatched, const std::string& otherSplit) {
  std::string message = CompoundCount(unmatched.size()) + (unmatched.size() == 1 ? " is" : " are") + " not in " +
                        InputDisplayName(otherSplit) + ":";
  for (std::size_t i = 0; i < unmatched.size() && i < kCompoundsNamed; ++i)
    message += (i == 0 ? " " : ", ") + unmatched[i].compound + " (record " + std::to_string(unmatched[i].record) + ")";
  if (unmatched.size() > kCompoundsNamed) message += ", ...";
  return message;
}

CliModeOutcome RepeatedOutcome(const CliOptions& options, const std::vector<RepeatedCompound>& repeated) {
  std::string message = CompoundCount(repeated.size()) + (repeated.size() == 1 ? " stands" : " stand") +
                        std::string(" again in one split and cannot be paired:");
  for (std::size_t i = 0; i < repeated.size() && i < kCompoundsNamed; ++i) {
    const RepeatedCompound& again = repeated[i];
    message += "\n  " + InputDisplayName(options.splits[again.split - 1]) + ": record " + std::to_string(again.record) +
               " repeats record " + std::to_string(again.firstRecord) + ": " + again.compound;
  }
  if (repeated.size() > kCompoundsNamed) message += "\n  ...";
  return {cli_exit::kCompoundsDiffer, InputDisplayName(options.splits[repeated.front().split - 1]), message};
}

}  // namespace

CliModeOutcome RunCompoundComparison(const CliModeContext& context) {
  const CliOptions& options = context.options;
  const CompoundKeying keying(context.splits, options.identity, &context.progress.molecules);
  const CompoundPairing paired =
      PairCompoundFiles(options.splits[0], options.splits[1], keying.Splits(), keying.KeyMaker());
  if (!paired.repeated.empty()) return RepeatedOutcome(options, paired.repeated);

  const CompoundMatch match{std::string(CompoundIdentityName(options.identity)), paired.onlyInFirst.size(),
                            paired.onlyInSecond.size()};
  WriteComparison(context, {options.splits[0], options.splits[1], ComputeReportFigures(paired.tally),
                            MakeContingencyTable(paired.tally), match});
  CliModeOutcome outcome;
  if (!paired.onlyInFirst.empty())
    outcome.notes.emplace_back(InputDisplayName(options.splits[0]),
                               UnmatchedMessage(paired.onlyInFirst, options.splits[1]));
  if (!paired.onlyInSecond.empty())
    outcome.notes.emplace_back(InputDisplayName(options.splits[1]),
                               UnmatchedMessage(paired.onlyInSecond, options.splits[0]));
  return outcome;
}

}  // namespace identity
