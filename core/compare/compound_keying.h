#pragma once

#include <memory>

#include "core/compare/compound_pairing.h"
#include "core/molecules/compound_identity.h"
#include "core/molecules/keying_watch.h"
#include "core/molecules/smiles_atoms.h"
#include "core/read/split_opener.h"

namespace identity {

class KeyCache;
class MoleculeKeyTable;

// The compounds of splits keyed under an identity. For the text there is nothing to do: Splits()
// are the given ones and KeyMaker() is none. For a molecular identity, each split opened through
// Splits() is read whole at once, the compounds that no split read before held are keyed together
// on every core (the first while the rest are read), and its records are then handed out again in
// their order, for KeyMaker() to look their keys up: each distinct compound is keyed once, and a
// compound RDKit cannot read is an error about the split's file and the record where it first
// stands, met where it was met when each record was keyed as it was read (a failure to read the
// split after it comes after it).
class CompoundKeying {
 public:
  // `watch` counts the compounds keyed and to key, and stops the keying; a compound of more than
  // `maxAtoms` atoms other than hydrogen is unreadable. A `cache`, when given, keeps the keys between
  // runs. An unreadable compound's message numbers its record as `splits` number their messages'.
  CompoundKeying(const SplitOpener& splits, CompoundIdentity identity, KeyingWatch watch = {},
                 std::size_t maxAtoms = kDefaultMaxAtoms, KeyCache* cache = nullptr);
  ~CompoundKeying();
  CompoundKeying(const CompoundKeying&) = delete;
  CompoundKeying& operator=(const CompoundKeying&) = delete;

  const SplitOpener& Splits() const;
  CompoundKeyMaker KeyMaker() const;

 private:
  class ReadAheadOpener;
  const SplitOpener& splits_;
  std::unique_ptr<MoleculeKeyTable> table_;  // none for the text
  std::unique_ptr<ReadAheadOpener> readAhead_;
};

}  // namespace identity
