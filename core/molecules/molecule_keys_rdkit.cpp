#include <GraphMol/ChemTransforms/ChemTransforms.h>
#include <GraphMol/MolStandardize/MolStandardize.h>
#include <GraphMol/SmilesParse/SmilesParse.h>
#include <GraphMol/SmilesParse/SmilesWrite.h>
#include <RDGeneral/RDLog.h>

#include <memory>
#include <mutex>

#include "core/molecules/molecule_keys.h"

namespace identity {

namespace {

// RDKit writes its own complaints about a SMILES to standard error; ours say what failed.
void SilenceRdkitLog() {
  static std::once_flag silenced;
  std::call_once(silenced, [] { boost::logging::disable_logs("rdApp.*"); });
}

class RdkitKeyer : public MoleculeKeyer {
 public:
  explicit RdkitKeyer(CompoundIdentity identity) : identity_(identity) { standardising_.preferOrganic = true; }

  bool Key(std::string_view smiles, std::string& key) override {
    text_.assign(smiles);
    std::unique_ptr<RDKit::RWMol> molecule;
    try {
      molecule.reset(RDKit::SmilesToMol(text_));
    } catch (const std::exception&) {
      // some faults are thrown rather than answered with no molecule; both are the same to us
    }
    if (!molecule) return false;
    key = KeyOf(*molecule);
    return true;
  }

 private:
  std::string KeyOf(RDKit::RWMol& molecule) const {
    switch (identity_) {
      case CompoundIdentity::Standard: {
        // The cleanup, the largest organic fragment, uncharged. RDKit hands out the result, an
        // ROMol, as an RWMol*: it is held as what it is.
        const std::unique_ptr<RDKit::ROMol> parent(
            reinterpret_cast<RDKit::ROMol*>(RDKit::MolStandardize::chargeParent(molecule, standardising_)));
        return RDKit::MolToSmiles(*parent);
      }
      case CompoundIdentity::Scaffold: {
        const std::unique_ptr<RDKit::ROMol> scaffold(RDKit::MurckoDecompose(molecule));
        return RDKit::MolToSmiles(*scaffold);
      }
      case CompoundIdentity::Text:
      case CompoundIdentity::Smiles:
        break;
    }
    return RDKit::MolToSmiles(molecule);
  }

  const CompoundIdentity identity_;
  RDKit::MolStandardize::CleanupParameters standardising_;
  std::string text_;
};

}  // namespace

}  // namespace identity

extern "C" [[gnu::visibility("default")]] identity::MoleculeKeyer* identity_make_molecule_keyer_v1(
    identity::CompoundIdentity identity) {
  identity::SilenceRdkitLog();
  return new identity::RdkitKeyer(identity);
}
