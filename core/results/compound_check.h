#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace identity {

// A position where the text after the keys differs.
struct CompoundMismatch {
  std::uint64_t position = 0;
  std::string first;
  std::string second;
};

// Two splits' compounds compared record by record: the first mismatches out of how many, over how
// many records.
struct CompoundCheck {
  std::string split1;  // the names as given
  std::string split2;
  std::uint64_t records = 0;
  std::uint64_t mismatches = 0;
  std::vector<CompoundMismatch> shown;
  std::optional<std::string> identity = {};   // the molecular identity compared under, if not the text
  std::array<std::uint64_t, 2> missing = {};  // by split, the records without a compound
  // By split, the records left out as unreadable, where they are skipped: their positions are not compared.
  std::optional<std::array<std::uint64_t, 2>> unreadable = {};
};

}  // namespace identity
