#include "core/words/worded_message.h"

#include <array>

namespace identity {

namespace {

// In the order of Setting.
constexpr std::array<std::string_view, kSettingCount> kPlainNames{"the table",
                                                                  "the differences",
                                                                  "the compound check",
                                                                  "the pairwise comparison",
                                                                  "the leakage check",
                                                                  "the similarity search",
                                                                  "the activities",
                                                                  "the output file",
                                                                  "the output format",
                                                                  "the pairing of records",
                                                                  "the compound identity",
                                                                  "the atom limit",
                                                                  "the handling of repeated compounds",
                                                                  "the skipping of unreadable compounds",
                                                                  "key cache file",
                                                                  "the key cache's size limit",
                                                                  "the activity column",
                                                                  "the activity kind",
                                                                  "the decimal mark",
                                                                  "the class limit",
                                                                  "the duplicates' check",
                                                                  "the activity tolerance",
                                                                  "the failure on conflicting values",
                                                                  "the plot file",
                                                                  "the help",
                                                                  "the version",
                                                                  "the fingerprint radius",
                                                                  "the fingerprint's bits",
                                                                  "the similarity thresholds",
                                                                  "the number of nearest compounds listed",
                                                                  "the listing of every held-out compound",
                                                                  "the similarity limit",
                                                                  "the split form",
                                                                  "the delimiter",
                                                                  "the tables' lack of a header",
                                                                  "the set-label column",
                                                                  "the compound column",
                                                                  "the set-label mapping",
                                                                  "the record count",
                                                                  "the compounds table",
                                                                  "the compounds table's id column"};

}  // namespace

std::string PlainSettingWords(Setting setting, std::optional<std::string_view> value) {
  std::string words(kPlainNames[static_cast<std::size_t>(setting)]);
  if (value) {
    words += ' ';
    words += *value;
  }
  return words;
}

WordedMessage& WordedMessage::operator<<(std::string_view text) {
  if (!parts_.empty() && !parts_.back().setting) {
    parts_.back().text += text;
  } else {
    parts_.push_back({std::string(text), std::nullopt, false});
  }
  return *this;
}

WordedMessage& WordedMessage::operator<<(Setting setting) {
  parts_.push_back({"", setting, false});
  return *this;
}

WordedMessage& WordedMessage::operator<<(const WordedMessage& more) {
  for (const Part& part : more.parts_) {
    if (part.setting) {
      parts_.push_back(part);
    } else {
      *this << part.text;
    }
  }
  return *this;
}

WordedMessage& WordedMessage::With(Setting setting, std::string_view value) {
  parts_.push_back({std::string(value), setting, true});
  return *this;
}

std::string WordedMessage::Text(SettingWords words) const {
  std::string text;
  for (const Part& part : parts_) {
    if (!part.setting) {
      text += part.text;
    } else {
      text += words(*part.setting, part.hasValue ? std::optional<std::string_view>(part.text) : std::nullopt);
    }
  }
  return text;
}

}  // namespace identity
