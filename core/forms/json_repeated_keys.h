#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace identity {

// Follows a JSON document as nlohmann's parser reads it, called back with each of its events, and
// raises FileFormatError naming `fileName` for a key given twice in one object: the parser keeps
// the last value alone, so a list given twice would lose its first rows without a word.
class RepeatedKeyCheck {
 public:
  explicit RepeatedKeyCheck(std::string fileName) : fileName_(std::move(fileName)) {}

  // The parser's callback: true, to keep every value.
  bool See(nlohmann::ordered_json::parse_event_t event, const nlohmann::ordered_json& parsed);

 private:
  std::string fileName_;
  std::vector<std::unordered_set<std::string>> keysOfOpenObjects_;  // the innermost last
};

}  // namespace identity
