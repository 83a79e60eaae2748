#include "core/molecules/molecule_key_pool.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "core/molecules/molecule_module.h"
#include "core/molecules/smiles_atoms.h"

namespace identity {

namespace {

// Texts a worker takes at a time: enough to make taking them cheap, few enough that the workers
// end together.
constexpr std::size_t kRun = 64;

class KeyingWork {
 public:
  KeyingWork(std::span<const std::string_view> texts, std::span<MoleculeKey> keys, const MoleculeKeyKind& kind,
             std::size_t maxAtoms, std::atomic<std::uint64_t>* keyed, const std::atomic<bool>* stop)
      : texts_(texts), keys_(keys), kind_(kind), maxAtoms_(maxAtoms), keyed_(keyed), stop_(stop) {}

  // One worker's share, until every text is taken; a failure ends every worker's share.
  void Run() noexcept {
    try {
      const std::unique_ptr<MoleculeKeyer> keyer = MakeMoleculeKeyer(kind_);
      std::string key;
      while (!failed_.load(std::memory_order_relaxed) && !Stopped()) {
        const std::size_t begin = next_.fetch_add(kRun, std::memory_order_relaxed);
        if (begin >= texts_.size()) return;
        const std::size_t end = std::min(begin + kRun, texts_.size());
        for (std::size_t i = begin; i < end; ++i) keys_[i] = KeyOf(*keyer, texts_[i], key);
        if (keyed_ != nullptr) keyed_->fetch_add(end - begin, std::memory_order_relaxed);
      }
    } catch (...) {
      const std::lock_guard lock(mutex_);
      if (!failure_) failure_ = std::current_exception();
      failed_ = true;
    }
  }

  bool Stopped() const { return stop_ != nullptr && stop_->load(std::memory_order_relaxed); }

  void RethrowFailure() const {
    if (failure_) std::rethrow_exception(failure_);
    if (Stopped()) throw KeyingStopped();
  }

 private:
  // A NUL byte would cut RDKit's reading short; the atoms are counted before RDKit reads anything,
  // as it takes minutes on a molecule of thousands.
  MoleculeKey KeyOf(MoleculeKeyer& keyer, std::string_view text, std::string& key) const {
    if (text.find('\0') != std::string_view::npos) return NoKey::HoldsNul;
    if (HeavyAtomsWritten(text, maxAtoms_) > maxAtoms_) return NoKey::TooManyAtoms;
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

  const std::span<const std::string_view> texts_;
  const std::span<MoleculeKey> keys_;
  const MoleculeKeyKind kind_;
  const std::size_t maxAtoms_;
  std::atomic<std::uint64_t>* const keyed_;
  const std::atomic<bool>* const stop_;
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> failed_{false};
  std::mutex mutex_;
  std::exception_ptr failure_;
};

}  // namespace

void KeyMolecules(std::span<const std::string_view> texts, std::span<MoleculeKey> keys, const MoleculeKeyKind& kind,
                  std::size_t maxAtoms, std::atomic<std::uint64_t>* keyed, const std::atomic<bool>* stop) {
  KeyingWork work(texts, keys, kind, maxAtoms, keyed, stop);
  const std::size_t runs = (texts.size() + kRun - 1) / kRun;
  const std::size_t workers = std::min<std::size_t>(std::max(1U, std::thread::hardware_concurrency()), runs);
  std::vector<std::thread> helpers;
  try {
    while (helpers.size() + 1 < workers) helpers.emplace_back([&work] { work.Run(); });
  } catch (const std::system_error&) {  // a limit on processes or memory: fewer workers
  } catch (const std::bad_alloc&) {
  }
  work.Run();
  for (std::thread& helper : helpers) helper.join();
  work.RethrowFailure();
}

}  // namespace identity
