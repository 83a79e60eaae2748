#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace identity {

// Rows of fields as lines of text in columns two spaces apart, each column as wide as its widest
// field, counted in UTF-8 characters (so that "≥" takes one place); the columns marked in
// `rightAligned`, which has a flag per field of a row, are padded on the left. Every line starts
// with `indent` spaces, and a last column padded on the right is not padded.
std::string TextColumns(const std::vector<std::vector<std::string>>& rows, const std::vector<bool>& rightAligned,
                        std::size_t indent = 0);

}  // namespace identity
