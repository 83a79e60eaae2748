#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace identity {

// The settings of a run that a message may tell the user to give or change. The core names none
// of them in words of its own: each face calls them what its users type (the command line its
// options, Python its keyword arguments).
enum class Setting {
  Labels,
  LabelColumn,
  CompoundColumn,
  Records,
  CompoundIdentity,
  MaxAtoms,
  ActivityColumn,
  ActivityKind,
  MaxClasses,
  Cache,
  CacheLimit
};

// How a face writes a setting, with the value it was given when there is one: "--labels",
// "--compound-identity=scaffold"; "labels=", "compound_identity=\"scaffold\"".
using SettingWords = std::string (*)(Setting setting, std::optional<std::string_view> value);

// The words of messages that no face has worded: "the set-label mapping", "the compound identity scaffold".
std::string PlainSettingWords(Setting setting, std::optional<std::string_view> value);

}  // namespace identity
