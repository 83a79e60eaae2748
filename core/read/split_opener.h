#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/read/marker_stream.h"
#include "core/read/record_stream.h"

namespace identity {

// Opens a split named as the user gave it, for its markers or for its whole records.
class SplitOpener {
 public:
  virtual ~SplitOpener() = default;
  virtual std::unique_ptr<MarkerStream> OpenMarkers(const std::string& name) const = 0;
  virtual std::unique_ptr<RecordStream> OpenRecords(const std::string& name) const = 0;
  // The records for their keys alone, as a comparison by position shows them: a split that cannot
  // say which of its columns are the compounds is read all the same, its compounds then empty.
  virtual std::unique_ptr<RecordStream> OpenRecordKeys(const std::string& name) const { return OpenRecords(name); }
  // Whether the split was read from a file, whose messages number its records from 1 as its lines
  // stand, rather than held in memory, whose records are numbered from 0 as arrays index them.
  virtual bool FromFile(const std::string& /*name*/) const { return true; }
  // Whether messages may count the split's records as its lines, as the window counts a marker
  // file's: a table's rows, a header and quoted line breaks aside, are not its lines.
  virtual bool RecordsAreLines(const std::string& /*name*/) const { return true; }
  // The splits a name stands for in a run of each split on its own: the name alone, unless the
  // opener reads several splits from one file.
  virtual std::vector<std::string> EverySplit(const std::string& name) const { return {name}; }
};

// The splits the names stand for, in turn.
inline std::vector<std::string> EverySplit(const SplitOpener& splits, const std::vector<std::string>& names) {
  std::vector<std::string> every;
  for (const std::string& name : names)
    for (std::string& split : splits.EverySplit(name)) every.push_back(std::move(split));
  return every;
}

// How messages number record `record` (from 1) of split `name`.
inline std::uint64_t RecordInMessages(const SplitOpener& splits, const std::string& name, std::uint64_t record) {
  return splits.FromFile(name) ? record : record - 1;
}

}  // namespace identity
