/*
 * Turns the arguments of a call into a CliOptions, or into a CliEarlyEnd with the exit code and
 * text to print. ParseCliOptions lets CLI11 split the arguments, then reads each setting through
 * GivenSettings. The run, the matching and the compound identity are settled first, because the
 * check for misplaced settings is made against them; the remaining values are converted after it.
 * ProblemWith comes last, as it weighs the finished options against each other and asks the file
 * system about the outputs. The first problem found ends the parsing, so a call gets one
 * diagnostic at a time.
 */
#include "cli/options/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <ranges>

#include "cli/options/activity_options.h"
#include "cli/options/checked_option.h"
#include "cli/options/exit_codes.h"
#include "cli/options/given_settings.h"
#include "cli/options/help.h"
#include "cli/options/misplaced_settings.h"
#include "cli/options/overwritten_input.h"
#include "cli/options/setting_options.h"
#include "core/molecules/molecule_module.h"

namespace identity {

const std::string_view kPairwiseNeedsTwo = "--pairwise needs at least two splits";

namespace {

CliEarlyEnd WrongCall(const std::string& message) {
  return {cli_exit::kWrongCall, "", "identity-cli: " + message + "\nTry 'identity-cli --help' for more information.\n"};
}

// An argument that names a file or looks like a file's name (-x.txt, -data/split): taken for an
// unknown option, it is most likely a split whose name begins with a dash.
bool LooksLikeADashedSplit(const std::string& arg) {
  // A lone "-" is standard input and no dashed name, hence the least length of two.
  if (arg.size() < 2 || !arg.starts_with('-')) return false;
  // Taking an error_code keeps exists from throwing; a name that cannot be looked up counts as
  // absent.
  std::error_code unknown;
  if (std::filesystem::exists(arg, unknown)) return true;
  // For files that are not there, the look of the name decides: -x.txt and -data/split pass, -q
  // does not. A name with two dashes is more likely a mistyped option, so it needs an existing
  // file.
  return !arg.starts_with("--") && arg.find_first_of("./") != std::string::npos;
}

// How to give such a split, after CLI11's word that an argument was not expected.
std::string DashedSplitHint(const CLI::ParseError& error, const std::vector<std::string>& args) {
  // The hint fits only CLI11's complaint about surplus arguments; other parse errors get an empty
  // string.
  if (dynamic_cast<const CLI::ExtrasError*>(&error) == nullptr) return "";
  // Iterators, not a subrange: clang's checks of libstdc++ 12's ranges refuse a subrange of them.
  if (std::none_of(args.begin(), std::find(args.begin(), args.end(), "--"), LooksLikeADashedSplit)) return "";
  // Reached when an argument before the first "--" looks like a dashed split. Those after it are
  // positional already, so the hint would not help them.
  return "; use -- before a split whose name begins with -";
}

// What the settings table cannot say of --match and --compound-identity: which values of theirs
// serve the run, and whether this build reads molecules.
std::optional<std::string> ProblemWithCompounds(const CliOptions& options) {
  const bool byCompound = options.match == RecordMatch::Compound;
  const bool duplicates = options.activities.duplicates;
  if (byCompound && (options.mode == CliMode::CheckCompounds || options.mode == CliMode::Leakage))
    return "--match=compound pairs the records of the report, --table, --differences and --pairwise";
  // Has to come before the return for text identity below: fingerprints need molecules even when
  // compounds are compared as text.
  if (options.mode == CliMode::Similarity && !MoleculesAvailable())
    return NoFingerprintsMessage().Text(CliSettingWords);
  // Text identity needs no molecules, so the checks that follow concern molecular identities
  // alone.
  if (options.identity == CompoundIdentity::Text) return std::nullopt;
  if (duplicates && options.identity != CompoundIdentity::Smiles && options.identity != CompoundIdentity::Standard)
    return "--duplicates groups records by compound: --compound-identity=text, smiles or standard";
  if (!MoleculesAvailable()) return NoMoleculesMessage(options.identity).Text(CliSettingWords);
  return std::nullopt;
}

// A JSON file named without :K may hold several splits, which --pairwise counts once it is read.
bool MayHoldSeveralSplits(const CliOptions& options, const std::string& split) {
  if (options.match == RecordMatch::Compound) return false;  // index lists name no compounds
  return MayNameSeveralSplits(split, options.reading.form);
}

// The checks that CLI11 does not make: how many splits, which names can stand for what, and that
// no output is a split.
std::optional<std::string> ProblemWith(const CliOptions& options) {
  const auto& splits = options.splits;
  // The modes with a branch of their own set a least number of splits. The rest (report, --table,
  // --differences, --check-compounds) fall through to the last two branches, which together demand
  // exactly two.
  if (options.mode == CliMode::Pairwise) {
    if (splits.empty() || (splits.size() == 1 && !MayHoldSeveralSplits(options, splits.front())))
      return std::string(kPairwiseNeedsTwo);
  } else if (options.mode == CliMode::Leakage) {
    if (splits.empty()) return "--leakage needs at least one split";
  } else if (options.mode == CliMode::Similarity) {
    if (splits.empty()) return "--similarity needs at least one split";
  } else if (options.mode == CliMode::Activities) {
    if (splits.empty()) return "--activities needs at least one split";
  } else if (splits.size() < 2) {
    return splits.empty() ? "missing splits: SPLIT1 and SPLIT2 are needed" : "missing split: SPLIT2 is needed";
  } else if (splits.size() > 2) {
    return "too many splits: two are compared (--pairwise takes more)";
  }
  // Standard input can be read only once, so the splits named "-" and a --compounds table from "-"
  // share one place. One such split and such a table make 1 + 1 = 2, which is refused.
  const bool tableFromInput = options.compounds && options.compounds->file == "-";
  if (std::count(splits.begin(), splits.end(), "-") + (tableFromInput ? 1 : 0) > 1)
    return tableFromInput ? "only one file can be read from standard input: the table of --compounds or a split"
                          : "only one split can be read from standard input";
  // The output is "-" unless given, so it is empty only when the call says so; the optional names
  // are tested only where they are set.
  const bool emptyName = std::ranges::any_of(splits, [](const std::string& name) { return name.empty(); }) ||
                         options.output.empty() || (options.plot && options.plot->empty()) ||
                         (options.cache && options.cache->empty()) ||
                         (options.compounds && options.compounds->file.empty());
  if (emptyName) return "a file name is empty";
  if (const auto problem = ProblemWithCompounds(options)) return problem;
  // Last, because it is the check that looks up the outputs and inputs on disk; by now no name is
  // empty.
  return OutputOverwritingAnInput(options);
}

// The options of splits in other forms, checked as far as they can be before any file is read.
std::variant<SplitReadSettings, std::string> ReadingSettings(const GivenSettings& given) {
  // Settings that are not given keep the defaults of SplitReadSettings.
  SplitReadSettings settings;
  if (given.Given(Setting::SplitFormat)) settings.form = SplitFormNamed(given.Text(Setting::SplitFormat));
  if (given.Given(Setting::Delimiter)) {
    const std::string& delimiter = given.Text(Setting::Delimiter);
    // Compared with the two characters backslash and t, which a shell passes on as they are. A
    // real tab is a single byte and goes through the next branch.
    if (delimiter == "\\t") {
      settings.delimiter = '\t';
    } else if (delimiter.size() == 1 && delimiter != "\"" && delimiter != "\n" && delimiter != "\r") {
      // One byte, not one character: an empty text or a character of several bytes in UTF-8 is
      // refused below.
      settings.delimiter = delimiter.front();
    } else {
      return "--delimiter takes one byte other than a double quote or a line end (\\t for a tab)";
    }
  }
  settings.header = !given.Given(Setting::NoHeader);
  if (given.Given(Setting::LabelColumn)) settings.labelColumn = given.Text(Setting::LabelColumn);
  if (given.Given(Setting::CompoundColumn)) settings.compoundColumn = given.Text(Setting::CompoundColumn);
  if (given.Given(Setting::Labels)) {
    const auto labels = LabelMapping::Parse(given.Text(Setting::Labels));
    if (!labels)
      return std::string(SettingOption(Setting::Labels)) + " takes LABEL=SET,... with SET one of " +
             SetNamesOfLabelsText();
    settings.labels = *labels;
  }
  // On success the count lands in settings.records; a refusal is passed on as the message.
  if (const auto refusal = TakeChecked(given, Setting::Records, CountFromText, settings.records)) return *refusal;
  return settings;
}

// The run the call asks for.
CliMode ModeOf(const GivenSettings& given) {
  // If several of these are given, the first in this list wins here. Whether they may stand
  // together is left to the table's exclusions, which MisplacedSetting checks afterwards.
  const std::pair<Setting, CliMode> modes[]{{Setting::Table, CliMode::Table},
                                            {Setting::Differences, CliMode::Differences},
                                            {Setting::CheckCompounds, CliMode::CheckCompounds},
                                            {Setting::Pairwise, CliMode::Pairwise},
                                            {Setting::Leakage, CliMode::Leakage},
                                            {Setting::Similarity, CliMode::Similarity},
                                            {Setting::Activities, CliMode::Activities}};
  for (const auto& [setting, mode] : modes)
    if (given.Given(setting)) return mode;
  return CliMode::Report;
}

// The scopes of the settings table that the call's run and settings stand in.
std::vector<Scope> ScopesOf(const CliOptions& options, const GivenSettings& given) {
  std::vector<Scope> present;
  // Several scopes can stand at once: --leakage with --compound-identity=smiles gives Leakage and
  // MolecularIdentity. The match, mode and identity must already be in `options`, or their scopes
  // would be missing and settings that fit would be called misplaced.
  const std::pair<bool, Scope> scopes[]{{options.match == RecordMatch::Compound, Scope::ByCompound},
                                        {options.mode == CliMode::Leakage, Scope::Leakage},
                                        {options.mode == CliMode::CheckCompounds, Scope::CheckCompounds},
                                        {options.mode == CliMode::Similarity, Scope::Similarity},
                                        {options.mode == CliMode::Activities, Scope::Activities},
                                        {given.Given(Setting::Duplicates), Scope::Duplicates},
                                        {options.identity != CompoundIdentity::Text, Scope::MolecularIdentity},
                                        {given.Given(Setting::Cache), Scope::Cache}};
  for (const auto& [stands, scope] : scopes)
    if (stands) present.push_back(scope);
  return present;
}

}  // namespace

std::variant<CliOptions, CliEarlyEnd> ParseCliOptions(const std::vector<std::string>& args) {
  CliOptions options;
  CLI::App app{"", "identity-cli"};
  app.set_help_flag();  // ours, so that --help prints the GNU text and wins over everything else
  // CLI11 keeps a reference to options.splits and fills it during parse, so `options` has to
  // outlive the parsing.
  app.add_option("SPLIT", options.splits);
  // Made before parse is called, on the same app; all later questions about settings go through
  // it.
  const GivenSettings given(app);

  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
  try {
    // CLI11 may use up the vector it is handed, so it gets a copy; DashedSplitHint still needs
    // `args` whole and in order.
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    // With --help given, a parse error is dropped and the help is printed. --version has no such
    // privilege: an error beside it is still a wrong call.
    if (!given.Given(Setting::Help)) return WrongCall(error.what() + DashedSplitHint(error, args));
  }
  if (given.Given(Setting::Help)) return CliEarlyEnd{cli_exit::kSuccess, CliHelp(), ""};
  if (given.Given(Setting::Version)) return CliEarlyEnd{cli_exit::kSuccess, std::string(kCliVersion), ""};

  options.mode = ModeOf(given);
  if (given.Given(Setting::Output)) options.output = given.Text(Setting::Output);
  // kOutputFormatNames has to know each value that the parsing lets through, since the result is
  // dereferenced at once.
  if (given.Given(Setting::Format)) options.format = *ValueNamed(kOutputFormatNames, given.Text(Setting::Format));
  // Read without asking Given, as just this one value changes anything; otherwise records stay
  // paired by position.
  if (given.Text(Setting::Match) == "compound") options.match = RecordMatch::Compound;
  if (given.Given(Setting::CompoundIdentity))
    options.identity = *CompoundIdentityNamed(given.Text(Setting::CompoundIdentity));
  if (given.Given(Setting::Cache)) options.cache = given.Text(Setting::Cache);
  // Stands before the conversions below, so that a setting given in the wrong place is reported as
  // such rather than for its value.
  if (const auto misplaced = MisplacedSetting(given, ScopesOf(options, given))) return WrongCall(*misplaced);

  if (const auto refusal = TakeChecked(given, Setting::MaxAtoms, CountFromText, options.maxAtoms))
    return WrongCall(*refusal);
  if (given.Given(Setting::Repeats))
    options.pairing.repeats = *ValueNamed(kRepeatedCompoundsNames, given.Text(Setting::Repeats));
  options.pairing.skipUnreadable = given.Given(Setting::SkipUnreadable);
  if (given.Given(Setting::CacheLimit)) {
    // By the units in the message, 500M is 500 * 1048576 = 524288000 bytes.
    const auto limit = ParseCacheLimit(given.Text(Setting::CacheLimit));
    if (!limit)
      return WrongCall(std::string(SettingOption(Setting::CacheLimit)) +
                       " takes a size in bytes, at least 1, with K, M, G or T for KiB, MiB, GiB or TiB (500M)");
    options.cacheLimit = *limit;
  }
  if (given.Given(Setting::Plot)) options.plot = given.Text(Setting::Plot);
  auto settings = ReadingSettings(given);
  // The pointer looks into `settings`, so the message is returned before the variant is moved
  // from. The similarity and activity settings below follow the same pattern.
  if (const auto* problem = std::get_if<std::string>(&settings)) return WrongCall(*problem);
  options.reading = std::get<SplitReadSettings>(std::move(settings));
  if (given.Given(Setting::Compounds)) {
    options.compounds = CompoundsTableSettings{given.Text(Setting::Compounds)};
    if (given.Given(Setting::CompoundIdColumn)) options.compounds->idColumn = given.Text(Setting::CompoundIdColumn);
  } else if (given.Given(Setting::CompoundIdColumn)) {
    // Without --compounds there is no table for the column to belong to.
    return WrongCall(std::string(SettingOption(Setting::CompoundIdColumn)) + " names a column of " +
                     std::string(SettingOption(Setting::Compounds)));
  }
  auto similaritySettings = ParseSimilarityOptions(given);
  if (const auto* problem = std::get_if<std::string>(&similaritySettings)) return WrongCall(*problem);
  options.similarity = std::get<SimilarityOptions>(std::move(similaritySettings));
  // ActivitySettingsFrom is called in every run and is told whether --activities is the one asked
  // for.
  auto activitySettings = ActivitySettingsFrom(given, options.mode == CliMode::Activities);
  if (const auto* problem = std::get_if<std::string>(&activitySettings)) return WrongCall(*problem);
  options.activities = std::get<ActivitySettings>(std::move(activitySettings));
  options.failOnConflict = given.Given(Setting::FailOnConflict);
  // Needs the splits, outputs, cache, compounds table and reading form all in place, so nothing
  // may be filled in after it that it checks.
  if (const auto problem = ProblemWith(options)) return WrongCall(*problem);
  return options;
}

}  // namespace identity
