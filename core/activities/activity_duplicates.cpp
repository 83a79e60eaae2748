#include "core/activities/activity_duplicates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

#include "core/activities/activity_column.h"
#include "core/activities/activity_value.h"
#include "core/sets/set_category.h"

namespace identity {

namespace {

// Two classes are one when both are the same number or the same text.
bool SameClass(const std::string& a, const std::string& b) {
  const ActivityValue x = ReadActivityValue(a), y = ReadActivityValue(b);
  if (x.form == ValueForm::Number && y.form == ValueForm::Number) return x.number == y.number;
  return a == b;
}

// Decimal values are rarely doubles: 1.1 - 1.0 exceeds 0.1 by a rounding, which must not part them.
constexpr double kRounding = 4 * std::numeric_limits<double>::epsilon();

class Agreement {
 public:
  Agreement(bool numeric, const ActivityTolerance& tolerance) : numeric_(numeric), tolerance_(tolerance) {}

  bool Agree(std::span<const KeyedActivity* const> values) const {
    if (!numeric_)
      return std::ranges::all_of(values, [&](const KeyedActivity* v) { return SameClass(v->value, values[0]->value); });
    double least = std::numeric_limits<double>::infinity(), greatest = -least;
    for (const KeyedActivity* value : values) {
      const double number = ReadActivityValue(value->value).number;
      if (tolerance_.ratio && number <= 0)
        throw ActivityColumnError(WordedMessage("a ratio tolerance compares positive values, and record " +
                                                std::to_string(value->record) + " (" + value->compound + ") holds " +
                                                value->value + "; give an absolute tolerance"));
      least = std::min(least, number);
      greatest = std::max(greatest, number);
    }
    if (tolerance_.ratio) return greatest <= least * tolerance_.amount * (1 + kRounding);
    return greatest - least <= tolerance_.amount + kRounding * std::max(std::abs(least), std::abs(greatest));
  }

 private:
  bool numeric_;
  ActivityTolerance tolerance_;
};

}  // namespace

ActivityDuplicates FindActivityDuplicates(std::vector<KeyedActivity> values, bool numeric,
                                          const ActivityTolerance& tolerance) {
  std::ranges::sort(values, [](const KeyedActivity& a, const KeyedActivity& b) {
    return a.compound != b.compound ? a.compound < b.compound : a.record < b.record;
  });
  const Agreement agreement(numeric, tolerance);
  ActivityDuplicates found;
  std::array<std::array<SetPairDuplicates, kSetCategories.size()>, kSetCategories.size()> pairs{};
  std::vector<const KeyedActivity*> inPair;
  for (auto group = values.begin(); group != values.end();) {
    const auto end =
        std::find_if(group, values.end(), [&](const KeyedActivity& v) { return v.compound != group->compound; });
    const std::span<const KeyedActivity> records(group, end);
    group = end;
    if (records.size() < 2) continue;
    ++found.compounds;
    bool across = false;
    for (std::size_t first = 0; first < kSetCategories.size(); ++first) {
      for (std::size_t second = first; second < kSetCategories.size(); ++second) {
        inPair.clear();
        std::size_t inFirst = 0, inSecond = 0;
        for (const KeyedActivity& record : records) {
          const std::size_t set = IndexOf(record.category);
          inFirst += set == first;
          inSecond += set == second;
          if (set == first || set == second) inPair.push_back(&record);
        }
        if (inFirst == 0 || inSecond == 0 || inPair.size() < 2) continue;
        SetPairDuplicates& pair = pairs[first][second];
        ++pair.compounds;
        if (agreement.Agree(inPair)) continue;
        ++pair.disagreeing;
        across = across || first != second;
      }
    }
    std::vector<const KeyedActivity*> all;
    for (const KeyedActivity& record : records) all.push_back(&record);
    if (!agreement.Agree(all))
      found.disagreeing.push_back({records.front().compound, across, {records.begin(), records.end()}});
  }
  for (std::size_t first = 0; first < kSetCategories.size(); ++first)
    for (std::size_t second = first; second < kSetCategories.size(); ++second) {
      SetPairDuplicates pair = pairs[first][second];
      if (pair.compounds == 0) continue;
      pair.first = kSetCategories[first];
      pair.second = kSetCategories[second];
      found.setPairs.push_back(pair);
    }
  std::ranges::sort(found.disagreeing, {}, [](const DisagreeingCompound& c) { return c.records.front().record; });
  return found;
}

}  // namespace identity
