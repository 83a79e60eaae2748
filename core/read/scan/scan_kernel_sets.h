#pragma once

#include "scan_kernel_set.h"

namespace identity::scan {

// Defined each in the file of its instruction set; the x86 ones exist only in x86-64 builds.
extern const KernelSet kPortableKernels;
extern const KernelSet kAvx2Kernels;
extern const KernelSet kAvx512Kernels;

}  // namespace identity::scan
