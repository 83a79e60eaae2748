/*
 * Feeds activity columns held in memory to a SplitActivityReader, one column at a time: all its
 * records first, then FinishColumn. HeldValue chooses between a record's number and its text. An
 * ActivityColumnError from either step is raised again as a FileFormatError that names the split
 * and the column.
 */
#include "core/runs/held_activities.h"

#include <cmath>

#include "core/files/file_format_error.h"

namespace identity {

namespace {

ActivityValue HeldValue(const HeldActivityColumn& column, std::size_t record, DecimalMark decimal) {
  const double number = column.numbers[record];
  // Written out, an infinity would be read as a class, or as a mix of numbers and classes.
  if (std::isinf(number))
    throw ActivityColumnError("an infinite number; give a finite one, or NaN for a missing value");
  // A number wins over a text; NaN falls back to the text, and without texts to an empty
  // ActivityValue.
  if (!std::isnan(number)) return {ValueForm::Number, number};
  return column.texts != nullptr ? ReadActivityValue((*column.texts)[record], decimal) : ActivityValue{};
}

}  // namespace

SplitActivities ReadHeldActivities(const HeldActivities& held, const ActivitySettings& settings,
                                   const std::vector<std::string>* compounds) {
  // The markers set how many records are read, so the numbers, and the texts and compounds when
  // given, must be at least as many.
  const std::vector<unsigned char>& markers = held.split.markers;
  SplitActivities split{held.split.name, markers.size(), {}};
  SplitActivityReader reader(settings, compounds != nullptr);
  for (std::size_t c = 0; c < held.columns.size(); ++c) {
    const HeldActivityColumn& column = held.columns[c];
    for (std::size_t record = 0; record < markers.size(); ++record) {
      try {
        // The reader counts records from 1 and the error message from 0: the third value is record
        // 3 here and NAME[2] there.
        reader.Add(c, record + 1, CategoryOfMarker(markers[record]), HeldValue(column, record, settings.decimal),
                   column.texts != nullptr ? std::string_view((*column.texts)[record]) : std::string_view(),
                   compounds != nullptr ? &(*compounds)[record] : nullptr);
      } catch (const ActivityColumnError& error) {
        throw FileFormatError(held.split.name, WordedMessage(column.name + "[" + std::to_string(record) + "]: ")
                                                   << error.Message());
      }
    }
    try {
      // A failure here is about the column as a whole, so its message carries no record index.
      split.columns.push_back(reader.FinishColumn(c));
    } catch (const ActivityColumnError& error) {
      throw FileFormatError(held.split.name, WordedMessage(column.name + ": ") << error.Message());
    }
  }
  return split;
}

}  // namespace identity
