#pragma once

#include "core/similarity/search_kernel_set.h"

namespace identity::similarity {

// Defined each in the file of its instruction set; the x86 ones exist only in x86-64 builds, the
// NEON one only in ARM64 builds.
extern const SearchKernelSet kPortableSearch;
extern const SearchKernelSet kAvx2Search;
extern const SearchKernelSet kAvx512Search;
extern const SearchKernelSet kNeonSearch;

}  // namespace identity::similarity
