#include "core/activities/activity_tolerance.h"

#include "core/activities/activity_value.h"

namespace identity {

std::optional<ActivityTolerance> ParseActivityTolerance(std::string_view text) {
  const bool ratio = text.ends_with('x');
  if (ratio) text.remove_suffix(1);
  const ActivityValue value = ReadActivityValue(text);
  if (value.form != ValueForm::Number || value.number < (ratio ? 1.0 : 0.0)) return std::nullopt;
  return ActivityTolerance{value.number, ratio};
}

}  // namespace identity
