/*
 * Keeps a stack with one set of keys for each object still open, moved by the parser's start and
 * end events, so one checker must follow one parse from its beginning.
 */
#include "core/forms/json_repeated_keys.h"

#include "core/files/file_format_error.h"

namespace identity {

bool RepeatedKeyCheck::See(nlohmann::ordered_json::parse_event_t event, const nlohmann::ordered_json& parsed) {
  using Event = nlohmann::ordered_json::parse_event_t;
  if (event == Event::object_start) {
    keysOfOpenObjects_.emplace_back();
  } else if (event == Event::object_end) {
    keysOfOpenObjects_.pop_back();
  } else if (event == Event::key) {
    const auto& key = parsed.get_ref<const std::string&>();
    // The innermost set belongs to this key's own object, so the same key in a nested or
    // neighbouring object passes.
    if (!keysOfOpenObjects_.back().insert(key).second)
      throw FileFormatError(fileName_, "the key \"" + key +
                                           "\" is given twice in one object, and only the last of the two would be "
                                           "read: give each key once");
  }
  return true;
}

}  // namespace identity
