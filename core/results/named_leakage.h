#pragma once

#include <string>

#include "core/compare/compound_leakage.h"

namespace identity {

// The leakage of one split, with its name as given.
struct NamedLeakage {
  std::string split;
  SplitLeakage leakage;
};

}  // namespace identity
