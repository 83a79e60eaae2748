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
};

ReferenceTable ReferenceTableRows(const std::string& text, char delimiter);

}  // namespace identity::test
