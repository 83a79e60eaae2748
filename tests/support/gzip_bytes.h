#pragma once

#include <string>

namespace identity::test {

// `text` compressed as one gzip member (only in builds with zlib).
std::string GzipBytes(const std::string& text);

}  // namespace identity::test
