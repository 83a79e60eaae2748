/*
 * Builds the failed outcomes that several modes share, so that a wrong call or a difference in
 * length is worded alike wherever it is found.
 */
#include "cli/modes/mode.h"

#include "core/files/named_files.h"
#include "core/report/identity_run.h"

namespace identity {

CliModeOutcome WrongCallAbout(const std::string& split, const std::string& message) {
  return {cli_exit::kWrongCall, InputDisplayName(split), message + "\nTry 'identity-cli --help' for more information."};
}

CliModeOutcome SizesDifferOutcome(const std::string& secondName, std::uint64_t firstCount, std::uint64_t secondCount) {
  return {cli_exit::kSizesDiffer, InputDisplayName(secondName),
          SizeMessage(static_cast<std::int64_t>(firstCount), static_cast<std::int64_t>(secondCount))};
}

}  // namespace identity
