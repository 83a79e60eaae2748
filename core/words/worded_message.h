#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/words/setting.h"

namespace identity {

// A message that names settings, kept in parts so that each face words them its own way:
// WordedMessage("no set-label column; name one with ") << Setting::LabelColumn.
class WordedMessage {
 public:
  WordedMessage() = default;
  // A message without settings, from plain text.
  WordedMessage(std::string text) { parts_.push_back({std::move(text), std::nullopt, false}); }  // NOLINT
  WordedMessage(const char* text) : WordedMessage(std::string(text)) {}                          // NOLINT

  WordedMessage& operator<<(std::string_view text);
  WordedMessage& operator<<(const std::string& text) { return *this << std::string_view(text); }
  WordedMessage& operator<<(const char* text) { return *this << std::string_view(text); }
  WordedMessage& operator<<(Setting setting);
  WordedMessage& operator<<(const WordedMessage& more);
  // A setting with the value it was given.
  WordedMessage& With(Setting setting, std::string_view value);

  std::string Text(SettingWords words) const;

 private:
  struct Part {
    std::string text;  // the text, or the setting's value
    std::optional<Setting> setting;
    bool hasValue = false;
  };
  std::vector<Part> parts_;
};

}  // namespace identity
