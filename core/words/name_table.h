#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace identity {

// A table of the names every face gives the values of one kind (identities, split forms, output
// formats), so that each name is written once.
template <typename Value, std::size_t N>
using NameTable = std::array<std::pair<std::string_view, Value>, N>;

template <typename Value, std::size_t N>
std::optional<Value> ValueNamed(const NameTable<Value, N>& table, std::string_view name) {
  for (const auto& [known, value] : table)
    if (known == name) return value;
  return std::nullopt;
}

template <typename Value, std::size_t N>
std::string_view NameOf(const NameTable<Value, N>& table, Value value) {
  for (const auto& [name, known] : table)
    if (known == value) return name;
  return {};
}

template <typename Value, std::size_t N>
std::vector<std::string> NamesOf(const NameTable<Value, N>& table) {
  std::vector<std::string> names;
  for (const auto& entry : table) names.emplace_back(entry.first);
  return names;
}

// "text, smiles, standard or scaffold".
template <typename Value, std::size_t N>
std::string NameList(const NameTable<Value, N>& table) {
  std::string list;
  for (std::size_t i = 0; i < N; ++i) list += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string(table[i].first);
  return list;
}

}  // namespace identity
