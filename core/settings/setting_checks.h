#pragma once

#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "core/words/worded_message.h"

namespace identity {

// The checks every face makes of a setting's value, from the settings table, so that all of them
// accept and refuse the same values: a value, or what the setting takes, for the face to word
// ("--fingerprint-radius takes a radius from 0 to 8", "fingerprint_radius= takes ...").
template <typename Value>
using CheckedSetting = std::variant<Value, WordedMessage>;

// A Count in its range.
CheckedSetting<std::int64_t> CheckedCount(Setting setting, std::int64_t value);
CheckedSetting<std::int64_t> CountFromText(Setting setting, std::string_view text);

// A Similarity from 0 to 1, -0 as 0.
CheckedSetting<double> CheckedSimilarity(Setting setting, double value);
CheckedSetting<double> SimilarityFromText(Setting setting, std::string_view text);

// Similarities, at least one, each once, in the order given.
CheckedSetting<std::vector<double>> CheckedSimilarities(Setting setting, const std::vector<double>& values);
// "0.4,0.6,0.8".
CheckedSetting<std::vector<double>> SimilaritiesFromText(Setting setting, std::string_view text);

// "--records takes a number of records, at least 1", in parts.
WordedMessage WhatItTakes(Setting setting);

}  // namespace identity
