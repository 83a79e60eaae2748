#pragma once

#include <pybind11/pybind11.h>

namespace identity::python {

// compare_folds: two fold assignments, as arrays of fold numbers (-1 for none), compared fold by fold.
void DefineFoldFunctions(pybind11::module_& module);

}  // namespace identity::python
