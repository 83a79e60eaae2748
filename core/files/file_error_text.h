#pragma once

#include <string>

#include "core/files/named_files.h"

namespace identity {

// What a failed file operation tells in the option form, after the file's name: the window's
// message, and where that is only a number, what happened in words too ("I/O error 112 (no
// space left on the device)."); a folder named as a file is said to be one, and a name that is no
// path says why: its folder is missing, or a name on the way is a file.
std::string FileErrorText(const NamedInOutError& error);

// What happened in words ("no space left on the device", "the name holds * or ?"), empty where
// the operating system and the code tell nothing more; for a face that words the rest its own way.
std::string FileErrorWords(const NamedInOutError& error);

}  // namespace identity
