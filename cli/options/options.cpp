#include "cli/options/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "cli/options/activity_options.h"
#include "cli/options/exit_codes.h"
#include "cli/options/help.h"
#include "cli/options/overwritten_split.h"
#include "cli/options/setting_options.h"
#include "core/molecules/molecule_module.h"

namespace identity {

const std::string_view kPairwiseNeedsTwo = "--pairwise needs at least two splits";

namespace {

CliEarlyEnd WrongCall(const std::string& message) {
  return {cli_exit::kWrongCall, "", "identity-cli: " + message + "\nTry 'identity-cli --help' for more information.\n"};
}

// --match, --compound-identity, --repeats and --skip-unreadable: where they apply, and whether
// this build reads molecules. (--similarity refuses --match and --compound-identity as CLI11 parses.)
std::optional<std::string> ProblemWithCompounds(const CliOptions& options) {
  const bool byCompound = options.match == RecordMatch::Compound;
  const bool leakage = options.mode == CliMode::Leakage;
  const bool check = options.mode == CliMode::CheckCompounds;
  const bool similarity = options.mode == CliMode::Similarity;
  const bool duplicates = options.activities.duplicates;
  if (byCompound && (check || leakage))
    return "--match=compound pairs the records of the report, --table, --differences and --pairwise";
  if (options.pairing.repeats != RepeatedCompounds::Refuse && !byCompound)
    return "--repeats applies to --match=compound";
  if (options.pairing.skipUnreadable && !byCompound && !leakage && !similarity)
    return "--skip-unreadable applies to --match=compound, --leakage and --similarity";
  if (similarity && !MoleculesAvailable()) return NoFingerprintsMessage().Text(CliSettingWords);
  if (options.cache && options.identity == CompoundIdentity::Text && !similarity)
    return std::string(SettingOption(Setting::Cache)) + " applies to a molecular " +
           std::string(SettingOption(Setting::CompoundIdentity)) + " and to --similarity";
  if (options.identity == CompoundIdentity::Text) return std::nullopt;
  if (!byCompound && !leakage && !check && !duplicates)
    return std::string(SettingOption(Setting::CompoundIdentity)) +
           " applies to --match=compound, --leakage, --check-compounds and --duplicates";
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
  if (std::count(splits.begin(), splits.end(), "-") > 1) return "only one split can be read from standard input";
  const bool emptyName = std::ranges::any_of(splits, [](const std::string& name) { return name.empty(); }) ||
                         options.output.empty() || (options.plot && options.plot->empty()) ||
                         (options.cache && options.cache->empty());
  if (emptyName) return "a file name is empty";
  if (const auto problem = ProblemWithCompounds(options)) return problem;
  return OutputOverwritingASplit(options);
}

// The options of splits in other forms, checked as far as they can be before any file is read.
struct ReadingTexts {
  std::string splitFormat;
  std::string delimiter;
  bool noHeader = false;
  std::string labelColumn;
  std::string compoundColumn;
  std::string labels;
  std::string records;
};

std::variant<SplitReadSettings, std::string> ReadingSettings(const ReadingTexts& texts, const CLI::App& app) {
  SplitReadSettings settings;
  const auto given = [&](std::string_view option) { return app.count(std::string(option)) > 0; };
  if (given("--split-format")) settings.form = SplitFormNamed(texts.splitFormat);
  if (given("--delimiter")) {
    if (texts.delimiter == "\\t") {
      settings.delimiter = '\t';
    } else if (texts.delimiter.size() == 1 && texts.delimiter != "\"" && texts.delimiter != "\n" &&
               texts.delimiter != "\r") {
      settings.delimiter = texts.delimiter.front();
    } else {
      return "--delimiter takes one byte other than a double quote or a line end (\\t for a tab)";
    }
  }
  settings.header = !texts.noHeader;
  if (given(SettingOption(Setting::LabelColumn))) settings.labelColumn = texts.labelColumn;
  if (given(SettingOption(Setting::CompoundColumn))) settings.compoundColumn = texts.compoundColumn;
  if (given(SettingOption(Setting::Labels))) {
    const auto labels = LabelMapping::Parse(texts.labels);
    if (!labels)
      return std::string(SettingOption(Setting::Labels)) + " takes LABEL=SET,... with SET one of " +
             SetNamesOfLabelsText();
    settings.labels = *labels;
  }
  if (given(SettingOption(Setting::Records))) {
    const auto records = ParseRowNumber(texts.records);
    if (!records || *records < 1)
      return std::string(SettingOption(Setting::Records)) + " takes a number of records, at least 1";
    settings.records = static_cast<std::uint64_t>(*records);
  }
  return settings;
}

}  // namespace

std::variant<CliOptions, CliEarlyEnd> ParseCliOptions(const std::vector<std::string>& args) {
  CliOptions options;
  bool help = false;
  bool version = false;
  bool table = false, differences = false, checkCompounds = false, pairwise = false, leakage = false,
       similarity = false, activities = false;
  std::string plot;

  CLI::App app{"", "identity-cli"};
  app.set_help_flag();  // ours, so that --help prints the GNU text and wins over everything else
  app.add_flag("-h,--help", help);
  app.add_flag("--version", version);
  app.add_option("SPLIT", options.splits);
  app.add_option("-o,--output", options.output)->type_name("FILE");
  std::string format(NameOf(kOutputFormatNames, OutputFormat::Text));
  app.add_option("--format", format)->type_name("FORMAT")->check(CLI::IsMember(NamesOf(kOutputFormatNames)));
  auto* plotOption = app.add_option("--plot", plot)->type_name("FILE");
  auto* tableFlag = app.add_flag("--table", table);
  auto* differencesFlag = app.add_flag("--differences", differences);
  auto* checkFlag = app.add_flag("--check-compounds", checkCompounds);
  auto* pairwiseFlag = app.add_flag("--pairwise", pairwise);
  auto* leakageFlag = app.add_flag("--leakage", leakage);
  auto* similarityFlag = app.add_flag("--similarity", similarity);
  auto* activitiesFlag = app.add_flag("--activities", activities);
  const std::vector<CLI::Option*> modes{tableFlag,   differencesFlag, checkFlag,     pairwiseFlag,
                                        leakageFlag, similarityFlag,  activitiesFlag};
  for (CLI::Option* mode : modes)
    for (CLI::Option* other : modes)
      if (other != mode) mode->excludes(other);
  differencesFlag->excludes(plotOption);
  ReadingTexts reading;
  app.add_option("--split-format", reading.splitFormat)
      ->type_name("FORM")
      ->check(CLI::IsMember(NamesOf(kSplitFormNames)));
  app.add_option("--delimiter", reading.delimiter)->type_name("C");
  app.add_flag("--no-header", reading.noHeader);
  const auto settingOption = [&](Setting setting, std::string& text) {
    return app.add_option(std::string(SettingOption(setting)), text);
  };
  settingOption(Setting::LabelColumn, reading.labelColumn)->type_name("NAME|N");
  settingOption(Setting::CompoundColumn, reading.compoundColumn)->type_name("NAME|N");
  settingOption(Setting::Labels, reading.labels)->type_name("LABEL=SET,...");
  settingOption(Setting::Records, reading.records)->type_name("N");
  checkFlag->excludes(plotOption);
  leakageFlag->excludes(plotOption);
  ActivityTexts activityTexts;
  AddActivityOptions(app, activityTexts);
  std::string match = "position";
  auto* matchOption =
      app.add_option("--match", match)->type_name("HOW")->check(CLI::IsMember({"position", "compound"}));
  std::string identity(CompoundIdentityName(CompoundIdentity::Text));
  auto* identityOption = settingOption(Setting::CompoundIdentity, identity)
                             ->type_name("IDENTITY")
                             ->check(CLI::IsMember(NamesOf(kCompoundIdentityNames)));
  // Fingerprints compare molecules as they are: no pairing, no identity.
  similarityFlag->excludes(matchOption);
  similarityFlag->excludes(identityOption);
  std::string maxAtoms;
  auto* maxAtomsOption = settingOption(Setting::MaxAtoms, maxAtoms)->type_name("N");
  std::string repeats(NameOf(kRepeatedCompoundsNames, RepeatedCompounds::Refuse));
  app.add_option("--repeats", repeats)->type_name("HOW")->check(CLI::IsMember(NamesOf(kRepeatedCompoundsNames)));
  app.add_flag("--skip-unreadable", options.pairing.skipUnreadable);
  std::string cache;
  std::string cacheLimit;
  auto* cacheOption = settingOption(Setting::Cache, cache)->type_name("FILE");
  auto* cacheLimitOption = settingOption(Setting::CacheLimit, cacheLimit)->type_name("SIZE");
  SimilarityTexts similarityTexts;
  app.add_option(std::string(kFingerprintRadiusOption), similarityTexts.radius)->type_name("R");
  app.add_option(std::string(kFingerprintBitsOption), similarityTexts.bits)->type_name("N");
  app.add_option(std::string(kThresholdsOption), similarityTexts.thresholds)->type_name("T,...");
  app.add_option(std::string(kTopOption), similarityTexts.top)->type_name("K");
  app.add_flag(std::string(kPerCompoundOption), similarityTexts.perCompound);
  app.add_option(std::string(kMaxSimilarityOption), similarityTexts.maxSimilarity)->type_name("T");

  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    if (!help) return WrongCall(error.what());
  }
  if (help) return CliEarlyEnd{cli_exit::kSuccess, std::string(kCliHelp), ""};
  if (version) return CliEarlyEnd{cli_exit::kSuccess, std::string(kCliVersion), ""};

