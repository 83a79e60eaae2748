#include "cli/modes/compound_outcomes.h"

#include "cli/options/setting_options.h"
#include "core/files/named_files.h"
#include "core/render/compound_messages.h"

namespace identity {

CliModeOutcome RepeatedOutcome(const std::vector<std::string>& splits, const std::vector<RepeatedCompound>& repeated) {
  CliModeOutcome outcome{cli_exit::kCompoundsDiffer, "", ""};
  for (const auto& [split, message] : RepeatedCompoundsMessages(splits, repeated))
    outcome.notes.emplace_back(InputDisplayName(split), message);
  return outcome;
}

CliModeOutcome UnreadableOutcome(const std::vector<UnreadableRecord>& unreadable) {
  CliModeOutcome outcome{cli_exit::kInOutError, "", ""};
  for (const UnreadableRecord& one : unreadable) outcome.notes.emplace_back(InputDisplayName(one.file), one.message);
  return outcome;
}

void AddUnmatchedNotes(CliModeOutcome& outcome, const std::string& split1, const std::string& split2,
                       const CompoundPairing& paired, bool named) {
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
