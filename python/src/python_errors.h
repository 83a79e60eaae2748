#pragma once

namespace identity::python {

// Errors reach Python as its own types: a file error as OSError (FileNotFoundError,
// PermissionError, ...) with the file's name, different lengths as ValueError.
void RegisterErrorTranslators();

}  // namespace identity::python
