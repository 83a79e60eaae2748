#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/compare/compound_leakage.h"
#include "core/files/file_format_error.h"
#include "core/molecules/compound_identity.h"
#include "core/molecules/key_cache.h"
#include "core/molecules/smiles_atoms.h"
#include "core/read/split_opener.h"
#include "python/src/comparison.h"

namespace identity::python {

// A split of compounds held whole in memory: each record's set marker and compound, given by the
// caller (SMILES from a DataFrame) or read from a file split.
struct CompoundRecords {
  std::string name;
  std::vector<unsigned char> markers;
  std::vector<std::string> compounds;
  // How messages number its records: from 1 in a file, as identity-cli does, from 0 in arrays,
  // as Python indexes them.
  std::uint64_t countFrom = 1;

  bool FromFile() const { return countFrom == 1; }
};

// A named split's records, read whole.
CompoundRecords ReadCompoundRecords(const std::string& name, const SplitOpener& splits);

// The error of a record whose compound cannot be read: its split's name, and its number as the
// split's messages count.
FileFormatError UnreadableRecordError(const std::string& split, std::uint64_t record, const UnreadableCompound& error);

// How a run by compound goes, shared with the thread that waits for it: whether a compound that
// cannot be read is left out (else it is an error), the largest molecule read, the key cache, the
// flag that stops the keying, and how many distinct compounds there are to key and are keyed so far.
struct RunControl {
  bool skipUnreadable = false;
  std::size_t maxAtoms = kDefaultMaxAtoms;  // a molecule of more atoms other than hydrogen is unreadable
  std::optional<std::string> cache;         // the key cache's file (cache=), when one is given
  std::uint64_t cacheLimit = kDefaultKeyCacheLimit;
  std::atomic<bool> stop{false};
  std::atomic<std::uint64_t> toKey{0};
  std::atomic<std::uint64_t> keyed{0};
};

// A record left out because its compound could not be read: its number from 1 and its compound.
struct SkippedRecord {
  std::uint64_t record = 0;
  std::string compound;
};

struct CompoundComparison {
  Comparison comparison;
  std::vector<SkippedRecord> skipped1;
  std::vector<SkippedRecord> skipped2;
};

struct CompoundLeakage {
  SplitLeakage leakage;
  std::vector<SkippedRecord> skipped;
};

// Two splits paired by their compounds under `identity`, as CompareCompounds pairs two files, each
// record numbered by its place in its split whatever was left out. A compound repeated in one
// split raises CompoundsRepeatedError, and splits that share no compound NothingPairedError.
CompoundComparison CompareCompoundRecords(const CompoundRecords& first, const CompoundRecords& second,
                                          CompoundIdentity identity, RunControl& control);

// Each record's compound as `identity` sees it, each distinct one keyed once; a compound RDKit
// cannot read is an error that names its record.
std::vector<std::string> KeyCompounds(const CompoundRecords& split, CompoundIdentity identity, RunControl& control);

// The compounds of one split that stand in two or more sets, as FindSplitLeakage finds them.
CompoundLeakage FindCompoundLeakage(const CompoundRecords& split, CompoundIdentity identity, RunControl& control);

}  // namespace identity::python
