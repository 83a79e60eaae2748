#include "core/start_up/chosen_kernels.h"

#include "core/read/scan/kernel_set.h"
#include "core/similarity/search_kernel_set.h"
#include "core/threads/thread_limit.h"

namespace identity {

void ChooseKernels() {
  scan::ChosenKernelSet();
  similarity::ChosenSearchKernels();
  ThreadLimit();  // read here first, so that a value that is no count stops the face at once
}

}  // namespace identity
