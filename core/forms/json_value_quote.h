#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace identity {

// `value` as compact JSON, cut after its first `limit` bytes (at a character's start) and marked
// "...", so that a message quoting a value of any size stays one short line. Built with a stack of
// its own: the value may nest as deep as the file does.
std::string QuotedPrefix(const nlohmann::ordered_json& value, std::size_t limit = 60);

}  // namespace identity
