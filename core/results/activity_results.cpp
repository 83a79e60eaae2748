#include "core/results/activity_results.h"

#include <algorithm>

#include "core/activities/activity_value.h"
#include "core/files/file_format_error.h"
#include "core/read/split_record_reader.h"

namespace identity {

namespace {

int CategoryOf(unsigned char marker) {
  for (int category = 0; category < kSetCount; ++category)
    if (SetMarkerTable[static_cast<std::size_t>(category)].marker == marker) return category;
  return kNoSet;
}

std::string ColumnsText(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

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
                              "no activity column \"" + column + "\" among the table's columns: " + ColumnsText(names));
}

}  // namespace

SplitActivities ReadSplitActivities(RecordStream& records, const TableSplit& table, const std::string& split,
                                    const ActivitySettings& settings, const std::vector<std::string>* compounds) {
  SplitActivities result{split, 0, {}};
  std::vector<std::size_t> indices;
  for (const std::string& column : settings.columns) indices.push_back(ColumnIndex(table, split, column));
  std::vector<ActivityColumnReader> readers;
  for (std::size_t i = 0; i < settings.columns.size(); ++i) readers.emplace_back(settings.kind, settings.maxClasses);
  std::vector<std::vector<KeyedActivity>> keyed(compounds != nullptr ? readers.size() : 0);
  SplitRecord record;
  while (records.Next(record)) {
    const std::uint64_t number = ++result.records;
    const int category = CategoryOf(table.Marker());
    for (std::size_t i = 0; i < indices.size(); ++i) {
      const auto where = [&] {
        return "line " + std::to_string(table.Line()) + ", activity column \"" + settings.columns[i] + "\"";
      };
      if (indices[i] >= table.Fields().size())
        throw FileFormatError(table.FileName(), where() + ": the row has " + std::to_string(table.Fields().size()) +
                                                    (table.Fields().size() == 1 ? " field" : " fields"));
      try {
        const std::string_view field = table.Fields()[indices[i]];
        readers[i].Add(category, field);
        // Records in no set stand in no set of the duplicates, as they do in leakage.
        if (!keyed.empty() && category != kNoSet && ReadActivityValue(field).form != ValueForm::Missing)
          keyed[i].push_back({(*compounds).at(number - 1), number, category, std::string(field)});
      } catch (const ActivityColumnError& error) {
        throw FileFormatError(table.FileName(), WordedMessage(where() + ": ") << error.Message());
      }
    }
  }
  for (std::size_t i = 0; i < readers.size(); ++i) {
    NamedColumnActivities column{settings.columns[i], SummariseActivities(readers[i].Finish()), std::nullopt};
    if (!keyed.empty()) {
      try {
        column.duplicates = FindActivityDuplicates(std::move(keyed[i]), column.activities.numeric, settings.tolerance);
      } catch (const ActivityColumnError& error) {
        throw FileFormatError(table.FileName(), WordedMessage("activity column \"" + settings.columns[i] + "\": ")
                                                    << error.Message());
      }
    }
    result.columns.push_back(std::move(column));
  }
  return result;
}

}  // namespace identity
