#pragma once

#include <pybind11/pybind11.h>

namespace identity::python {

// similarity_run, fingerprints_run and nearest: the held-out similarity of a split, fingerprints
// of SMILES and the nearest reference of each query fingerprint.
void DefineSimilarityFunctions(pybind11::module_& module);

}  // namespace identity::python
