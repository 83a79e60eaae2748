#include "bench/drug_like_smiles.h"

#include <array>
#include <string_view>

namespace {

// Each is bonded through its first atom; ring closures use 9, which the core never holds open.
constexpr std::array<std::string_view, 60> kGroups = {
    "C",
    "CC",
    "C(C)C",
    "C(C)(C)C",
    "C9CC9",
    "C(F)(F)F",
    "C(F)F",
    "F",
    "Cl",
    "Br",
    "O",
    "OC",
    "OCC",
    "OC(F)(F)F",
    "OC(F)F",
    "OC9CC9",
    "OCCN(C)C",
    "N",
    "NC",
    "N(C)C",
    "NCC",
    "NC9CC9",
    "NC(C)=O",
    "NS(C)(=O)=O",
    "C(N)=O",
    "C(=O)NC",
    "C(=O)N(C)C",
    "C(=O)O",
    "C(=O)OC",
    "C(=O)C",
    "C#N",
    "CC#N",
    "C#C",
    "C=C",
    "CO",
    "CN",
    "CCO",
    "CCN(C)C",
    "S(C)(=O)=O",
    "S(N)(=O)=O",
    "SC",
    "N9CCOCC9",
    "N9CCNCC9",
    "N9CCN(C)CC9",
    "N9CCCC9",
    "N9CCCCC9",
    "C9CCNCC9",
    "C9CCOCC9",
    "c9ccccc9",
    "c9ccncc9",
    "c9cccnc9",
    "c9ccc(F)cc9",
    "c9ccc(Cl)cc9",
    "c9ccc(OC)cc9",
    "c9ccsc9",
    "c9ccoc9",
    "c9cnn(C)c9",
    "n9ccnc9",
    "c9ncccn9",
    "C(=O)N9CCOCC9",
};

// The quinoline with its four places, {} standing for a group: aromatic, and the same in Kekulé form.
constexpr std::array<std::string_view, 5> kAromatic = {"c1c(", ")cc2nc(", ")cc(", ")c2c1", ""};
constexpr std::array<std::string_view, 5> kKekule = {"C1=C(", ")C=C2N=C(", ")C=C(", ")C2=C1", ""};

// Spreads numbers over the molecules: a multiplier prime to kDrugLikeMolecules (2^8 3^4 5^4) is a
// one-to-one map of the numbers below it.
constexpr std::uint64_t kSpread = 7777777;

}  // namespace

std::string DrugLikeSmiles(std::uint64_t number, bool kekule) {
  const std::array<std::string_view, 5>& core = kekule ? kKekule : kAromatic;
  std::uint64_t mixed = number * kSpread % kDrugLikeMolecules;
  std::string smiles(core[0]);
  for (std::size_t place = 0; place < 4; ++place) {
    smiles += kGroups[mixed % kGroups.size()];
    mixed /= kGroups.size();
    smiles += core[place + 1];
  }
  return smiles;
}
