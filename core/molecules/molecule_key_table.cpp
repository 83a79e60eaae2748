/*
 * Numbers distinct compound texts and finds for each a key or the reason it has none. Add hands
 * out the numbers, KeyAhead may key a waiting batch on a background thread while more are added,
 * and KeyNew joins that batch and keys the rest, after which Key reads by number. keys_ follows
 * the order of texts_, so its size tells where the next keying begins. The background thread
 * leaves its results in the ahead members, which are merged into keys_ only once it is joined.
 */
#include "core/molecules/molecule_key_table.h"

#include <iterator>
#include <span>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "core/molecules/compound_shown.h"

namespace identity {

namespace {

// Fewer texts than this are keyed with the rest, as a keying's start costs a keyer per worker.
constexpr std::size_t kKeyAheadAtLeast = 1024;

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
      // The position is told from 1: for "CC", a NUL and "O", nul is 2 and the message says byte 3
      // of 4.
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

MoleculeKeyTable::MoleculeKeyTable(const MoleculeKeyKind& kind, std::size_t maxAtoms, KeyCache* cache, unsigned threads)
    : kind_(kind), maxAtoms_(maxAtoms), threads_(threads), cache_(cache) {}

std::uint32_t MoleculeKeyTable::Add(std::string_view text) {
  if (const auto found = numbers_.find(text); found != numbers_.end()) return found->second;
  if (texts_.size() >= UINT32_MAX) throw std::length_error("more than 2^32 - 1 distinct compounds");
  const auto number = static_cast<std::uint32_t>(texts_.size());
  // The index must view the copy in texts_, as the caller's text may not outlive this call.
  numbers_.emplace(texts_.emplace_back(text), number);
  return number;
}

// The thread uses this table's members, and destroying a joinable std::thread ends the program. A
// failure it met is dropped here.
MoleculeKeyTable::~MoleculeKeyTable() {
  if (aheadThread_.joinable()) aheadThread_.join();
}

void MoleculeKeyTable::KeyNew(std::atomic<std::uint64_t>* keyed, const std::atomic<bool>* stop) {
  // This comes first because the batch keyed ahead must be in keys_ before its size is read.
  TakeKeysAhead();
  const std::size_t from = keys_.size();
  if (from == texts_.size() || unavailable_) return;
  const std::vector<std::string_view> texts(texts_.begin() + static_cast<std::ptrdiff_t>(from), texts_.end());
  keys_.resize(texts_.size());
  KeyTexts(texts, std::span(keys_).subspan(from), unavailable_, keyed, stop);
}

void MoleculeKeyTable::KeyAhead(std::atomic<std::uint64_t>* keyed, const std::atomic<bool>* stop) {
  if (aheadThread_.joinable()) {
    // A failure stays with the thread for KeyNew to raise, after the texts read before it.
    if (!aheadDone_.load(std::memory_order_acquire) || aheadFailure_) return;
    TakeKeysAhead();
  }
  // With 5000 texts and 4000 keys, 1000 wait and nothing starts; 24 more would start a batch.
  if (unavailable_ || texts_.size() - keys_.size() < kKeyAheadAtLeast) return;
  // The views are taken here: the deque's own bookkeeping changes as texts are added, its texts do not.
  std::vector<std::string_view> texts(texts_.begin() + static_cast<std::ptrdiff_t>(keys_.size()), texts_.end());
  // Sized before the thread starts, which writes through a span that a later resize could leave
  // dangling.
  ahead_.resize(texts.size());
  aheadDone_.store(false, std::memory_order_relaxed);
  try {
    // The thread uses keyed and stop after this call returns, so both must live until it is
    // joined.
    aheadThread_ = std::thread([this, texts = std::move(texts), keyed, stop] {
      try {
        KeyTexts(texts, ahead_, aheadUnavailable_, keyed, stop);
      } catch (...) {
        aheadFailure_ = std::current_exception();
      }
      // Pairs with the acquire in KeyAhead: whoever reads true also sees aheadFailure_ as set
      // above.
      aheadDone_.store(true, std::memory_order_release);
    });
  } catch (const std::system_error&) {  // no thread to be had: KeyNew keys them all
    ahead_.clear();
  }
}

void MoleculeKeyTable::TakeKeysAhead() {
  if (!aheadThread_.joinable()) return;
  aheadThread_.join();
  // Nothing else has grown keys_ since the batch began, so each key lands at its text's number. A
  // failed batch is appended too, its unkeyed places reading Unreadable.
  keys_.insert(keys_.end(), std::make_move_iterator(ahead_.begin()), std::make_move_iterator(ahead_.end()));
  ahead_.clear();
  if (aheadUnavailable_) unavailable_ = std::exchange(aheadUnavailable_, std::nullopt);
  if (aheadFailure_) std::rethrow_exception(std::exchange(aheadFailure_, nullptr));
}

void MoleculeKeyTable::KeyTexts(std::span<const std::string_view> texts, std::span<MoleculeKey> keys,
                                std::optional<WordedMessage>& unavailable, std::atomic<std::uint64_t>* keyed,
                                const std::atomic<bool>* stop) {
  try {
    // Without RDKit even cached keys go unused: KeyMolecules throws, and the message is kept for
    // Key to raise.
    if (cache_ != nullptr && MoleculesAvailable()) {
      KeyThroughCache(texts, keys, keyed, stop);
    } else {
      KeyMolecules(texts, keys, kind_, maxAtoms_, keyed, stop, threads_);
    }
  } catch (const UnreadableCompound& error) {  // no RDKit: every text fails with this message
    unavailable = error.Message();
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
  // KeyMolecules counts the missing ones itself: of 100 texts with 70 found, 70 are added here and
  // 30 there.
  if (keyed != nullptr) keyed->fetch_add(texts.size() - missing.size(), std::memory_order_relaxed);
  // Asked before the keying, so that a cache that cannot be written is refused before the long
  // work.
  if (!missing.empty()) cache_->RefuseUnlessWritable();
  std::vector<MoleculeKey> made(missing.size());
  if (!missing.empty()) KeyMolecules(missing, made, kind_, maxAtoms_, keyed, stop, threads_);
  // If only the second of three texts was found, places is 0, 2 and made[1] goes to keys[2].
  for (std::size_t i = 0; i < places.size(); ++i) keys[places[i]] = std::move(made[i]);
  cache_->Keep(texts, kind_, keys, found);
}

// The reference points into keys_, so a later KeyNew or KeyAhead may invalidate it.
const std::string& MoleculeKeyTable::Key(std::uint32_t number) const {
  if (unavailable_) throw UnreadableCompound(*unavailable_);
  // A text added but not yet taken into keys_ makes at() throw std::out_of_range.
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
