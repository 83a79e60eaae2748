#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/activities/activity_tolerance.h"
#include "core/sets/set_category.h"

namespace identity {

// One record's value of an activity column, with its compound as the identity sees it.
struct KeyedActivity {
  std::string compound;
  std::uint64_t record = 0;                      // from 1
  SetCategory category = SetCategory::Training;  // one of the four sets
  std::string value;                             // as read
};

// A compound whose values disagree, with every record of it that has a value, in record order.
struct DisagreeingCompound {
  std::string compound;
  bool acrossSets = false;  // the values of two different sets disagree
  std::vector<KeyedActivity> records;
};

// The compounds with values in both sets of a pair (in one set: two or more values there), and how
// many of them disagree there.
struct SetPairDuplicates {
  SetCategory first = SetCategory::Training;
  SetCategory second = SetCategory::Training;  // not before first
  std::uint64_t compounds = 0;
  std::uint64_t disagreeing = 0;
};

struct ActivityDuplicates {
  std::uint64_t compounds = 0;                   // with two or more values
  std::vector<SetPairDuplicates> setPairs;       // the pairs with a duplicate, in set order
  std::vector<DisagreeingCompound> disagreeing;  // by their first record
  std::uint64_t withoutCompound = 0;             // the split's records without a compound, in no group
};

// Groups the values by compound and finds those that disagree: classes when they differ (numbers
// read as classes by their value, so 1 and 1.0 agree), numbers when they lie further apart than the
// tolerance. A ratio tolerance compares positive numbers only: another one raises
// ActivityColumnError.
ActivityDuplicates FindActivityDuplicates(std::vector<KeyedActivity> values, bool numeric,
                                          const ActivityTolerance& tolerance);

}  // namespace identity
