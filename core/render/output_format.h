#pragma once

#include "core/words/name_table.h"

namespace identity {

enum class OutputFormat { Text, Json, Csv };

// Each format by the name the faces give it.
inline constexpr NameTable<OutputFormat, 3> kOutputFormatNames{
    {{"text", OutputFormat::Text}, {"json", OutputFormat::Json}, {"csv", OutputFormat::Csv}}};

}  // namespace identity
