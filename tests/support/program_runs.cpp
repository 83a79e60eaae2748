#include "tests/support/program_runs.h"

#include <variant>

#include "core/files/error_display.h"
#include "core/files/in_out_error.h"
#include "core/render/identity_report.h"
#include "tests/support/cli_runner.h"
#include "tests/support/reference_split_reader.h"
#include "tests/support/reference_tally.h"

namespace identity::test {

namespace {

std::string Markers(const std::string& text) {
  std::string markers;
  for (const std::string& key : ReferenceKeys(text)) markers += key.front();
  return markers;
}

}  // namespace

std::string RunWindow(const RunNames& names, const FileAccess& files) {
  try {
    const RunOutcome outcome = RunIdentity(names, files);
    if (const auto* written = std::get_if<ReportWritten>(&outcome)) return "ok: " + written->resultLine;
    const auto& sizes = std::get<SizesDiffer>(outcome);
    return "sizes differ: " + SizeMessage(sizes.firstCount, sizes.secondCount);
  } catch (const EInOutError& error) {
    return "error: " + ErrorDisplayText(error.what());
  }
}

std::string RunCliThreeNames(const RunNames& names, const FileAccess& files) {
  const CliResult result = RunCli({names.split1, names.split2, names.results}, files);
  const auto line = [](const std::string& text) { return text.substr(0, text.find('\n')); };
  switch (result.exitCode) {
    case cli_exit::kSuccess:
      return "ok: " + line(result.out);
    case cli_exit::kInOutError:
      return "error: " + line(result.err);
    case cli_exit::kSizesDiffer:
      return "sizes differ: " + line(result.err);
    default:
      return "exit code " + std::to_string(result.exitCode) + ": " + result.err;
  }
}

std::string ExpectedSeen(const std::string& split1Bytes, const std::string& split2Bytes,
                         const std::string& resultsName) {
  const auto first = static_cast<std::int64_t>(ReferenceKeys(split1Bytes).size());
  const auto second = static_cast<std::int64_t>(ReferenceKeys(split2Bytes).size());
  if (first != second) return "sizes differ: " + SizeMessage(first, second);
  return "ok: Results you can find in file " + resultsName;
}

std::string ReportOfMarkers(const std::string& firstMarkers, const std::string& secondMarkers,
                            const std::string& split1Name, const std::string& split2Name) {
  std::string report;
  StringSink sink(&report);
  OutputTextFile out(sink);
  WriteIdentityReportText(out, FiguresOf(firstMarkers, secondMarkers), split1Name, split2Name);
  out.Close();
  return report;
}

std::string ExpectedReport(const std::string& split1Bytes, const std::string& split2Bytes,
                           const std::string& split1Name, const std::string& split2Name) {
  return ReportOfMarkers(Markers(split1Bytes), Markers(split2Bytes), split1Name, split2Name);
}

}  // namespace identity::test
