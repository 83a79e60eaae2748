#include "core/results/activity_results.h"

#include <string>
#include <string_view>
#include <utility>

#include "core/activities/activity_value.h"

namespace identity {

namespace {

// The duplicates read their numbers back from the text they show: a number written with a decimal
// comma is shown as the number it was read as.
std::string KeyedValue(const ActivityValue& value, std::string_view written) {
  const bool comma = value.form == ValueForm::Number && written.find(',') != std::string_view::npos;
  return comma ? NumberField(value.number) : WrittenValue(value, written);
}

}  // namespace

SplitActivityReader::SplitActivityReader(const ActivitySettings& settings, bool duplicates)
    : settings_(settings), keyed_(duplicates ? settings.columns.size() : 0) {
  for (std::size_t i = 0; i < settings.columns.size(); ++i)
    readers_.emplace_back(settings.kind, settings.maxClasses, settings.decimal);
}

void SplitActivityReader::Add(std::size_t column, std::uint64_t record, SetCategory category, std::string_view field,
                              const std::string* compound) {
  Add(column, record, category, ReadActivityValue(field, settings_.decimal), field, compound);
}

void SplitActivityReader::Add(std::size_t column, std::uint64_t record, SetCategory category,
                              const ActivityValue& value, std::string_view written, const std::string* compound) {
  readers_[column].Add(category, value, written);
  // Records in no set stand in no set of the duplicates, as they do in leakage.
  if (!keyed_.empty() && RoleOf(category) != SetRole::NoSet && value.form != ValueForm::Missing)
    keyed_[column].push_back({*compound, record, category, KeyedValue(value, written)});
}

NamedColumnActivities SplitActivityReader::FinishColumn(std::size_t column) {
  NamedColumnActivities named{settings_.columns[column], SummariseActivities(readers_[column].Finish()), std::nullopt};
  if (!keyed_.empty())
    named.duplicates = FindActivityDuplicates(std::move(keyed_[column]), named.activities.numeric, settings_.tolerance);
  return named;
}

}  // namespace identity
