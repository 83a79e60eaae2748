#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/words/setting.h"

namespace identity::python {

// A setting in a message as a Python caller writes it: "labels=", "compound_identity=\"scaffold\"";
// one Python does not take as the command line does: "identity-cli --split-format=table".
std::string PythonSettingWords(Setting setting, std::optional<std::string_view> value);

// The same for from_indices, whose count of records is its first argument, n.
std::string FromIndicesWords(Setting setting, std::optional<std::string_view> value);

}  // namespace identity::python
