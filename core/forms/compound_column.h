#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace identity {

// The column of a header that holds the compounds when none is named: the first column under the
// first of the names that splitters, data sets and benchmark collections give their compounds
// (ignoring case and surrounding spaces), a structure's before an id's, so that a table of both is
// read by its SMILES. Nothing when no column has one of these names: the column a data frame writes
// for its index ("" or "Unnamed: 0") is never taken.
std::optional<std::size_t> KnownCompoundColumn(std::span<const std::string> names);

// Whether a field is a whole number, as every value of a written row index is.
bool IsWholeNumber(std::string_view field);

}  // namespace identity
