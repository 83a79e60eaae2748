/*
 * Turns the shortfalls of a compound pairing into outcomes and notes that the modes can return.
 * The outcome makers build a failed result from nothing, while the note adders append to an
 * outcome the caller owns and leave its exit code alone. Notes keep the order in which they are
 * added, so the order of calls is the order in which the user reads them.
 */
#include "cli/modes/compound_outcomes.h"

#include "cli/options/setting_options.h"
#include "core/files/named_files.h"
#include "core/render/compound_messages.h"

namespace identity {

CliModeOutcome RepeatedOutcome(const std::vector<std::string>& splits, const std::vector<RepeatedCompound>& repeated) {
  CliModeOutcome outcome{cli_exit::kCompoundsDiffer, "",
                         "--repeats=first pairs the first record of each such compound, --repeats=drop leaves "
                         "them out"};
  for (const auto& [split, message] : RepeatedCompoundsMessages(splits, repeated))
    outcome.notes.emplace_back(InputDisplayName(split), message);
  return outcome;
}

CliModeOutcome UnreadableOutcome(const std::vector<UnreadableRecord>& unreadable) {
  // File and message stay empty because each record has its own note, which names the file it was
  // read from.
  CliModeOutcome outcome{cli_exit::kInOutError, "", ""};
  for (const UnreadableRecord& one : unreadable)
    outcome.notes.emplace_back(InputDisplayName(one.file), one.message.Text(CliSettingWords));
  return outcome;
}

void AddUnreadableNotes(CliModeOutcome& outcome, const std::string& split,
                        const std::vector<UnreadableRecord>& unreadable) {
  // Without this return, a split with no unreadable records would still get the closing note, with
  // a count of 0.
  if (unreadable.empty()) return;
  for (const UnreadableRecord& one : unreadable)
    outcome.notes.emplace_back(InputDisplayName(one.file), one.message.Text(CliSettingWords));
  outcome.notes.emplace_back(InputDisplayName(split), UnreadableLeftOutMessage(unreadable.size()));
}

void AddLeftOutNotes(CliModeOutcome& outcome, const CliOptions& options, const std::vector<std::string>& splits,
                     const std::vector<UnreadableRecord>& unreadable, std::span<const std::uint64_t> leftOut) {
  for (std::size_t split = 0; split < splits.size(); ++split) {
    std::vector<UnreadableRecord> here;
    // Record split numbers start at 1 and the loop index at 0, so a record numbered 2 belongs to
    // splits[1].
    for (const UnreadableRecord& one : unreadable)
      if (static_cast<std::size_t>(one.split) == split + 1) here.push_back(one);
    AddUnreadableNotes(outcome, splits[split], here);
    // The span is indexed only when repeats are not refused; it must then hold an entry for each
    // split.
    if (options.pairing.repeats != RepeatedCompounds::Refuse && leftOut[split] != 0)
      outcome.notes.emplace_back(
          InputDisplayName(splits[split]),
          RepeatsLeftOutMessage(leftOut[split], options.pairing.repeats, options.mode == CliMode::Pairwise));
  }
}

void AddUnmatchedNotes(CliModeOutcome& outcome, const std::string& split1, const std::string& split2,
                       const CompoundPairing& paired, bool named) {
  // Each note is about the split that holds the unmatched compounds and names the other split as
  // the one that lacks them.
  if (!paired.onlyInFirst.empty())
    outcome.notes.emplace_back(InputDisplayName(split1), UnmatchedMessage(paired.onlyInFirst, split2, named));
  if (!paired.onlyInSecond.empty())
    outcome.notes.emplace_back(InputDisplayName(split2), UnmatchedMessage(paired.onlyInSecond, split1, named));
}

std::string NothingPairedText(const CliOptions& options, const std::string& split1, const std::string& split2,
                              const std::string& consequence) {
  return NothingPairedMessage(split1, split2, consequence, options.identity, true).Text(CliSettingWords);
}

}  // namespace identity
