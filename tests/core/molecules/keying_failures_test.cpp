// Failures met while keying on every core: whichever thread meets one, the caller gets it, and a
// failed allocation inside RDKit is never taken for a compound it cannot read.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/files/error_display.h"
#include "core/molecules/compound_identity.h"
#include "core/molecules/molecule_key_pool.h"
#include "core/molecules/molecule_module.h"
#include "tests/support/failing_allocations.h"

namespace identity {
namespace {

// Keys every text as itself, but throws what `fail` throws on the text "fail", and writes down on
// which thread it was given each text, in order.
class RecordingKeyer : public MoleculeKeyer {
 public:
  struct Call {
    std::thread::id thread;
    std::string text;
  };

  RecordingKeyer(std::vector<Call>& calls, std::mutex& mutex, void (*fail)())
      : calls_(calls), mutex_(mutex), fail_(fail) {}

  KeyOutcome Key(std::string_view smiles, std::string& key) override {
    {
      const std::lock_guard lock(mutex_);
      calls_.push_back({std::this_thread::get_id(), std::string(smiles)});
    }
    if (smiles == "fail") fail_();
    key.assign(smiles);
    return KeyOutcome::Keyed;
  }

 private:
  std::vector<Call>& calls_;
  std::mutex& mutex_;
  void (*const fail_)();
};

struct Keying {
  std::vector<RecordingKeyer::Call> calls;
  std::mutex mutex;

  // Keys `count` texts "C", the one at `failAt` "fail", on every core.
  void Run(std::size_t count, std::size_t failAt, void (*fail)()) {
    std::vector<std::string_view> texts(count, "C");
    if (failAt < count) texts[failAt] = "fail";
    std::vector<MoleculeKey> keys(count);
    KeyMoleculesWith([&] { return std::make_unique<RecordingKeyer>(calls, mutex, fail); }, texts, keys, 100);
  }
};

struct FailureCase {
  const char* name;
  void (*fail)();
  const char* message;  // what the run says of it
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class KeyingFailureTest : public ::testing::TestWithParam<FailureCase> {};

// Far into the texts, where every worker has begun: the failure ends the keying with the caller's
// exception, the one the worker met.
TEST_P(KeyingFailureTest, AWorkersFailureIsTheCallers) {
  Keying keying;
  try {
    keying.Run(20'000, 12'345, GetParam().fail);
    ADD_FAILURE() << "the keying ended without the failure";
  } catch (...) {
    EXPECT_EQ(CurrentErrorMessage(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(Failures, KeyingFailureTest,
                         ::testing::Values(FailureCase{"OutOfMemory", [] { throw std::bad_alloc(); }, "Out of memory"},
                                           // RDKit's Invar::Invariant is a std::runtime_error
                                           FailureCase{"ToolkitInvariant",
                                                       [] { throw std::runtime_error("Invariant Violation"); },
                                                       "Invariant Violation"}),
                         [](const auto& info) { return std::string(info.param.name); });

// RDKit makes its tables on first use: the caller's thread keys first, before any worker starts, so
// that a failure there is met by the caller alone.
TEST(KeyingSetUpTest, TheCallersThreadKeysFirst) {
  Keying keying;
  keying.Run(5'000, 5'000, [] {});
  ASSERT_FALSE(keying.calls.empty());
  EXPECT_EQ(keying.calls.front().thread, std::this_thread::get_id());
  EXPECT_EQ(keying.calls.front().text, kFirstMolecule);
  EXPECT_EQ(keying.calls.size(), 5'001U);
}

struct KindCase {
  const char* name;
  MoleculeKeyKind kind;
};

void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

class RdkitAllocationTest : public ::testing::TestWithParam<KindCase> {};

// Once RDKit cannot allocate, reading a SMILES fails with std::bad_alloc, which must end the run
// instead of leaving the compound out as unreadable.
TEST_P(RdkitAllocationTest, AFailedAllocationIsNotAnUnreadableCompound) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  const std::unique_ptr<MoleculeKeyer> keyer = MakeMoleculeKeyer(GetParam().kind);
  std::string key;
  ASSERT_EQ(keyer->Key(kFirstMolecule, key), KeyOutcome::Keyed);  // the keyer's text buffer is now long enough
  key.reserve(1 << 16);
  bool thrown = false;
  std::thread starved([&] {
    test::FailAllocationsOnThisThread();
    try {
      keyer->Key("CCO", key);
    } catch (const std::bad_alloc&) {
      thrown = true;
    }
  });
  starved.join();
  EXPECT_TRUE(thrown);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RdkitAllocationTest,
                         ::testing::Values(KindCase{"Smiles", CompoundIdentity::Smiles},
                                           KindCase{"Standard", CompoundIdentity::Standard},
                                           KindCase{"Scaffold", CompoundIdentity::Scaffold},
                                           KindCase{"Fingerprint", MorganFingerprint{}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace identity
