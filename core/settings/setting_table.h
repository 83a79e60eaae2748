#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/words/setting.h"

namespace identity {

// What a setting's value is.
enum class SettingKind {
  Run,           // a flag that picks the run; at most one is given
  Flag,          // on when given
  Text,          // any text, read by its own reader (a file name, a column, a size, a mapping)
  Choice,        // one of the names of `choices`
  Count,         // a whole number in `range`
  Similarity,    // a similarity from 0 to 1
  Similarities,  // similarities from 0 to 1, each once
};

// Where a setting applies: a run, or a way of running one.
enum class Scope {
  ByCompound,         // records paired by compound
  Leakage,            // the leakage check
  CheckCompounds,     // the compound check
  Similarity,         // the similarity search
  Activities,         // the activities
  Duplicates,         // the activities' duplicates
  MolecularIdentity,  // a compound identity other than its text
  Cache,              // a key cache
};

// The whole numbers a Count takes, and its default.
struct CountRange {
  std::int64_t least = 0;
  std::optional<std::int64_t> most = {};  // none: no limit
  std::int64_t multiple = 1;
  std::int64_t fallback = 0;  // the default
};

// The --help sections a setting stands in.
enum class HelpSection { Runs, Options, Similarity, Reading };

// One setting as every face knows it.
struct SettingRow {
  Setting setting;
  std::string_view option;            // the command line's: "--fingerprint-radius"
  std::string_view shortOption = {};  // "-o", or empty
  std::string_view keyword = {};      // Python's keyword argument, empty where Python has none
  SettingKind kind;
  std::string_view valueName = {};  // what --help calls its value: "R"; empty for a flag
  HelpSection section;
  // Its description in --help, line by line as laid out there (help2man makes the manual page of
  // them); {least}, {most}, {multiple} and {default} stand for its range's figures.
  std::vector<std::string_view> help = {};
  // Where it applies, in the order a message names them; empty: everywhere.
  std::vector<Scope> appliesTo = {};
  bool defaultAnywhere = false;        // its default may be given where it does not apply
  std::vector<Setting> excludes = {};  // the settings it cannot be given with
  CountRange range = {};               // of a Count
  // What a wrong value is told it takes: "a radius from {least} to {most}".
  std::string_view takes = {};
  std::vector<std::string> (*choices)() = nullptr;  // of a Choice
  bool repeatable = false;                          // given again for more values
};

// Every setting, in the order of Setting.
std::span<const SettingRow> SettingTable();
const SettingRow& RowOf(Setting setting);

// `text` with the placeholders of `row`'s range filled in.
std::string FilledIn(std::string_view text, const SettingRow& row);

}  // namespace identity
