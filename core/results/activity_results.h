#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/activities/activity_column.h"
#include "core/activities/activity_duplicates.h"
#include "core/activities/activity_summary.h"

namespace identity {

// Which columns of a table hold activities, and how they are read.
struct ActivitySettings {
  std::vector<std::string> columns;  // header names, or numbers from 1
  ActivityKind kind = ActivityKind::Automatic;
  DecimalMark decimal = DecimalMark::Point;
  std::size_t maxClasses = 10;
  bool duplicates = false;  // look for compounds whose values disagree
  ActivityTolerance tolerance;
};

// One activity column of a split, summarised.
struct NamedColumnActivities {
  std::string column;
  ColumnActivities activities;
  std::optional<ActivityDuplicates> duplicates;  // when they were looked for
};

// What the activity columns of one split hold, computed once for every output.
struct SplitActivities {
  std::string split;
  std::uint64_t records = 0;
  std::vector<NamedColumnActivities> columns;
};

// Gathers the activity columns of a split record by record, from a table or from values held in
// memory.
class SplitActivityReader {
 public:
  // With `duplicates`, each value comes with its compound, and the duplicates are looked for.
  SplitActivityReader(const ActivitySettings& settings, bool duplicates);

  // Column `column`'s value of record `record` (from 1) in category `category`, read as
  // ActivityColumnReader::Add reads it, with the record's compound as the identity sees it when the
  // duplicates are looked for; raises ActivityColumnError.
  void Add(std::size_t column, std::uint64_t record, SetCategory category, std::string_view field,
           const std::string* compound);
  void Add(std::size_t column, std::uint64_t record, SetCategory category, const ActivityValue& value,
           std::string_view written, const std::string* compound);
  // The column summarised, its duplicates found; raises ActivityColumnError. Once a column.
  NamedColumnActivities FinishColumn(std::size_t column);

 private:
  const ActivitySettings& settings_;
  std::vector<ActivityColumnReader> readers_;
  std::vector<std::vector<KeyedActivity>> keyed_;  // by column, when the duplicates are looked for
};

}  // namespace identity
