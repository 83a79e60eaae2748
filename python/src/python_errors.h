#pragma once

#include "core/runs/diagnostic.h"

namespace identity::python {

// Errors reach Python as its own types: a file error as OSError (FileNotFoundError,
// PermissionError, ...) with the file's name; a file that does not hold what its form needs as
// ValueError.
void RegisterErrorTranslators();

// A run's refusal as Python raises it, ValueError in keyword arguments' words: a pairing that
// pairs nothing says so and then what only one split holds; repeated compounds are listed split
// by split; different lengths say both. Returns when nothing refuses the run.
void RaiseRefusal(const Diagnostics& diagnostics);

}  // namespace identity::python
