#include "python/src/checked_arguments.h"

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <stdexcept>
#include <string>

#include "core/words/shown_text.h"

namespace py = pybind11;

namespace identity::python {

namespace {

// `given` is the value as Python shows it.
template <typename Value>
Value CheckedOrThrown(CheckedSetting<Value> checked, SettingWords words, const std::string& given) {
  if (const auto* refused = std::get_if<WordedMessage>(&checked))
    throw std::invalid_argument(refused->Text(words) + ", not " + given);
  return std::get<Value>(std::move(checked));
}

}  // namespace

namespace {

std::string Shown(const py::handle& value) { return ShownText(py::repr(value).cast<std::string>(), kMostNumberBytes); }

}  // namespace

py::int_ CountInteger(Setting setting, const CountArgument& given, SettingWords words) {
  // A bool is an int to Python, but top=True is no count anyone means.
  PyObject* const index = PyBool_Check(given.given.ptr()) ? nullptr : PyNumber_Index(given.given.ptr());
  if (index == nullptr) {
    PyErr_Clear();
    throw py::type_error(WhatItTakes(setting).Text(words) + ", not " + Shown(given.given) + " (" +
                         py::str(py::type::handle_of(given.given).attr("__name__")).cast<std::string>() + ")");
  }
  return py::reinterpret_steal<py::int_>(index);
}

std::int64_t CheckedCountArgument(Setting setting, const CountArgument& given, SettingWords words) {
  const py::int_ integer = CountInteger(setting, given, words);
  int beyond = 0;
  const long long value = PyLong_AsLongLongAndOverflow(integer.ptr(), &beyond);
  if (beyond != 0) throw std::invalid_argument(WhatItTakes(setting).Text(words) + ", not " + Shown(integer));
  return CheckedOrThrown(CheckedCount(setting, value), words, std::to_string(value));
}

std::vector<double> CheckedSimilaritiesArgument(Setting setting, const std::vector<double>& values) {
  return CheckedOrThrown(CheckedSimilarities(setting, values), PythonSettingWords,
                         py::repr(py::cast(values)).cast<std::string>());
}

}  // namespace identity::python
