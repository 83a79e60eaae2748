#include "core/report/identity_run.h"

#include "core/compare/split_file_pairing.h"
#include "core/read/split_marker_reader.h"
#include "core/render/identity_report.h"

namespace identity {

namespace {

RunOutcome Finish(const PositionTally& splits, const RunNames& names, const FileAccess& files) {
  if (splits.firstRecords != splits.secondRecords)
    return SizesDiffer{static_cast<std::int64_t>(splits.firstRecords), static_cast<std::int64_t>(splits.secondRecords)};
  WriteIdentityReport(names.results, ComputeReportFigures(splits.tally), names.split1, names.split2, files);
  return ReportWritten{"Results you can find in file " + names.results};
}

}  // namespace

std::string SizeMessage(std::int64_t firstCount, std::int64_t secondCount) {
  return SizeMessage(firstCount, secondCount, "lines", "lines");
}

std::string SizeMessage(std::int64_t firstCount, std::int64_t secondCount, std::string_view firstUnit,
                        std::string_view secondUnit) {
  return "Sizes of lists are different: First contains " + std::to_string(firstCount) + " " + std::string(firstUnit) +
         ", Second contains " + std::to_string(secondCount) + " " + std::string(secondUnit);
}

RunOutcome RunIdentity(const RunNames& names, const FileAccess& files) {
  const StoredMarkers first = StoreSplit(names.split1, files);
  const PositionTally splits = [&] {
    const auto source = OpenSplit(names.split2, files);
    SplitMarkerReader second(*source);
    StoredMarkers::Replay replay(first);
    return TallyPositions(replay, second);
  }();  // both splits are closed before the results file, which may replace one of them, is opened
  return Finish(splits, names, files);
}

RunOutcome RunIdentityStreaming(const RunNames& names, const FileAccess& files) {
  return Finish(TallySplitFiles(names.split1, names.split2, files), names, files);
}

}  // namespace identity
