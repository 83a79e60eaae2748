#include "cli/options.h"
#include "python/missing.h"
