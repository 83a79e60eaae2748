#pragma once

#include <string_view>

namespace identity {

// Whether a record's compound text stands for no compound: an empty field, one of spaces and tabs
// only, or one of the texts pandas reads as missing by default (its na_values), so that a table a
// data frame wrote with NaN in its SMILES column holds records without compounds, never a compound
// called "NaN". Such a record is never paired, leaked, keyed or fingerprinted: it is counted and
// listed as missing.
bool IsMissingCompound(std::string_view compound);

}  // namespace identity
