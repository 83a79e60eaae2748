#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "core/molecules/compound_identity.h"
#include "core/molecules/key_cache.h"
#include "core/molecules/molecule_key_pool.h"
#include "core/molecules/smiles_atoms.h"

namespace identity {

// The distinct compound texts of one or more splits, each held once with its key under a molecular
// identity, so that each is keyed once however often and wherever it stands. Texts are added as
// they are read, then keyed together on every core (KeyMolecules).
class MoleculeKeyTable {
 public:
  // Texts that write more than `maxAtoms` atoms other than hydrogen are not read. With a `cache`, the
  // keys it holds are taken from it, and the others, once made, are kept in it. `threads` other
  // than 0 caps the threads that key them.
  explicit MoleculeKeyTable(const MoleculeKeyKind& kind, std::size_t maxAtoms = kDefaultMaxAtoms,
                            KeyCache* cache = nullptr, unsigned threads = 0);
  ~MoleculeKeyTable();
  MoleculeKeyTable(const MoleculeKeyTable&) = delete;
  MoleculeKeyTable& operator=(const MoleculeKeyTable&) = delete;

  // The number of `text`, from 0 in the order the texts were first added.
  std::uint32_t Add(std::string_view text);
  // Keys the texts added since the last call; `keyed`, when given, counts them as they are done.
  // Once `stop` is set it throws KeyingStopped, and the table keys nothing more. Throws
  // KeyCacheError when the cache cannot be used.
  void KeyNew(std::atomic<std::uint64_t>* keyed = nullptr, const std::atomic<bool>* stop = nullptr);
  // Starts keying, on other threads, the texts added since keying last began, and returns at once,
  // so that a reader goes on adding texts while the first ones are keyed: when enough of them wait
  // and no keying runs still. KeyNew waits for it and keys the rest.
  void KeyAhead(std::atomic<std::uint64_t>* keyed = nullptr, const std::atomic<bool>* stop = nullptr);
  // The texts added so far.
  std::size_t Size() const { return texts_.size(); }

  std::string_view Text(std::uint32_t number) const { return texts_[number]; }
  // The key of a keyed text. Throws UnreadableCompound, saying why with the text, when it has none
  // (RDKit cannot read it, it holds a NUL byte, it has more atoms than the limit...), and when this
  // build has no RDKit.
  const std::string& Key(std::uint32_t number) const;
  // The number of a text added before, or nothing.
  std::optional<std::uint32_t> Find(std::string_view text) const;

 private:
  // Keys `texts` into `keys`, or keeps why nothing can be keyed in `unavailable`.
  void KeyTexts(std::span<const std::string_view> texts, std::span<MoleculeKey> keys,
                std::optional<WordedMessage>& unavailable, std::atomic<std::uint64_t>* keyed,
                const std::atomic<bool>* stop);
  // Waits for the keying KeyAhead began, takes its keys, and raises what it met.
  void TakeKeysAhead();
  void KeyThroughCache(std::span<const std::string_view> texts, std::span<MoleculeKey> keys,
                       std::atomic<std::uint64_t>* keyed, const std::atomic<bool>* stop);

  const MoleculeKeyKind kind_;
  const std::size_t maxAtoms_;
  const unsigned threads_;
  KeyCache* const cache_;
  std::deque<std::string> texts_;  // no copies as it grows, so the index's views stay valid
  std::unordered_map<std::string_view, std::uint32_t> numbers_;
  std::vector<MoleculeKey> keys_;             // of the texts keyed so far
  std::optional<WordedMessage> unavailable_;  // why nothing can be keyed, if so

  // The keying KeyAhead began: the texts from keys_.size() on, into ahead_.
  std::thread aheadThread_;
  std::atomic<bool> aheadDone_{false};
  std::vector<MoleculeKey> ahead_;
  std::optional<WordedMessage> aheadUnavailable_;
  std::exception_ptr aheadFailure_;
};

}  // namespace identity
