#pragma once

#include <ios>
#include <ostream>

#include "core/numbers/extended_float.h"

namespace identity {

// GoogleTest shows an ExtendedFloat as a hexadecimal floating literal, -0x8000000000000000p-62
// for -2, instead of its bytes.
inline void PrintTo(const ExtendedFloat& value, std::ostream* out) {
  *out << (value.SignBit() ? "-" : "") << "0x" << std::hex << value.Significand() << std::dec << "p"
       << value.Exponent();
}

}  // namespace identity
