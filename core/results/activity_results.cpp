#include "core/results/activity_results.h"

#include <algorithm>

#include "core/activities/activity_value.h"
#include "core/files/file_format_error.h"
#include "core/read/split_record_reader.h"
#include "core/words/comma_joined.h"

namespace identity {

namespace {

std::size_t ColumnIndex(const TableSplit& table, const std::string& split, const std::string& column) {
  const std::vector<std::string>& names = table.HeaderNames();
  if (const auto named = std::ranges::find(names, column); named != names.end())
    return static_cast<std::size_t>(named - names.begin());
  const bool digits =
      !column.empty() && column.size() <= 9 && std::ranges::all_of(column, [](char c) { return c >= '0' && c <= '9'; });
  if (digits && std::stoul(column) >= 1) return std::stoul(column) - 1;
  if (names.empty())
    throw MissingActivityColumn(split,
                                "no activity column \"" + column + "\": the table has no header; name it by number");
  throw MissingActivityColumn(split,
                              "no activity column \"" + column + "\" among the table's columns: " + CommaJoined(names));
}

}  // namespace

SplitActivityReader::SplitActivityReader(const ActivitySettings& settings, bool duplicates)
    : settings_(settings), keyed_(duplicates ? settings.columns.size() : 0) {
  for (std::size_t i = 0; i < settings.columns.size(); ++i) readers_.emplace_back(settings.kind, settings.maxClasses);
}

void SplitActivityReader::Add(std::size_t column, std::uint64_t record, SetCategory category, std::string_view field,
                              const std::string* compound) {
  readers_[column].Add(category, field);
  // Records in no set stand in no set of the duplicates, as they do in leakage.
  if (!keyed_.empty() && RoleOf(category) != SetRole::NoSet && ReadActivityValue(field).form != ValueForm::Missing)
    keyed_[column].push_back({*compound, record, category, std::string(field)});
}

NamedColumnActivities SplitActivityReader::FinishColumn(std::size_t column) {
  NamedColumnActivities named{settings_.columns[column], SummariseActivities(readers_[column].Finish()), std::nullopt};
  if (!keyed_.empty())
    named.duplicates = FindActivityDuplicates(std::move(keyed_[column]), named.activities.numeric, settings_.tolerance);
  return named;
}

SplitActivities ReadSplitActivities(TableSplit& table, const std::string& split, const ActivitySettings& settings,
                                    const std::vector<std::string>* compounds,
                                    std::atomic<std::uint64_t>* recordsRead) {
  // The count is shared with the progress line's thread: added to in steps, not per record.
  constexpr std::uint64_t kCountStep = 4096;
  const auto count = [&](std::uint64_t records) {
    if (recordsRead != nullptr) recordsRead->fetch_add(records, std::memory_order_relaxed);
  };
  SplitActivities result{split, 0, {}};
  std::vector<std::size_t> indices;
  for (const std::string& column : settings.columns) indices.push_back(ColumnIndex(table, split, column));
  SplitActivityReader reader(settings, compounds != nullptr);
  while (table.Next()) {
    const std::uint64_t number = ++result.records;
    if (number % kCountStep == 0) count(kCountStep);
    const SetCategory category = CategoryOfMarker(table.Marker());
    for (std::size_t i = 0; i < indices.size(); ++i) {
      const auto where = [&] {
        return "line " + std::to_string(table.Line()) + ", activity column \"" + settings.columns[i] + "\"";
      };
      if (indices[i] >= table.Fields().size())
        throw FileFormatError(table.FileName(), where() + ": the row has " + std::to_string(table.Fields().size()) +
                                                    (table.Fields().size() == 1 ? " field" : " fields"));
      try {
        reader.Add(i, number, category, table.Fields()[indices[i]],
                   compounds != nullptr ? &compounds->at(number - 1) : nullptr);
      } catch (const ActivityColumnError& error) {
        throw FileFormatError(table.FileName(), WordedMessage(where() + ": ") << error.Message());
      }
    }
  }
  count(result.records % kCountStep);
  for (std::size_t i = 0; i < indices.size(); ++i) {
    try {
      result.columns.push_back(reader.FinishColumn(i));
    } catch (const ActivityColumnError& error) {
      throw FileFormatError(table.FileName(), WordedMessage("activity column \"" + settings.columns[i] + "\": ")
                                                  << error.Message());
    }
  }
  return result;
}

}  // namespace identity
