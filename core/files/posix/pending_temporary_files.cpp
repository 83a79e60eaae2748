#include "core/files/posix/pending_temporary_files.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>

namespace identity {

namespace {

// A slot is taken by a compare-and-swap and its name published by a release store, so that a handler
// interrupting any thread at any point reads either no name or a whole one. Lock-free atomics and
// unlink() are what a handler may use.
enum SlotState : int { kFree, kFilling, kHeld };
static_assert(std::atomic<int>::is_always_lock_free);

struct Slot {
  std::atomic<int> state{kFree};
  std::array<char, PATH_MAX> name{};
};

// A command writes one output at a time; a few more for a host that writes several at once.
std::array<Slot, 8> slots;

extern "C" void RemoveAndResignal(int signal) {
  for (Slot& slot : slots)
    if (slot.state.load(std::memory_order_acquire) == kHeld) ::unlink(slot.name.data());
  // SA_RESETHAND has put back the default action: the signal ends the process, at once or as soon
  // as the handler returns.
  ::raise(signal);
}

}  // namespace

PendingTemporaryFile::PendingTemporaryFile(const std::string& name) {
  if (name.size() >= PATH_MAX) return;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    int expected = kFree;
    if (!slots[i].state.compare_exchange_strong(expected, kFilling, std::memory_order_acquire)) continue;
    std::memcpy(slots[i].name.data(), name.c_str(), name.size() + 1);
    slots[i].state.store(kHeld, std::memory_order_release);
    slot_ = static_cast<int>(i);
    return;
  }
}

void PendingTemporaryFile::Forget() {
  if (slot_ < 0) return;
  slots[static_cast<std::size_t>(slot_)].state.store(kFree, std::memory_order_release);
  slot_ = -1;
}

void RemovePendingTemporaryFilesOnInterrupt() {
  for (const int signal : {SIGINT, SIGTERM}) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction removing {};
    removing.sa_handler = RemoveAndResignal;
    removing.sa_flags = SA_RESETHAND;
    // One handler at a time: a second signal waits, and finds the names removed.
    sigemptyset(&removing.sa_mask);
    sigaddset(&removing.sa_mask, SIGINT);
    sigaddset(&removing.sa_mask, SIGTERM);
    ::sigaction(signal, &removing, nullptr);
  }
}

}  // namespace identity
