#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace identity {

// A JSON document (its members in the order they were set) on lines of its own, indented by two; bytes of names or keys
// that are no valid UTF-8 become U+FFFD, since JSON text is UTF-8.
std::string JsonDocument(const nlohmann::ordered_json& document);
// One JSON value on a single line, for JSON Lines.
std::string JsonLine(const nlohmann::ordered_json& value);

}  // namespace identity
