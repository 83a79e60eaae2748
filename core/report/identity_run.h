#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "core/files/file_access.h"

namespace identity {

// The three file names of a comparison.
struct RunNames {
  std::string split1;
  std::string split2;
  std::string results;
};

// The results file is complete; `resultLine` tells where it is.
struct ReportWritten {
  std::string resultLine;
};

// The splits hold different numbers of records; nothing was written.
struct SizesDiffer {
  std::int64_t firstCount = 0;
  std::int64_t secondCount = 0;
};

using RunOutcome = std::variant<ReportWritten, SizesDiffer>;

// The window's message, which counts a split's records as its lines.
std::string SizeMessage(std::int64_t firstCount, std::int64_t secondCount);
// The same message with each split's records counted as `firstUnit` and `secondUnit` ("lines",
// "records").
std::string SizeMessage(std::int64_t firstCount, std::int64_t secondCount, std::string_view firstUnit,
                        std::string_view secondUnit);

// The Start command: split 1 is read completely and closed before split 2 is opened, then the
// results file is written when both are equally long. An I/O failure raises EInOutError at the
// failing step, and nothing after it is done.
RunOutcome RunIdentity(const RunNames& names, const FileAccess& files);

// The same comparison, reading both splits side by side in constant memory. It fails with the
// same error as RunIdentity when both splits would fail, and reads both to their ends when their
// sizes differ, so the counts it reports are complete.
RunOutcome RunIdentityStreaming(const RunNames& names, const FileAccess& files);

}  // namespace identity
