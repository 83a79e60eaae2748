#include <GraphMol/ChemTransforms/ChemTransforms.h>
#include <GraphMol/MolStandardize/MolStandardize.h>
#include <GraphMol/SmilesParse/SmilesParse.h>
#include <GraphMol/SmilesParse/SmilesWrite.h>
#include <RDGeneral/RDLog.h>

#include <memory>
#include <mutex>

#include "molecule_keys.h"

namespace identity {

const bool kMoleculeKeysAvailable = true;

namespace {

// RDKit writes its own complaints about a SMILES to standard error; ours say what failed.
void SilenceRdkitLog() {
  static std::once_flag silenced;
  std::call_once(silenced, [] { boost::logging::disable_logs("rdApp.*"); });
}

std::unique_ptr<RDKit::RWMol> ParseSmiles(std::string_view smiles) {
  SilenceRdkitLog();
  std::unique_ptr<RDKit::RWMol> molecule;
  try {
    molecule.reset(RDKit::SmilesToMol(std::string(smiles)));
  } catch (const std::exception&) {
    // some faults are thrown rather than answered with no molecule; both are the same to us
  }
  if (!molecule) throw UnreadableCompound("RDKit cannot read the SMILES \"" + std::string(smiles) + "\"");
  return molecule;
}

}  // namespace

std::string MoleculeKey(std::string_view smiles, CompoundIdentity identity) {
  const std::unique_ptr<RDKit::RWMol> molecule = ParseSmiles(smiles);
  switch (identity) {
    case CompoundIdentity::Standard: {
      RDKit::MolStandardize::CleanupParameters parameters;
      parameters.preferOrganic = true;
      // The cleanup, the largest organic fragment, uncharged. RDKit hands out the result, an ROMol,
      // as an RWMol*: it is held as what it is.
      const std::unique_ptr<RDKit::ROMol> parent(
          reinterpret_cast<RDKit::ROMol*>(RDKit::MolStandardize::chargeParent(*molecule, parameters)));
      return RDKit::MolToSmiles(*parent);
    }
    case CompoundIdentity::Scaffold: {
      const std::unique_ptr<RDKit::ROMol> scaffold(RDKit::MurckoDecompose(*molecule));
      return RDKit::MolToSmiles(*scaffold);
    }
    case CompoundIdentity::Text:
    case CompoundIdentity::Smiles:
      break;
  }
  return RDKit::MolToSmiles(*molecule);
}

}  // namespace identity