  options.format = *ValueNamed(kOutputFormatNames, format);
  if (table) options.mode = CliMode::Table;
  if (differences) options.mode = CliMode::Differences;
  if (checkCompounds) options.mode = CliMode::CheckCompounds;
  if (pairwise) options.mode = CliMode::Pairwise;
  if (leakage) options.mode = CliMode::Leakage;
  if (similarity) options.mode = CliMode::Similarity;
  if (activities) options.mode = CliMode::Activities;
  if (match == "compound") options.match = RecordMatch::Compound;
  options.identity = *CompoundIdentityNamed(identity);
  if (maxAtomsOption->count() > 0) {
    const auto limit = ParseRowNumber(maxAtoms);
    if (!limit || *limit < 1)
      return WrongCall(std::string(SettingOption(Setting::MaxAtoms)) + " takes a number of atoms, at least 1");
    if (options.identity == CompoundIdentity::Text && !similarity)
      return WrongCall(std::string(SettingOption(Setting::MaxAtoms)) + " applies to a molecular " +
                       std::string(SettingOption(Setting::CompoundIdentity)) + " and to --similarity");
    options.maxAtoms = static_cast<std::size_t>(*limit);
  }
  options.pairing.repeats = *ValueNamed(kRepeatedCompoundsNames, repeats);
  if (cacheOption->count() > 0) options.cache = cache;
  if (cacheLimitOption->count() > 0) {
    const auto limit = ParseCacheLimit(cacheLimit);
    if (!limit)
      return WrongCall(std::string(SettingOption(Setting::CacheLimit)) +
                       " takes a size in bytes, at least 1, with K, M, G or T for KiB, MiB, GiB or TiB (500M)");
    if (!options.cache)
      return WrongCall(std::string(SettingOption(Setting::CacheLimit)) + " applies to " +
                       std::string(SettingOption(Setting::Cache)));
    options.cacheLimit = *limit;
  }
  if (plotOption->count() > 0) options.plot = plot;
  auto settings = ReadingSettings(reading, app);
  if (const auto* problem = std::get_if<std::string>(&settings)) return WrongCall(*problem);
  options.reading = std::get<SplitReadSettings>(std::move(settings));
  for (const std::string_view option : kSimilarityOptions)
    if (app.count(std::string(option)) > 0) similarityTexts.given.push_back(option);
  if (!similarity && !similarityTexts.given.empty())
    return WrongCall(std::string(similarityTexts.given.front()) + " applies to --similarity");
  auto similaritySettings = ParseSimilarityOptions(similarityTexts);
  if (const auto* problem = std::get_if<std::string>(&similaritySettings)) return WrongCall(*problem);
  options.similarity = std::get<SimilarityOptions>(std::move(similaritySettings));
  auto activitySettings = ActivitySettingsFrom(activityTexts, app, activities);
  if (const auto* problem = std::get_if<std::string>(&activitySettings)) return WrongCall(*problem);
  options.activities = std::get<ActivitySettings>(std::move(activitySettings));
  options.failOnConflict = activityTexts.failOnConflict;
  if (const auto problem = ProblemWith(options)) return WrongCall(*problem);
  return options;
}

}  // namespace identity
