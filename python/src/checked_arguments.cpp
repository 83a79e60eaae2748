#include "python/src/checked_arguments.h"

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <stdexcept>
#include <string>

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

std::int64_t CheckedCountArgument(Setting setting, std::int64_t value, SettingWords words) {
  return CheckedOrThrown(CheckedCount(setting, value), words, std::to_string(value));
}

std::vector<double> CheckedSimilaritiesArgument(Setting setting, const std::vector<double>& values) {
  return CheckedOrThrown(CheckedSimilarities(setting, values), PythonSettingWords,
                         py::repr(py::cast(values)).cast<std::string>());
}

}  // namespace identity::python
