#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace identity {

// The settings of a run, and the options that pick the run, in the order the command line's help
// lists them. The core names none of them in words of its own: each face calls them what its users
// type (the command line its options, Python its keyword arguments); core/settings holds what else
// is known of each (its type, range, default, help and where it applies).
enum class Setting {
  // the runs
  Table,
  Differences,
  CheckCompounds,
  Pairwise,
  Leakage,
  Similarity,
  Activities,
  // the settings of every run
  Output,
  Format,
  Match,
  CompoundIdentity,
  MaxAtoms,
  Repeats,
  SkipUnreadable,
  Cache,
  CacheLimit,
  ActivityColumn,
  ActivityKind,
  Decimal,
  MaxClasses,
  Duplicates,
  ActivityTolerance,
  FailOnConflict,
  Plot,
  Help,
  Version,
  // the settings of the similarity search
  FingerprintRadius,
  FingerprintBits,
  Thresholds,
  Top,
  PerCompound,
  MaxSimilarity,
  // how splits in other forms are read
  SplitFormat,
  Delimiter,
  NoHeader,
  LabelColumn,
  CompoundColumn,
  Labels,
  Records,
  // the compounds of index splits
  Compounds,
  CompoundIdColumn,
};
inline constexpr std::size_t kSettingCount = static_cast<std::size_t>(Setting::CompoundIdColumn) + 1;

// How a face writes a setting, with the value it was given when there is one: "--labels",
// "--compound-identity=scaffold"; "labels=", "compound_identity=\"scaffold\"".
using SettingWords = std::string (*)(Setting setting, std::optional<std::string_view> value);

// The words of messages that no face has worded: "the set-label mapping", "the compound identity scaffold".
std::string PlainSettingWords(Setting setting, std::optional<std::string_view> value);

}  // namespace identity
