/*
 * Turns a text, or each key cache fault kept during a run, into a Python UserWarning.
 */
#include "python/src/python_warnings.h"

#include <pybind11/pybind11.h>

#include "python/src/setting_arguments.h"

namespace identity::python {

void WarnAtCaller(const std::string& text) {
  namespace py = pybind11;
  // Bytes that are not UTF-8 become replacement characters, so that a message with such a file
  // name can still be shown.
  const auto message = py::reinterpret_steal<py::str>(
      PyUnicode_DecodeUTF8(text.data(), static_cast<py::ssize_t>(text.size()), "replace"));
  py::module_::import("warnings").attr("warn")(message, py::handle(PyExc_UserWarning), 2);
}

void CacheWarnings::Warn() const {
  for (const KeyCacheError& fault : faults_)
    WarnAtCaller(fault.File() + ": " + fault.Message().Text(PythonSettingWords));
}

}  // namespace identity::python
