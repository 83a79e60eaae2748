#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "core/forms/label_mapping.h"
#include "core/forms/split_forms.h"
#include "core/read/stored_markers.h"

namespace identity::python {

// How files in other forms are read, as Python's keyword arguments say: labels= ("LABEL=SET,...",
// else the default label mapping), label_column= and compound_column= (a header's name or a column
// number from 1) and records= (how many records index lists stand for).
struct FileReading {
  std::optional<std::string> labels = {};
  std::optional<std::string> labelColumn = {};
  std::optional<std::string> compoundColumn = {};
  std::optional<std::int64_t> records = {};  // checked as it is given
};

// A labels text that is no such list raises std::invalid_argument.
SplitReadSettings ReadSettings(const FileReading& reading);

// The set marker of each label; a label the mapping does not know raises std::invalid_argument.
std::vector<unsigned char> MarkersOfLabels(const std::vector<std::string>& labels, const LabelMapping& mapping);

// One index list of from_indices: its name, its set's marker and its 0-based rows, read where
// NumPy holds them (int32 as well as int64, the two that splitters return, and uint64).
struct IndexList {
  std::string name;
  unsigned char marker;
  std::variant<std::span<const std::int32_t>, std::span<const std::int64_t>, std::span<const std::uint64_t>> rows;
};

// A split of `records` records from index lists, by the rules of the command line's index lists
// (FileFormatError for a row that is negative, out of range or in two lists).
StoredMarkers MarkersOfIndexLists(std::uint64_t records, const std::vector<IndexList>& lists);

}  // namespace identity::python
