#pragma once

#include "core/similarity/search_kernel_set.h"

namespace identity::similarity {

// Defined each in the file of its instruction set.
extern const SearchKernelSet kPortableSearch;

}  // namespace identity::similarity
