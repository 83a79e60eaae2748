#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "core/molecules/compound_identity.h"
#include "core/molecules/molecule_keys.h"

namespace identity {

// Why a compound has no key.
enum class NoKey : std::uint8_t {
  Unreadable,    // RDKit cannot read it
  Unkeyable,     // RDKit reads it but cannot make its key under the identity
  HoldsNul,      // RDKit would read it only up to the NUL byte
  TooManyAtoms,  // more atoms than the limit, never given to RDKit
};

// A compound's key, or why it has none. One made without a value is Unreadable, so that a text left
// unkeyed is never taken for one with the empty key (the scaffold of every acyclic molecule).
using MoleculeKey = std::variant<NoKey, std::string>;

// Why `text` is never given to RDKit (a NUL byte, more than `maxAtoms` atoms other than hydrogen), or nothing. Unlike
// RDKit's answers these depend on the run's limit, so no key cache keeps them.
std::optional<NoKey> RefusedBeforeKeying(std::string_view text, std::size_t maxAtoms);

// Keys `texts` as `kind` says (a molecular identity or a fingerprint): keys[i] becomes the key of texts[i], or why it
// has none. A text that holds a NUL byte or writes more than `maxAtoms` atoms other than hydrogen is never given to
// RDKit. One worker per core, each with a keyer of its own, takes the texts in runs; the caller's thread is one of
// them, and the only one when no thread can be started. `keyed`, when given, counts the texts done as they are done.
// Throws UnreadableCompound when this build has no RDKit, and whatever a worker met (a failed allocation, say). `stop`,
// when given, is watched between runs: once it is set, every worker ends its run and KeyMolecules throws KeyingStopped,
// so that a caller that was asked to stop (Ctrl-C in Python) can. `threads` other than 0 caps the workers.
// RDKit's one-time set-up (its periodic table, say) is done on the caller's thread before any worker starts, so that
// a failure there is the caller's.
void KeyMolecules(std::span<const std::string_view> texts, std::span<MoleculeKey> keys, const MoleculeKeyKind& kind,
                  std::size_t maxAtoms, std::atomic<std::uint64_t>* keyed = nullptr,
                  const std::atomic<bool>* stop = nullptr, unsigned threads = 0);

// KeyMolecules with keyers from `makeKeyer` instead of the RDKit module, each thread's its own: a test's seam.
using MoleculeKeyerSource = std::function<std::unique_ptr<MoleculeKeyer>()>;
void KeyMoleculesWith(const MoleculeKeyerSource& makeKeyer, std::span<const std::string_view> texts,
                      std::span<MoleculeKey> keys, std::size_t maxAtoms, std::atomic<std::uint64_t>* keyed = nullptr,
                      const std::atomic<bool>* stop = nullptr, unsigned threads = 0);

// What the caller's thread keys first, for RDKit's one-time set-up: a ring, a chain, charges and fragments, so that
// reading it, standardising it, taking its scaffold and its fingerprint each meet their tables.
inline constexpr std::string_view kFirstMolecule = "OC(=O)c1ccccc1CC[NH3+].[Cl-]";

class KeyingStopped : public std::runtime_error {
 public:
  KeyingStopped() : std::runtime_error("keying the compounds was stopped") {}
};

}  // namespace identity
