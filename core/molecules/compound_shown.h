#pragma once

#include <string>
#include <string_view>

namespace identity {

// A compound as messages show it: whole when short, else its first bytes and its length, so that a
// 100,000-byte SMILES does not fill the screen ("CCCCCC... (100000 bytes)").
std::string CompoundShown(std::string_view compound);

}  // namespace identity
