# RDKit as Debian's librdkit-dev installs it, without a CMake package: the headers under an rdkit
# folder, and the component libraries that reading SMILES, standardising, scaffolds and fingerprints need.
# Sets RDKIT_FOUND, RDKIT_INCLUDE_DIR and RDKIT_LIBRARIES.
find_path(RDKIT_INCLUDE_DIR GraphMol/SmilesParse/SmilesParse.h PATH_SUFFIXES rdkit)
set(RDKIT_LIBRARIES "")
set(RDKIT_FOUND ${RDKIT_INCLUDE_DIR})
foreach(component SmilesParse MolStandardize ChemTransforms Fingerprints DataStructs GraphMol RDGeneral)
  find_library(RDKIT_${component}_LIBRARY RDKit${component})
  list(APPEND RDKIT_LIBRARIES ${RDKIT_${component}_LIBRARY})
  if(NOT RDKIT_${component}_LIBRARY)
    set(RDKIT_FOUND FALSE)
  endif()
endforeach()
if(RDKIT_FOUND)
  set(RDKIT_FOUND TRUE)
else()
  set(RDKIT_FOUND FALSE)
endif()

