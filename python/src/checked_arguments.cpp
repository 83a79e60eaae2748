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

std::int64_t CheckedCountArgument(Setting setting, const CountArgument& given, SettingWords words) {
  int beyond = 0;
  const long long value = PyLong_AsLongLongAndOverflow(given.value.ptr(), &beyond);
  if (beyond != 0) {
    const std::string written = py::repr(given.value).cast<std::string>();
    throw std::invalid_argument(WhatItTakes(setting).Text(words) + ", not " + ShownText(written, kMostNumberBytes));
  }
  return CheckedOrThrown(CheckedCount(setting, value), words, std::to_string(value));
}

std::vector<double> CheckedSimilaritiesArgument(Setting setting, const std::vector<double>& values) {
  return CheckedOrThrown(CheckedSimilarities(setting, values), PythonSettingWords,
                         py::repr(py::cast(values)).cast<std::string>());
}

}  // namespace identity::python
