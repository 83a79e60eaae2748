#pragma once

#include <string>

#include "core/activities/activity_value.h"

namespace identity::test {

// A field of an activity column read by the manual's rule, plainly: spaces and tabs around it
// aside, empty or NaN in any case is missing; one optional sign, then digits with an optional
// point (at least one digit on either side of it), then an optional exponent of E or e, one
// optional sign and digits, is a number, whose value strtod gives in the C locale; a number
// beyond the doubles would be an infinity, and an infinity is text, as is anything else.
ActivityValue ReferenceActivityValue(const std::string& field);

}  // namespace identity::test
