#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace identity::test {

// A table read by the RFC 4180 rules of identity-cli, plainly, from the whole text at once.
struct ReferenceTable {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::uint64_t> lines;              // the line on which each row starts
  std::optional<std::uint64_t> unclosedQuoteAt;  // the line of a quote still open at the end
  bool utf16 = false;                            // UTF-16 text, refused before any row
  bool crOnlyLineEnds = false;                   // lone CRs and no LF, refused before any row
};

ReferenceTable ReferenceTableRows(const std::string& text, char delimiter);

}  // namespace identity::test
