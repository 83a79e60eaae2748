#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/forms/table_split.h"
#include "core/results/activity_results.h"
#include "core/runs/activity_rows.h"

namespace identity {

// Where an activity column stands in a table: the header's name, or a number from 1; nothing when
// the table lacks it.
std::optional<std::size_t> ActivityColumnPosition(const TableSplit& table, const std::string& column);
// The same among a header's names (none without a header).
std::optional<std::size_t> ColumnPosition(const std::vector<std::string>& names, const std::string& column);

// Why the table lacks that column: it names the columns the table has, or asks for a number.
std::string MissingActivityColumnMessage(const TableSplit& table, const std::string& column);
std::string MissingActivityColumnMessage(const std::vector<std::string>& names, const std::string& column);

// Reads the activity columns asked (settings.columns) of rows in any holder, each at the rows'
// positions, in one pass over its records. With `compounds`, each record's compound as the identity
// sees it (in record order; none for a record left out of the duplicates), the duplicates are
// looked for too; `recordsRead`, when given, counts the records as they are read, in steps of a few
// thousand. A row too short for a column, or values that cannot be read as asked, raise
// FileFormatError naming the file and line.
SplitActivities ReadActivities(ActivityRows& rows, const std::string& split, const ActivitySettings& settings,
                               const std::vector<std::optional<std::string>>* compounds = nullptr,
                               std::atomic<std::uint64_t>* recordsRead = nullptr);

}  // namespace identity
