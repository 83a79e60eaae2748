/*
 * Parses the arguments with CLI11 and returns either CliOptions or a CliEarlyEnd with an exit code
 * and text. ParseCliOptions binds the options to variables, parses, answers --help and --version,
 * and only then turns the remaining flags and texts into options. ProblemWith judges the result,
 * so it has to run after the mode and the plot are set. WrongCall shapes the refusals of both.
 */
#include "cli_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <map>

#include "cli_exit_codes.h"
#include "cli_help.h"
#include "overwritten_split.h"

namespace identity {

namespace {

CliEarlyEnd WrongCall(const std::string& message) {
  return {cli_exit::kWrongCall, "",
          "identity-cli: " + message + "\nTry 'identity-cli --help' for more information.\n"};
}

// The checks that CLI11 does not make: how many splits, which names can stand for what, and that
// no output is a split.
std::optional<std::string> ProblemWith(const CliOptions& options) {
  const auto& splits = options.splits;
  if (options.mode == CliMode::Pairwise) {
    if (splits.size() < 2) return "--pairwise needs at least two splits";
  } else if (splits.size() < 2) {
    return splits.empty() ? "missing splits: SPLIT1 and SPLIT2 are needed" : "missing split: SPLIT2 is needed";
  } else if (splits.size() > 2) {
    return "too many splits: two are compared (--pairwise takes more)";
  }
  // Standard input gives its bytes only once, so "- -" is refused while "- other" passes.
  if (std::count(splits.begin(), splits.end(), "-") > 1) return "only one split can be read from standard input";
  const bool emptyName = std::ranges::any_of(splits, [](const std::string& name) { return name.empty(); }) ||
                         options.output.empty() || (options.plot && options.plot->empty());
  if (emptyName) return "a file name is empty";
  return OutputOverwritingASplit(options);
}

}  // namespace

std::variant<CliOptions, CliEarlyEnd> ParseCliOptions(const std::vector<std::string>& args) {
  CliOptions options;
  bool help = false;
  bool version = false;
  bool table = false, differences = false, checkCompounds = false, pairwise = false;
  std::string plot;

  CLI::App app{"", "identity-cli"};
  app.set_help_flag();  // ours, so that --help prints the GNU text and wins over everything else
  app.add_flag("-h,--help", help);
  app.add_flag("--version", version);
  app.add_option("SPLIT", options.splits);
  app.add_option("-o,--output", options.output)->type_name("FILE");
  std::string format = "text";
  // These keys and the names in IsMember must stay the same: at() below throws for a name that
  // passes the check but is missing here.
  const std::map<std::string, OutputFormat> formats{
      {"text", OutputFormat::Text}, {"json", OutputFormat::Json}, {"csv", OutputFormat::Csv}};
  app.add_option("--format", format)->type_name("FORMAT")->check(CLI::IsMember({"text", "json", "csv"}));
  auto* plotOption = app.add_option("--plot", plot)->type_name("FILE");
  auto* tableFlag = app.add_flag("--table", table);
  auto* differencesFlag = app.add_flag("--differences", differences);
  auto* checkFlag = app.add_flag("--check-compounds", checkCompounds);
  auto* pairwiseFlag = app.add_flag("--pairwise", pairwise);
  const std::vector<CLI::Option*> modes{tableFlag, differencesFlag, checkFlag, pairwiseFlag};
  // At most one mode flag is left set after a parse without errors, so the order of the mode
  // assignments below has no effect.
  for (CLI::Option* mode : modes)
    for (CLI::Option* other : modes)
      if (other != mode) mode->excludes(other);
  differencesFlag->excludes(plotOption);
  checkFlag->excludes(plotOption);

  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    // An error elsewhere in the call is dropped once help is set; --version has no such
    // precedence.
    if (!help) return WrongCall(error.what());
  }
  if (help) return CliEarlyEnd{cli_exit::kSuccess, std::string(kCliHelp), ""};
  if (version) return CliEarlyEnd{cli_exit::kSuccess, std::string(kCliVersion), ""};

  options.format = formats.at(format);
  if (table) options.mode = CliMode::Table;
  if (differences) options.mode = CliMode::Differences;
  if (checkCompounds) options.mode = CliMode::CheckCompounds;
  if (pairwise) options.mode = CliMode::Pairwise;
  // The count tells an empty plot name, which ProblemWith refuses, from no --plot at all.
  if (plotOption->count() > 0) options.plot = plot;
  if (const auto problem = ProblemWith(options)) return WrongCall(*problem);
  return options;
}

}  // namespace identity
