#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace identity {

enum class OutputFormat { Text, Json, Csv };

// Each format by the name the faces give it.
inline constexpr std::array<std::pair<std::string_view, OutputFormat>, 3> kOutputFormatNames{
    {{"text", OutputFormat::Text}, {"json", OutputFormat::Json}, {"csv", OutputFormat::Csv}}};

}  // namespace identity
