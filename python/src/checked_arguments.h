#pragma once

#include <pybind11/pybind11.h>

#include <cstdint>
#include <vector>

#include "core/settings/setting_checks.h"
#include "python/src/setting_arguments.h"

namespace identity::python {

// A count keyword as Python gives it: any integer, an int or what has __index__ (NumPy's), however
// large, so that one beyond int64 is refused by the check that names the keyword, not by pybind11's
// list of signatures. Floats are no counts.
struct CountArgument {
  pybind11::int_ value;
};

// Keyword arguments as the core checks them, so that Python accepts what the command line accepts;
// a refusal is a ValueError (std::invalid_argument) naming the keyword, as `words` writes it, and
// the value given: "fingerprint_radius= takes a radius from 0 to 8, not 9". Needs the GIL.
std::int64_t CheckedCountArgument(Setting setting, const CountArgument& given, SettingWords words = PythonSettingWords);
std::vector<double> CheckedSimilaritiesArgument(Setting setting, const std::vector<double>& values);

}  // namespace identity::python

namespace pybind11::detail {

template <>
struct type_caster<identity::python::CountArgument> {
  PYBIND11_TYPE_CASTER(identity::python::CountArgument, const_name("int"));

  bool load(handle source, bool /*convert*/) {
    if (!source || PyFloat_Check(source.ptr())) return false;
    PyObject* index = PyNumber_Index(source.ptr());
    if (index == nullptr) {
      PyErr_Clear();  // not an integer: pybind11 says which arguments the function takes
      return false;
    }
    value.value = reinterpret_steal<int_>(index);
    return true;
  }

  static handle cast(const identity::python::CountArgument& count, return_value_policy, handle) {
    return count.value.inc_ref();
  }
};

}  // namespace pybind11::detail
