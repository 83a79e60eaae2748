#include "core/molecules/molecule_key_pool.h"

#include <exception>
#include <memory>

#include "core/molecules/molecule_module.h"
#include "core/molecules/smiles_atoms.h"
#include "core/threads/shared_runs.h"

namespace identity {

namespace {

// Texts a worker takes at a time: enough to make taking them cheap, few enough that the workers
// end together.
constexpr std::size_t kRun = 64;

class KeyingWork {
 public:
  KeyingWork(const MoleculeKeyerSource& makeKeyer, std::span<const std::string_view> texts, std::span<MoleculeKey> keys,
             std::size_t maxAtoms, std::atomic<std::uint64_t>* keyed, const std::atomic<bool>* stop)
      : makeKeyer_(makeKeyer),
        texts_(texts),
        keys_(keys),
        maxAtoms_(maxAtoms),
        keyed_(keyed),
        stop_(stop),
        runs_(texts.size(), kRun) {}

  std::size_t Runs() const { return runs_.Runs(); }

  // One worker's share, until every text is taken; a failure ends every worker's share at its next text, since once
  // memory has run out each molecule more is another chance of RDKit meeting it where it cannot throw (it asserts).
  void Run() noexcept {
    try {
      const std::unique_ptr<MoleculeKeyer> keyer = makeKeyer_();
      std::string key;
      std::size_t begin = 0;
      std::size_t end = 0;
      while (!Stopped() && runs_.Take(begin, end)) {
        for (std::size_t i = begin; i < end; ++i) {
          if (runs_.Failed()) return;
          keys_[i] = KeyOf(*keyer, texts_[i], key);
        }
        if (keyed_ != nullptr) keyed_->fetch_add(end - begin, std::memory_order_relaxed);
      }
    } catch (...) {
      runs_.Fail(std::current_exception());
    }
  }

  void RethrowFailure() const {
    runs_.RethrowFailure();
    if (Stopped()) throw KeyingStopped();
  }

 private:
  bool Stopped() const { return stop_ != nullptr && stop_->load(std::memory_order_relaxed); }

  MoleculeKey KeyOf(MoleculeKeyer& keyer, std::string_view text, std::string& key) const {
    if (const auto refused = RefusedBeforeKeying(text, maxAtoms_)) return *refused;
    switch (keyer.Key(text, key)) {
      case KeyOutcome::Keyed:
        return key;
      case KeyOutcome::Unreadable:
        return NoKey::Unreadable;
      case KeyOutcome::NoKey:
        break;
    }
    return NoKey::Unkeyable;
  }

  const MoleculeKeyerSource& makeKeyer_;
  const std::span<const std::string_view> texts_;
  const std::span<MoleculeKey> keys_;
  const std::size_t maxAtoms_;
  std::atomic<std::uint64_t>* const keyed_;
  const std::atomic<bool>* const stop_;
  SharedRuns runs_;
};

}  // namespace

// A NUL byte would cut RDKit's reading short; the atoms are counted before RDKit reads anything,
// as it takes minutes on a molecule of thousands.
std::optional<NoKey> RefusedBeforeKeying(std::string_view text, std::size_t maxAtoms) {
  if (text.find('\0') != std::string_view::npos) return NoKey::HoldsNul;
  if (HeavyAtomsWritten(text, maxAtoms) > maxAtoms) return NoKey::TooManyAtoms;
  return std::nullopt;
}

void KeyMolecules(std::span<const std::string_view> texts, std::span<MoleculeKey> keys, const MoleculeKeyKind& kind,
                  std::size_t maxAtoms, std::atomic<std::uint64_t>* keyed, const std::atomic<bool>* stop,
                  unsigned threads) {
  KeyMoleculesWith([&kind] { return MakeMoleculeKeyer(kind); }, texts, keys, maxAtoms, keyed, stop, threads);
}

void KeyMoleculesWith(const MoleculeKeyerSource& makeKeyer, std::span<const std::string_view> texts,
                      std::span<MoleculeKey> keys, std::size_t maxAtoms, std::atomic<std::uint64_t>* keyed,
                      const std::atomic<bool>* stop, unsigned threads) {
  {  // RDKit's one-time set-up, on this thread alone: a failure there is thrown here, not met by every worker at once
    std::string key;
    makeKeyer()->Key(kFirstMolecule, key);
  }
  KeyingWork work(makeKeyer, texts, keys, maxAtoms, keyed, stop);
  RunOnThreads(WorkersFor(work.Runs(), threads), [&work] { work.Run(); });
  work.RethrowFailure();
}

}  // namespace identity
