#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/words/worded_message.h"

namespace identity {

// What a diagnostic of a run is about; each face maps a kind to what it does (an exit status, an
// exception class).
enum class DiagnosticKind {
  UnreadableCompound,      // a record whose compound cannot be read
  LeftOut,                 // records a run left out, as unreadable or by the rule for repeats
  Unmatched,               // compounds only one of two splits holds
  NothingPairs,            // two splits with no compound in common
  RepeatedCompound,        // compounds that stand twice in a split, under the rule to refuse them
  SizesDiffer,             // two splits compared by position of different lengths
  CompoundsDiffer,         // two splits that list other compounds, record by record
  CompoundsInSeveralSets,  // leakage found
  NotATable,               // a split in another form, where a run reads a table's columns
  MissingColumn,           // a column asked for that a table lacks
  ValuesDisagree,          // compounds whose activity values disagree across sets
  TooManyFolds,            // a fold assignment with more folds than can be matched
};

// One diagnostic: its kind, the split it belongs to as given (empty for none), the message, whose
// settings each face words (naming a record or a column where it stands at one), and whether it
// refuses the run (which then has no result).
struct Diagnostic {
  DiagnosticKind kind;
  std::string file;
  WordedMessage message;
  bool refuses = false;
};

using Diagnostics = std::vector<Diagnostic>;

// The kind of the first diagnostic that refuses the run, if one does.
std::optional<DiagnosticKind> RefusalOf(const Diagnostics& diagnostics);

}  // namespace identity
