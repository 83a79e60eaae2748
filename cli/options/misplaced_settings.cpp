/*
 * Checks the given settings against the rules in the rows of the settings table and words the
 * first breach as a message. MisplacedSetting goes through the table twice, first for settings
 * that exclude each other, then for settings given outside their scopes. The other functions serve
 * the second pass, putting scopes into the words a user would type.
 */
#include "cli/options/misplaced_settings.h"

#include <algorithm>

#include "cli/options/setting_options.h"

namespace identity {

namespace {

std::string ScopeWords(Scope scope) {
  switch (scope) {
    case Scope::ByCompound:
      return CliSettingWords(Setting::Match, "compound");
    case Scope::Leakage:
      return CliSettingWords(Setting::Leakage, std::nullopt);
    case Scope::CheckCompounds:
      return CliSettingWords(Setting::CheckCompounds, std::nullopt);
    case Scope::Similarity:
      return CliSettingWords(Setting::Similarity, std::nullopt);
    case Scope::Activities:
      return CliSettingWords(Setting::Activities, std::nullopt);
    case Scope::Duplicates:
      return CliSettingWords(Setting::Duplicates, std::nullopt);
    case Scope::MolecularIdentity:
      return "a molecular " + CliSettingWords(Setting::CompoundIdentity, std::nullopt);
    case Scope::Cache:
      return CliSettingWords(Setting::Cache, std::nullopt);
  }
  return {};
}

// "--match=compound, --leakage and --similarity"; "a molecular --compound-identity and to --similarity".
std::string ScopesWords(const std::vector<Scope>& scopes) {
  std::string words;
  for (std::size_t i = 0; i < scopes.size(); ++i) {
    // The last joint depends on how the list began: after a leading option " and " reads well,
    // after "a molecular ..." the "to" is repeated. Three scopes are joined by ", " and then " and
    // ".
    if (i > 0) words += i + 1 < scopes.size() ? ", " : words.starts_with("--") ? " and " : " and to ";
    words += ScopeWords(scopes[i]);
  }
  return words;
}

// A choice given as its default, which is the first of its names, asks for nothing.
bool GivenAsDefault(const GivenSettings& given, const SettingRow& row) {
  // row.choices is tested before it is called, and the list it returns must not be empty, since
  // front() is taken.
  return row.kind == SettingKind::Choice && row.choices && given.Text(row.setting) == row.choices().front();
}

}  // namespace

std::optional<std::string> MisplacedSetting(const GivenSettings& given, const std::vector<Scope>& present) {
  for (const SettingRow& row : SettingTable()) {
    if (!given.Given(row.setting)) continue;
    // It is enough that one of the two rows lists the other.
    for (const Setting other : row.excludes)
      if (given.Given(other)) return std::string(row.option) + " excludes " + std::string(SettingOption(other));
  }
  for (const SettingRow& row : SettingTable()) {
    // An empty appliesTo means that the setting applies everywhere.
    if (!given.Given(row.setting) || row.appliesTo.empty()) continue;
    if (row.defaultAnywhere && GivenAsDefault(given, row)) continue;
    // One scope in common is enough.
    const bool applies = std::ranges::any_of(
        row.appliesTo, [&](Scope scope) { return std::ranges::find(present, scope) != present.end(); });
    if (!applies) return std::string(row.option) + " applies to " + ScopesWords(row.appliesTo);
  }
  return std::nullopt;
}

}  // namespace identity
