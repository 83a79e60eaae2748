#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/molecules/compound_identity.h"

namespace identity {

// Keys `texts` under a molecular `identity`: keys[i] becomes the key of texts[i], or nothing when
// RDKit cannot read it. One worker per core, each with a keyer of its own, takes the texts in
// runs; the caller's thread is one of them, and the only one when no thread can be started.
// `keyed`, when given, counts the texts done as they are done. Throws UnreadableCompound when
// this build has no RDKit, and whatever a worker met (a failed allocation, say). `stop`, when
// given, is watched between runs: once it is set, every worker ends its run and KeyMolecules
// throws KeyingStopped, so that a caller that was asked to stop (Ctrl-C in Python) can.
void KeyMolecules(std::span<const std::string_view> texts, std::span<std::optional<std::string>> keys,
                  CompoundIdentity identity, std::atomic<std::uint64_t>* keyed = nullptr,
                  const std::atomic<bool>* stop = nullptr);

class KeyingStopped : public std::runtime_error {
 public:
  KeyingStopped() : std::runtime_error("keying the compounds was stopped") {}
};

}  // namespace identity
