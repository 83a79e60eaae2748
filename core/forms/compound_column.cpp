/*
 * Finds which column of a table holds the compounds, going by its header names, and separately
 * tells whether a text field is a plain integer. The two functions share nothing and keep no
 * state.
 */
#include "core/forms/compound_column.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/forms/label_mapping.h"

namespace identity {

namespace {

// In the order of preference: structures first, then ids, then names.
constexpr std::array<std::string_view, 18> kCompoundNames{"smiles",
                                                          "smi",
                                                          "canonical_smiles",
                                                          "isomeric_smiles",
                                                          "canonicalsmiles",
                                                          "isomericsmiles",
                                                          "structure",
                                                          "compound",
                                                          "molecule",
                                                          "mol",
                                                          "drug",
                                                          "ids",
                                                          "id",
                                                          "mol_id",
                                                          "compound_id",
                                                          "compound id",
                                                          "drug_id",
                                                          "name"};

}  // namespace

// Names are normalised once up front, since the search below may pass over them once for each
// known name.
std::optional<std::size_t> KnownCompoundColumn(std::span<const std::string> names) {
  std::vector<std::string> normal;
  normal.reserve(names.size());
  for (const std::string& name : names) normal.push_back(NormalLabel(name));
  // The known names form the outer loop, so preference beats column position: if NormalLabel
  // leaves "name", "id", "smiles" as they are, the result is 2, not 0. Among equal names the
  // leftmost column wins.
  for (const std::string_view known : kCompoundNames) {
    const auto named = std::ranges::find(normal, known);
    if (named != normal.end()) return static_cast<std::size_t>(named - normal.begin());
  }
  return std::nullopt;
}

bool IsWholeNumber(std::string_view field) {
  if (field.starts_with('-') || field.starts_with('+')) field.remove_prefix(1);
  // The emptiness test is needed because all_of holds for no characters: "" and "-" are refused.
  // "+12" passes, "+-5" and "1.0" do not. Length is not limited, so an accepted field may still
  // overflow an integer type.
  return !field.empty() && std::ranges::all_of(field, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace identity
