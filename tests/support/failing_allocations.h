#pragma once

namespace identity::test {

// From this call on, every allocation of the calling thread through operator new fails with
// std::bad_alloc. Only in a test program that links failing_allocations.cpp, which replaces the
// program's operator new and delete.
void FailAllocationsOnThisThread();

}  // namespace identity::test
