#include "core/molecules/key_cache.h"

// A build without RDKit (the headless and ARM64 ones) makes no keys to keep, and goes without
// SQLite: a cache asked of it is refused as it opens.

namespace identity {

namespace {

[[noreturn]] void NoCache(const std::string& file) {
  throw KeyCacheError(file, "this build has no RDKit, so it makes no keys to keep in a key cache");
}

}  // namespace

KeyCache::KeyCache(const PrivateFileAccess& /*files*/, const std::string& file, std::string /*toolkit*/) : file_(file) {
  NoCache(file);
}
KeyCache::~KeyCache() = default;
void KeyCache::RefuseUnlessWritable() const { NoCache(file_); }
std::string KeyCache::DefaultToolkit() { return {}; }
void KeyCache::Find(std::span<const std::string_view>, const MoleculeKeyKind&, std::span<MoleculeKey>,
                    std::vector<bool>&) {
  NoCache(file_);
}
void KeyCache::Keep(std::span<const std::string_view>, const MoleculeKeyKind&, std::span<const MoleculeKey>,
                    const std::vector<bool>&) {
  NoCache(file_);
}
void KeyCache::Bound(std::uint64_t) { NoCache(file_); }
std::uint64_t KeyCache::BytesUsed() { NoCache(file_); }

}  // namespace identity
