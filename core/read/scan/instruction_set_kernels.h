#pragma once

#include "core/read/scan/kernel_set.h"

namespace identity::scan {

// Defined each in the file of its instruction set; the x86 ones exist only in x86-64 builds, the
// NEON one only in ARM64 builds.
extern const KernelSet kPortableKernels;
extern const KernelSet kAvx2Kernels;
extern const KernelSet kAvx512Kernels;
extern const KernelSet kNeonKernels;

}  // namespace identity::scan
