#pragma once

#include <pybind11/pybind11.h>

#include <cstdint>
#include <vector>

#include "core/settings/setting_checks.h"
#include "python/src/setting_arguments.h"

namespace identity::python {

// A count keyword as Python gives it, whatever it is, so that the check that names the keyword
// refuses what is no count (TypeError: a float, a text, a bool) or one out of range (ValueError, an
// integer however large), not pybind11's list of signatures. An int or what has __index__ (NumPy's)
// is a count.
struct CountArgument {
  pybind11::object given;
};

// Keyword arguments as the core checks them, so that Python accepts what the command line accepts;
// a refusal is a ValueError (std::invalid_argument) naming the keyword, as `words` writes it, and
// the value given: "fingerprint_radius= takes a radius from 0 to 8, not 9"; a value of another
// type a TypeError worded alike. Needs the GIL.
std::int64_t CheckedCountArgument(Setting setting, const CountArgument& given, SettingWords words = PythonSettingWords);
// The count as a Python integer of any size, its type checked as above; its range left to the caller.
pybind11::int_ CountInteger(Setting setting, const CountArgument& given, SettingWords words = PythonSettingWords);
// threads=: None for one thread per core (0), else a count from 1 up; what is no count a TypeError,
// a count out of range a ValueError.
unsigned CheckedThreadsArgument(const pybind11::object& given);
// Similarities from any iterable of real numbers; a text, a bool or what is no number a TypeError.
std::vector<double> CheckedSimilaritiesArgument(Setting setting, const pybind11::object& given);

}  // namespace identity::python

namespace pybind11::detail {

template <>
struct type_caster<identity::python::CountArgument> {
  PYBIND11_TYPE_CASTER(identity::python::CountArgument, const_name("int"));

  bool load(handle source, bool /*convert*/) {
    if (!source) return false;
    value.given = reinterpret_borrow<object>(source);
    return true;
  }

  static handle cast(const identity::python::CountArgument& count, return_value_policy, handle) {
    return count.given.inc_ref();
  }
};

}  // namespace pybind11::detail
