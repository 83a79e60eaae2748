#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "core/molecules/compound_identity.h"

namespace identity {

// What became of a SMILES given to a keyer.
enum class KeyOutcome {
  Keyed,
  Unreadable,  // RDKit cannot read it
  NoKey,       // RDKit reads it but cannot make its key (the generic scaffold of a metal complex)
};

// The keys of one molecular identity, made by the RDKit module (identity-molecules.so, the only
// code that sees RDKit). A keyer holds RDKit objects of its own and serves one thread at a time.
class MoleculeKeyer {
 public:
  virtual ~MoleculeKeyer() = default;
  // The key of `smiles` into `key` when Keyed.
  virtual KeyOutcome Key(std::string_view smiles, std::string& key) = 0;
};

// A Morgan fingerprint as RDKit's Morgan generator makes it with its default atom invariants.
struct MorganFingerprint {
  unsigned radius = 2;
  unsigned bits = 2048;  // a positive multiple of 64

  bool operator==(const MorganFingerprint&) const = default;
};

// What a keyer makes of a SMILES: its key under a molecular compound identity, or its fingerprint,
// the bits packed in 64-bit words written one after the other as this machine holds them (bit i in
// bit i % 64 of word i / 64).
using MoleculeKeyKind = std::variant<CompoundIdentity, MorganFingerprint>;

// "RDKit Morgan fingerprint, radius 2, 2048 bits": what every output names the fingerprint by.
inline std::string FingerprintName(const MorganFingerprint& fingerprint) {
  std::string name = "RDKit Morgan fingerprint, radius ";
  name += std::to_string(fingerprint.radius);
  name += ", ";
  name += std::to_string(fingerprint.bits);
  name += " bits";
  return name;
}

// The names of the module's entry points: a MoleculeKeyerMaker, and what names the RDKit it was
// built with ("2022.09.5"), which a key cache keeps beside each key. Their number changes with the
// interface, so that a program never uses a module of another make. Written once, as macros: the
// module defines its functions under these names, and the program looks up their text.
#define IDENTITY_MOLECULE_KEYER_ENTRY identity_make_molecule_keyer_v4
#define IDENTITY_MOLECULE_TOOLKIT_ENTRY identity_molecule_toolkit_v4
#define IDENTITY_ENTRY_TEXT(name) IDENTITY_ENTRY_TEXT_OF(name)
#define IDENTITY_ENTRY_TEXT_OF(name) #name
inline constexpr const char* kMoleculeKeyerEntry = IDENTITY_ENTRY_TEXT(IDENTITY_MOLECULE_KEYER_ENTRY);
using MoleculeKeyerMaker = MoleculeKeyer* (*)(const MoleculeKeyKind& kind);
inline constexpr const char* kMoleculeToolkitEntry = IDENTITY_ENTRY_TEXT(IDENTITY_MOLECULE_TOOLKIT_ENTRY);
using MoleculeToolkitNamer = const char* (*)();

}  // namespace identity
