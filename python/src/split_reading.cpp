#include "python/src/split_reading.h"

namespace identity::python {

void WarnOf(const ReadNotes& notes) {
  namespace py = pybind11;
  const py::object warn = py::module_::import("warnings").attr("warn");
  for (const ReadNote& note : notes.Held()) {
    const std::string text = note.subject + ": " + note.text;
    const auto message = py::reinterpret_steal<py::str>(
        PyUnicode_DecodeUTF8(text.data(), static_cast<py::ssize_t>(text.size()), "replace"));
    warn(message, py::handle(PyExc_UserWarning), 2);  // at the caller of splitident's function
  }
}

}  // namespace identity::python
