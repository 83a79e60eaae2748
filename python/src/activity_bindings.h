#pragma once

#include <pybind11/pybind11.h>

namespace identity::python {

// activities_file and activities_values: the activity columns of a table split, or values held in
// memory with their records' sets, as identity-cli --activities reads them.
void DefineActivityFunctions(pybind11::module_& module);

}  // namespace identity::python
