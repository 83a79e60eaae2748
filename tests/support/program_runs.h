#pragma once

#include <ostream>
#include <string>

#include "core/files/file_access.h"
#include "core/report/identity_run.h"

namespace identity::test {

// What the user is told after a run: "ok: " and the line that tells where the results are,
// "error: " and the text of the error box (or identity-cli's message), or "sizes differ: " and
// the size message.
std::string RunWindow(const RunNames& names, const FileAccess& files);
std::string RunCliThreeNames(const RunNames& names, const FileAccess& files);

// The two programs that run a comparison: the window's Start command and identity-cli.
struct Program {
  const char* name;
  std::string (*run)(const RunNames&, const FileAccess&);
};

inline void PrintTo(const Program& program, std::ostream* out) { *out << program.name; }

inline const Program kPrograms[] = {{"Window", RunWindow}, {"Cli", RunCliThreeNames}};

// What a run of two split texts is expected to tell, from the reference reader's keys, with the
// results file `resultsName`.
std::string ExpectedSeen(const std::string& split1Bytes, const std::string& split2Bytes,
                         const std::string& resultsName);

// The report of two equally long marker sequences, from the reference tally.
std::string ReportOfMarkers(const std::string& firstMarkers, const std::string& secondMarkers,
                            const std::string& split1Name, const std::string& split2Name);

// The report of two split texts of equal record counts, from the reference reader and tally.
std::string ExpectedReport(const std::string& split1Bytes, const std::string& split2Bytes,
                           const std::string& split1Name, const std::string& split2Name);

}  // namespace identity::test
