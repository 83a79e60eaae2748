#include "core/molecules/molecule_key_table.h"

#include <span>
#include <stdexcept>

#include "core/molecules/molecule_key_pool.h"

namespace identity {

MoleculeKeyTable::MoleculeKeyTable(CompoundIdentity identity) : identity_(identity) {}

std::uint32_t MoleculeKeyTable::Add(std::string_view text) {
  if (const auto found = numbers_.find(text); found != numbers_.end()) return found->second;
  if (texts_.size() >= UINT32_MAX) throw std::length_error("more than 2^32 - 1 distinct compounds");
  const auto number = static_cast<std::uint32_t>(texts_.size());
  numbers_.emplace(texts_.emplace_back(text), number);
  return number;
}

void MoleculeKeyTable::KeyNew(std::atomic<std::uint64_t>* keyed, const std::atomic<bool>* stop) {
  const std::size_t from = keys_.size();
  if (from == texts_.size() || !unavailable_.empty()) return;
  const std::vector<std::string_view> texts(texts_.begin() + static_cast<std::ptrdiff_t>(from), texts_.end());
  keys_.resize(texts_.size());
  try {
    KeyMolecules(texts, std::span(keys_).subspan(from), identity_, keyed, stop);
  } catch (const UnreadableCompound& error) {  // no RDKit: every text fails with this message
    unavailable_ = error.what();
  }
}

const std::string& MoleculeKeyTable::Key(std::uint32_t number) const {
  if (!unavailable_.empty()) throw UnreadableCompound(unavailable_);
  const std::optional<std::string>& key = keys_.at(number);
  if (!key) throw UnreadableCompound("RDKit cannot read the SMILES \"" + texts_[number] + "\"");
  return *key;
}

std::optional<std::uint32_t> MoleculeKeyTable::Find(std::string_view text) const {
  const auto found = numbers_.find(text);
  if (found == numbers_.end()) return std::nullopt;
  return found->second;
}

}  // namespace identity
