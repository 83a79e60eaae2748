#include "core/molecules/molecule_key_table.h"

#include <span>
#include <stdexcept>

#include "core/molecules/compound_shown.h"

namespace identity {

namespace {

// Why the text has no key, with as much of the text as a message shows.
WordedMessage NoKeyMessage(NoKey why, std::string_view text, const MoleculeKeyKind& kind, std::size_t maxAtoms) {
  const std::string smiles = "the SMILES \"" + CompoundShown(text) + "\"";
  switch (why) {
    case NoKey::Unreadable:
      break;
    case NoKey::Unkeyable:
      if (const auto* fingerprint = std::get_if<MorganFingerprint>(&kind))
        return "RDKit reads " + smiles + " but cannot make its " + FingerprintName(*fingerprint);
      return "RDKit reads " + smiles + " but cannot make its " +
             std::string(CompoundIdentityName(std::get<CompoundIdentity>(kind))) + " key";
    case NoKey::HoldsNul: {
      const std::size_t nul = text.find('\0');
      return "the SMILES \"" + CompoundShown(text.substr(0, nul)) + "\" is followed by a NUL byte (byte " +
             std::to_string(nul + 1) + " of " + std::to_string(text.size()) + "), where RDKit would stop reading";
    }
    case NoKey::TooManyAtoms:
      return WordedMessage(smiles + " has " + std::to_string(HeavyAtomsWritten(text)) +
                           " atoms other than hydrogen, more than the limit of " + std::to_string(maxAtoms) + " (")
             << Setting::MaxAtoms << ")";
  }
  return "RDKit cannot read " + smiles;
}

}  // namespace

MoleculeKeyTable::MoleculeKeyTable(const MoleculeKeyKind& kind, std::size_t maxAtoms, KeyCache* cache)
    : kind_(kind), maxAtoms_(maxAtoms), cache_(cache) {}

std::uint32_t MoleculeKeyTable::Add(std::string_view text) {
  if (const auto found = numbers_.find(text); found != numbers_.end()) return found->second;
  if (texts_.size() >= UINT32_MAX) throw std::length_error("more than 2^32 - 1 distinct compounds");
  const auto number = static_cast<std::uint32_t>(texts_.size());
  numbers_.emplace(texts_.emplace_back(text), number);
  return number;
}

void MoleculeKeyTable::KeyNew(std::atomic<std::uint64_t>* keyed, const std::atomic<bool>* stop) {
  const std::size_t from = keys_.size();
  if (from == texts_.size() || unavailable_) return;
  const std::vector<std::string_view> texts(texts_.begin() + static_cast<std::ptrdiff_t>(from), texts_.end());
  keys_.resize(texts_.size());
  try {
    if (cache_ != nullptr && MoleculesAvailable()) {
      KeyThroughCache(texts, std::span(keys_).subspan(from), keyed, stop);
    } else {
      KeyMolecules(texts, std::span(keys_).subspan(from), kind_, maxAtoms_, keyed, stop);
    }
  } catch (const UnreadableCompound& error) {  // no RDKit: every text fails with this message
    unavailable_ = error.Message();
  }
}

// Only the texts the cache lacks go to RDKit. A found one is refused still when this run's limits
// refuse it, as the cache keeps RDKit's answers whatever the limit.
void MoleculeKeyTable::KeyThroughCache(std::span<const std::string_view> texts, std::span<MoleculeKey> keys,
                                       std::atomic<std::uint64_t>* keyed, const std::atomic<bool>* stop) {
  std::vector<bool> found;
  cache_->Find(texts, kind_, keys, found);
  std::vector<std::string_view> missing;
  std::vector<std::size_t> places;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!found[i]) {
      missing.push_back(texts[i]);
      places.push_back(i);
    } else if (const auto refused = RefusedBeforeKeying(texts[i], maxAtoms_)) {
      keys[i] = *refused;
    }
  }
  if (keyed != nullptr) keyed->fetch_add(texts.size() - missing.size(), std::memory_order_relaxed);
  std::vector<MoleculeKey> made(missing.size());
  if (!missing.empty()) KeyMolecules(missing, made, kind_, maxAtoms_, keyed, stop);
  for (std::size_t i = 0; i < places.size(); ++i) keys[places[i]] = std::move(made[i]);
  cache_->Keep(texts, kind_, keys, found);
}

const std::string& MoleculeKeyTable::Key(std::uint32_t number) const {
  if (unavailable_) throw UnreadableCompound(*unavailable_);
  const MoleculeKey& key = keys_.at(number);
  if (const auto* why = std::get_if<NoKey>(&key))
    throw UnreadableCompound(NoKeyMessage(*why, texts_[number], kind_, maxAtoms_));
  return std::get<std::string>(key);
}

std::optional<std::uint32_t> MoleculeKeyTable::Find(std::string_view text) const {
  const auto found = numbers_.find(text);
  if (found == numbers_.end()) return std::nullopt;
  return found->second;
}

}  // namespace identity
