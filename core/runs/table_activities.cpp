#include "core/runs/table_activities.h"

#include <algorithm>

#include "core/files/file_format_error.h"
#include "core/words/comma_joined.h"

namespace identity {

std::optional<std::size_t> ActivityColumnPosition(const TableSplit& table, const std::string& column) {
  return ColumnPosition(table.HeaderNames(), column);
}

std::optional<std::size_t> ColumnPosition(const std::vector<std::string>& names, const std::string& column) {
  if (const auto named = std::ranges::find(names, column); named != names.end())
    return static_cast<std::size_t>(named - names.begin());
  const bool digits =
      !column.empty() && column.size() <= 9 && std::ranges::all_of(column, [](char c) { return c >= '0' && c <= '9'; });
  if (digits && std::stoul(column) >= 1) return std::stoul(column) - 1;
  return std::nullopt;
}

std::string MissingActivityColumnMessage(const TableSplit& table, const std::string& column) {
  return MissingActivityColumnMessage(table.HeaderNames(), column);
}

std::string MissingActivityColumnMessage(const std::vector<std::string>& names, const std::string& column) {
  if (names.empty()) return "no activity column \"" + column + "\": the table has no header; name it by number";
  return "no activity column \"" + column + "\" among the table's columns: " + CommaJoined(names);
}

SplitActivities ReadActivities(ActivityRows& rows, const std::string& split, const ActivitySettings& settings,
                               const std::vector<std::optional<std::string>>* compounds,
                               std::atomic<std::uint64_t>* recordsRead) {
  // The count is shared with the progress line's thread: added to in steps, not per record.
  constexpr std::uint64_t kCountStep = 4096;
  const auto count = [&](std::uint64_t records) {
    if (recordsRead != nullptr) recordsRead->fetch_add(records, std::memory_order_relaxed);
  };
  SplitActivities result{split, 0, {}};
  SplitActivityReader reader(settings, compounds != nullptr);
  while (rows.Next()) {
    const std::uint64_t number = ++result.records;
    if (number % kCountStep == 0) count(kCountStep);
    const SetCategory category = CategoryOfMarker(rows.Marker());
    const std::span<const std::string_view> fields = rows.Fields();
    const std::span<const std::size_t> positions = rows.Positions();
    for (std::size_t i = 0; i < positions.size(); ++i) {
      const auto where = [&] {
        return "line " + std::to_string(rows.Line()) + ", activity column \"" + settings.columns[i] + "\"";
      };
      if (positions[i] >= fields.size())
        throw FileFormatError(rows.FileName(), where() + ": the row has " + std::to_string(fields.size()) +
                                                   (fields.size() == 1 ? " field" : " fields"));
      try {
        reader.Add(i, number, category, fields[positions[i]], CompoundOf(compounds, number - 1));
      } catch (const ActivityColumnError& error) {
        throw FileFormatError(rows.FileName(), WordedMessage(where() + ": ") << error.Message());
      }
    }
  }
  count(result.records % kCountStep);
  for (std::size_t i = 0; i < settings.columns.size(); ++i) {
    try {
      result.columns.push_back(reader.FinishColumn(i));
    } catch (const ActivityColumnError& error) {
      throw FileFormatError(rows.FileName(), WordedMessage("activity column \"" + settings.columns[i] + "\": ")
                                                 << error.Message());
    }
  }
  return result;
}

}  // namespace identity
