#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "core/compare/position_tally.h"
#include "core/compare/record_pairing.h"
#include "core/files/file_access.h"
#include "core/read/named_split.h"

namespace identity {

// Compares two named splits side by side in constant memory, reading each to its end; split 2 is
// read and scanned in a thread of its own. A failure of split 1 wins over one of split 2, the
// opening of split 2 included. `recordsCompared`, when given, grows as split 1's markers are used.
PositionTally TallySplitFiles(const std::string& split1, const std::string& split2, const SplitOpener& splits,
                              std::atomic<std::uint64_t>* recordsCompared = nullptr);
// The same for two marker files.
PositionTally TallySplitFiles(const std::string& split1, const std::string& split2, const FileAccess& files,
                              std::atomic<std::uint64_t>* recordsCompared = nullptr);

// The same walk over whole records, for the callers that need the keys and the rest of the lines.
RecordCounts PairRecordFiles(const std::string& split1, const std::string& split2, const SplitOpener& splits,
                             const RecordPairVisitor& visit);
RecordCounts PairRecordFiles(const std::string& split1, const std::string& split2, const FileAccess& files,
                             const RecordPairVisitor& visit);
// The same walk for the callers that need the keys alone (SplitOpener::OpenRecordKeys).
RecordCounts PairRecordKeys(const std::string& split1, const std::string& split2, const SplitOpener& splits,
                            const RecordPairVisitor& visit);

}  // namespace identity
