#pragma once

namespace identity::python {

// Errors reach Python as its own types: a file error as OSError (FileNotFoundError,
// PermissionError, ...) with the file's name; a file that does not hold what its form needs and
// different lengths as ValueError.
void RegisterErrorTranslators();

}  // namespace identity::python
