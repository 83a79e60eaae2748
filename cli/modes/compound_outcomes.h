#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "cli/modes/mode.h"
#include "core/compare/compound_pairing.h"

namespace identity {

// What the modes that read splits by compound say when the pairing falls short. A note or message
// with no file is said without one.

// Compounds that stand twice in one split (exit 4): per split, the first few listed, then which
// --repeats pairs them; a compound's split number counts from 1 into `splits`.
CliModeOutcome RepeatedOutcome(const std::vector<std::string>& splits, const std::vector<RepeatedCompound>& repeated);

// Compounds that no key could be made of (exit 1): each said on a line of its own.
CliModeOutcome UnreadableOutcome(const std::vector<UnreadableRecord>& unreadable);

// The notes on the records of one split left out as unreadable (--skip-unreadable): each, then
// how many.
void AddUnreadableNotes(CliModeOutcome& outcome, const std::string& split,
                        const std::vector<UnreadableRecord>& unreadable);

// The notes on what a pairing of splits left out: the unreadable records with --skip-unreadable,
// the records --repeats left out (`leftOut` by split), each split's in turn; a record's split
// number counts from 1 into `splits`.
void AddLeftOutNotes(CliModeOutcome& outcome, const CliOptions& options, const std::vector<std::string>& splits,
                     const std::vector<UnreadableRecord>& unreadable, std::span<const std::uint64_t> leftOut);

// The notes on the compounds that only one of two splits holds.
void AddUnmatchedNotes(CliModeOutcome& outcome, const std::string& split1, const std::string& split2,
                       const CompoundPairing& paired, bool named);

// Two splits that hold no compound in common, what follows (", so ..."), and what to try; about split 2.
std::string NothingPairedText(const CliOptions& options, const std::string& split1, const std::string& split2,
                              const std::string& consequence);

}  // namespace identity
