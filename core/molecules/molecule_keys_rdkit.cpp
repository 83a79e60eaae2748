#include <DataStructs/ExplicitBitVect.h>
#include <GraphMol/ChemTransforms/ChemTransforms.h>
#include <GraphMol/Fingerprints/MorganGenerator.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/MolStandardize/MolStandardize.h>
#include <GraphMol/SanitException.h>
#include <GraphMol/SmilesParse/SmilesParse.h>
#include <GraphMol/SmilesParse/SmilesWrite.h>
#include <RDGeneral/RDLog.h>
#include <RDGeneral/versions.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string_view>
#include <vector>

#include "core/molecules/molecule_keys.h"

namespace identity {

namespace {

// RDKit writes its own complaints about a SMILES to standard error; ours say what failed.
void SilenceRdkitLog() {
  static std::once_flag silenced;
  std::call_once(silenced, [] { boost::logging::disable_logs("rdApp.*"); });
}

// Where RDKit's own code finds no memory (its canonical ranking, say), it throws an exception of its
// own that says so rather than std::bad_alloc.
bool SaysAllocationFailed(const std::exception& error) {
  return std::string_view(error.what()).find("allocation failed") != std::string_view::npos;
}

// `work()`, memory running out inside RDKit raised as std::bad_alloc: the run's failure, never a
// compound's.
template <typename Work>
auto OutOfMemoryAsBadAlloc(Work work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& error) {
    if (SaysAllocationFailed(error)) throw std::bad_alloc();
    throw;
  }
}

// The molecule RDKit reads from `smiles`, sanitised as Python's MolFromSmiles has it, or none.
std::unique_ptr<RDKit::RWMol> MoleculeOf(std::string_view smiles, std::string& text) {
  text.assign(smiles);
  try {
    return std::unique_ptr<RDKit::RWMol>(RDKit::SmilesToMol(text));
  } catch (const std::bad_alloc&) {
    throw;  // the run's failure, never a compound taken for unreadable
  } catch (const std::exception& error) {
    if (SaysAllocationFailed(error)) throw std::bad_alloc();
    return nullptr;  // some faults are thrown rather than answered with no molecule; both are the same to us
  }
}

class RdkitKeyer : public MoleculeKeyer {
 public:
  explicit RdkitKeyer(CompoundIdentity identity) : identity_(identity) { standardising_.preferOrganic = true; }

  KeyOutcome Key(std::string_view smiles, std::string& key) override {
    const std::unique_ptr<RDKit::RWMol> molecule = MoleculeOf(smiles, text_);
    if (!molecule) return KeyOutcome::Unreadable;
    try {
      key = OutOfMemoryAsBadAlloc([&] { return KeyOf(*molecule); });
    } catch (const RDKit::MolSanitizeException&) {
      return KeyOutcome::NoKey;  // a generic scaffold with a carbon of five bonds, say
    }
    return KeyOutcome::Keyed;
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
      // Without stereo, as scaffold splitters write it: non-isomeric SMILES, so chirality and E/Z
      // (and isotopes) do not tell two scaffolds apart.
      case CompoundIdentity::Scaffold:
        return RDKit::MolToSmiles(*Scaffold(molecule), false);
      case CompoundIdentity::GenericScaffold:
        return RDKit::MolToSmiles(Generic(*Scaffold(molecule)), false);
      case CompoundIdentity::Text:
      case CompoundIdentity::Smiles:
        break;
    }
    return RDKit::MolToSmiles(molecule);
  }

  static std::unique_ptr<RDKit::ROMol> Scaffold(const RDKit::ROMol& molecule) {
    return std::unique_ptr<RDKit::ROMol>(RDKit::MurckoDecompose(molecule));
  }

  // The scaffold with every heavy atom a neutral carbon and every bond single, then without its
  // hydrogen atoms: the steps of RDKit's MakeScaffoldGeneric.
  static RDKit::RWMol Generic(const RDKit::ROMol& scaffold) {
    RDKit::RWMol generic(scaffold);
    for (RDKit::Atom* atom : generic.atoms()) {
      if (atom->getAtomicNum() != 1) atom->setAtomicNum(6);
      atom->setIsAromatic(false);
      atom->setFormalCharge(0);
      atom->setChiralTag(RDKit::Atom::CHI_UNSPECIFIED);
      atom->setNoImplicit(false);
      atom->setNumExplicitHs(0);
    }
    for (RDKit::Bond* bond : generic.bonds()) {
      bond->setBondType(RDKit::Bond::SINGLE);
      bond->setIsAromatic(false);
    }
    RDKit::MolOps::removeHs(generic);
    return generic;
  }

  const CompoundIdentity identity_;
  RDKit::MolStandardize::CleanupParameters standardising_;
  std::string text_;
};

// Morgan fingerprints from RDKit's generator with its defaults but the radius and the width, as
// Python's rdFingerprintGenerator.GetMorganGenerator(radius=R, fpSize=N) makes them.
class RdkitFingerprinter : public MoleculeKeyer {
 public:
  explicit RdkitFingerprinter(const MorganFingerprint& fingerprint)
      : generator_(RDKit::MorganFingerprint::getMorganGenerator<std::uint32_t>(
            fingerprint.radius, false, false, true, false, nullptr, nullptr, fingerprint.bits)),
        words_(fingerprint.bits / 64) {}

  KeyOutcome Key(std::string_view smiles, std::string& key) override {
    const std::unique_ptr<RDKit::RWMol> molecule = MoleculeOf(smiles, text_);
    if (!molecule) return KeyOutcome::Unreadable;
    // The empty SMILES reads as a molecule of no atoms, whose fingerprint of no bits would be as
    // near as can be to every other: a record without a compound is refused, not made alike.
    if (molecule->getNumAtoms() == 0) return KeyOutcome::NoKey;
    const std::unique_ptr<ExplicitBitVect> bits(
        OutOfMemoryAsBadAlloc([&] { return generator_->getFingerprint(*molecule); }));
    std::fill(words_.begin(), words_.end(), 0);
    on_.clear();
    bits->getOnBits(on_);
    for (const int bit : on_) words_[static_cast<std::size_t>(bit) / 64] |= std::uint64_t{1} << (bit % 64);
    key.resize(words_.size() * sizeof(std::uint64_t));
    std::memcpy(key.data(), words_.data(), key.size());
    return KeyOutcome::Keyed;
  }

 private:
  const std::unique_ptr<RDKit::FingerprintGenerator<std::uint32_t>> generator_;
  std::vector<std::uint64_t> words_;
  std::vector<int> on_;
  std::string text_;
};

}  // namespace

}  // namespace identity

extern "C" [[gnu::visibility("default")]] identity::MoleculeKeyer* IDENTITY_MOLECULE_KEYER_ENTRY(
    const identity::MoleculeKeyKind& kind) {
  identity::SilenceRdkitLog();
  if (const auto* fingerprint = std::get_if<identity::MorganFingerprint>(&kind))
    return new identity::RdkitFingerprinter(*fingerprint);
  return new identity::RdkitKeyer(std::get<identity::CompoundIdentity>(kind));
}

extern "C" [[gnu::visibility("default")]] const char* IDENTITY_MOLECULE_TOOLKIT_ENTRY() { return RDKit::rdkitVersion; }
