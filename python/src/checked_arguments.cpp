/*
 * Checks numbers given from Python before the core sees them, and words each refusal with what the
 * setting takes and what was given. A value of the wrong type becomes a TypeError, one of the
 * right type but out of range a ValueError. Counts pass through CountInteger first and are then
 * narrowed to 64 bits, while similarities are gathered into a vector and checked together.
 */
#include "python/src/checked_arguments.h"

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "core/words/shown_text.h"

namespace py = pybind11;

namespace identity::python {

namespace {

// `given` is the value as Python shows it.
template <typename Value>
Value CheckedOrThrown(CheckedSetting<Value> checked, SettingWords words, const std::string& given) {
  // CheckedSetting holds either the accepted value or the message that refuses it. The
  // std::invalid_argument thrown here reaches Python as ValueError.
  if (const auto* refused = std::get_if<WordedMessage>(&checked))
    throw std::invalid_argument(refused->Text(words) + ", not " + given);
  return std::get<Value>(std::move(checked));
}

}  // namespace

namespace {

std::string Shown(const py::handle& value) { return ShownText(py::repr(value).cast<std::string>(), kMostNumberBytes); }

// "top= takes a number of compounds, 0 or more, not '5' (str)".
py::type_error OfAnotherType(Setting setting, SettingWords words, const py::handle& given) {
  return py::type_error(WhatItTakes(setting).Text(words) + ", not " + Shown(given) + " (" +
                        py::str(py::type::handle_of(given).attr("__name__")).cast<std::string>() + ")");
}

}  // namespace

py::int_ CountInteger(Setting setting, const CountArgument& given, SettingWords words) {
  // A bool is an int to Python, but top=True is no count anyone means.
  PyObject* const index = PyBool_Check(given.given.ptr()) ? nullptr : PyNumber_Index(given.given.ptr());
  if (index == nullptr) {
    // PyNumber_Index leaves a Python error set when it fails, as it does for 5.0 or '5'. It is
    // cleared so that the TypeError naming the setting takes its place.
    PyErr_Clear();
    throw OfAnotherType(setting, words, given.given);
  }
  // PyNumber_Index returns a new reference, so it is stolen here; borrowing it would leak the
  // integer.
  return py::reinterpret_steal<py::int_>(index);
}

std::int64_t CheckedCountArgument(Setting setting, const CountArgument& given, SettingWords words) {
  const py::int_ integer = CountInteger(setting, given, words);
  int beyond = 0;
  const long long value = PyLong_AsLongLongAndOverflow(integer.ptr(), &beyond);
  // Python integers have no upper bound. One such as 2**63 does not fit a long long and is refused
  // here, because `value` would then be -1 and the message would quote the wrong number.
  if (beyond != 0) throw std::invalid_argument(WhatItTakes(setting).Text(words) + ", not " + Shown(integer));
  return CheckedOrThrown(CheckedCount(setting, value), words, std::to_string(value));
}

std::vector<double> CheckedSimilaritiesArgument(Setting setting, const py::object& given) {
  const auto refused = [&] { return OfAnotherType(setting, PythonSettingWords, given); };
  // A text is a sequence too, of characters that are no similarities.
  if (py::isinstance<py::str>(given) || py::isinstance<py::bytes>(given) || !py::isinstance<py::iterable>(given))
    throw refused();
  std::vector<double> values;
  for (const py::handle value : given) {
    if (PyBool_Check(value.ptr()) || py::isinstance<py::str>(value)) throw refused();
    const double number = PyFloat_AsDouble(value.ptr());
    // -1.0 is both a possible number and the error result of PyFloat_AsDouble; only a pending
    // Python error tells them apart.
    if (number == -1.0 && PyErr_Occurred()) {
      PyErr_Clear();
      throw refused();
    }
    values.push_back(number);
  }
  // The refusal quotes the converted numbers, so a tuple (1, 2) is shown as [1.0, 2.0].
  return CheckedOrThrown(CheckedSimilarities(setting, values), PythonSettingWords, Shown(py::cast(values)));
}

unsigned CheckedThreadsArgument(const py::object& given) {
  // 0 stands for None, which is why a 0 given by the caller is refused below instead of being
  // taken as one per core.
  if (given.is_none()) return 0;
  const std::string refused = "threads= takes a count of threads from 1 up, or None for one per core, not " +
                              py::repr(given).cast<std::string>();
  if (PyBool_Check(given.ptr()) || !PyIndex_Check(given.ptr())) throw py::type_error(refused);
  const auto count = py::reinterpret_steal<py::object>(PyNumber_Index(given.ptr()));
  if (!count) throw py::error_already_set();
  int overflow = 0;
  const long long value = PyLong_AsLongLongAndOverflow(count.ptr(), &overflow);
  // The range is checked before the cast: with a 32-bit unsigned, 2**32 would otherwise wrap to 0
  // and read as None.
  if (overflow != 0 || value < 1 || value > std::numeric_limits<unsigned>::max()) throw py::value_error(refused);
  return static_cast<unsigned>(value);
}

}  // namespace identity::python
