#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/molecules/compound_identity.h"

namespace identity {

// Keys `texts` under a molecular `identity`: keys[i] becomes the key of texts[i], or nothing when
// RDKit cannot read it. One worker per core, each with a keyer of its own, takes the texts in
// runs; the caller's thread is one of them, and the only one when no thread can be started.
// `keyed`, when given, counts the texts done as they are done. Throws UnreadableCompound when
// this build has no RDKit, and whatever a worker met (a failed allocation, say).
void KeyMolecules(std::span<const std::string_view> texts, std::span<std::optional<std::string>> keys,
                  CompoundIdentity identity, std::atomic<std::uint64_t>* keyed = nullptr);

}  // namespace identity
