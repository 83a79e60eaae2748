#include "tests/support/failing_allocations.h"

#include <cstdlib>
#include <new>

namespace {

thread_local bool failing = false;

void* Allocate(std::size_t size) noexcept {
  if (failing) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

namespace identity::test {

void FailAllocationsOnThisThread() { failing = true; }

}  // namespace identity::test

// Every form that a sanitizer would otherwise pair with its own: what malloc gave, free takes back.
void* operator new(std::size_t size) {
  void* memory = Allocate(size);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
