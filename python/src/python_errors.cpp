#include "python/src/python_errors.h"

#include <pybind11/pybind11.h>
#include <sys/stat.h>

#include <cerrno>

#include "core/files/file_error_text.h"
#include "core/files/file_format_error.h"
#include "core/files/named_files.h"
#include "core/molecules/key_cache.h"
#include "python/src/setting_arguments.h"

namespace identity::python {

namespace {

// The errno behind an I/O error, so that OSError picks its subclass: the system's own where there
// is one (a missing folder on the path is ENOENT, FileNotFoundError, though its code says "Invalid
// filename"), else the one its code stands for.
int ErrnoOf(const EInOutError& error) {
  if (error.SystemError() != 0) return error.SystemError();
  const int code = error.Code();
  switch (code) {
    case io_code::kInvalidName:
      return EINVAL;
    case io_code::kFileNotFound:
      return ENOENT;
    case io_code::kInvalidFilename:
      return ENOTDIR;
    case io_code::kTooManyOpenFiles:
      return EMFILE;
    case io_code::kAccessDenied:
      return EACCES;
    case io_code::kDeviceFull:
      return ENOSPC;
    case io_code::kNameTooLong:
      return ENAMETOOLONG;
    default:
      return code > io_code::kOtherErrnoBase ? code - io_code::kOtherErrnoBase : EIO;
  }
}

bool IsMissing(const std::string& name) {
  struct stat info {};
  return ::lstat(name.c_str(), &info) != 0 && errno == ENOENT;
}

// OSError(errno, message, file name) is built as Python builds it, which gives the subclass; a code
// that is only a number says what happened in words too, as the command line does. The core
// refuses a name holding * or ? before the file system is asked, as the window does; Python
// promises FileNotFoundError for every missing file, so such a name is looked up first.
void RaiseOsError(const EInOutError& error, const NamedInOutError* named) {
  namespace py = pybind11;
  const py::object osError = py::module_::import("builtins").attr("OSError");
  if (!named) {
    const py::object raised = osError(ErrnoOf(error), error.what());
    PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(raised.ptr())), raised.ptr());
    return;
  }
  const py::object fileName = py::bytes(named->Name()).attr("decode")("utf-8", "surrogateescape");
  const bool missing = error.Code() == io_code::kInvalidName && IsMissing(named->Name());
  const std::string words = missing || HasMessageOfItsOwn(error.Code()) ? "" : FileErrorWords(*named);
  const py::object raised =
      missing ? osError(ENOENT, InOutErrorMessage(io_code::kFileNotFound), fileName)
              : osError(ErrnoOf(error), words.empty() ? error.what() : error.what() + (" (" + words + ")"), fileName);
  PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(raised.ptr())), raised.ptr());
}

}  // namespace

void RaiseRefusal(const Diagnostics& diagnostics) {
  const std::optional<DiagnosticKind> refusal = RefusalOf(diagnostics);
  if (!refusal) return;
  const auto about = [](const Diagnostic& one) {
    return InputDisplayName(one.file) + ": " + one.message.Text(PythonSettingWords);
  };
  std::string message;
  for (const Diagnostic& one : diagnostics) {
    if (one.kind != *refusal) continue;
    if (!message.empty()) message += '\n';
    message += *refusal == DiagnosticKind::RepeatedCompound ? about(one) : one.message.Text(PythonSettingWords);
  }
  if (*refusal == DiagnosticKind::NothingPairs)
    for (const Diagnostic& one : diagnostics)
      if (one.kind == DiagnosticKind::Unmatched) message += "\n" + about(one);
  throw pybind11::value_error(message);
}

void RegisterErrorTranslators() {
  pybind11::register_exception_translator([](std::exception_ptr thrown) {
    try {
      if (thrown) std::rethrow_exception(thrown);
    } catch (const NamedInOutError& error) {
      RaiseOsError(error, &error);
    } catch (const EInOutError& error) {
      RaiseOsError(error, nullptr);
    } catch (const FileFormatError& error) {
      PyErr_SetString(PyExc_ValueError, (error.File() + ": " + error.Message().Text(PythonSettingWords)).c_str());
    } catch (const KeyCacheError& error) {
      PyErr_SetString(PyExc_ValueError, (error.File() + ": " + error.Message().Text(PythonSettingWords)).c_str());
    }  // std::invalid_argument (a bad label or mapping) is pybind11's ValueError already
  });
}

}  // namespace identity::python
