#include "identity_run.h"

#include "identity_report.h"
#include "split_reader.h"

namespace identity {

std::string SizeMessage(std::int32_t firstCount, std::int32_t secondCount) {
  return "Sizes of lists are different: First contains " + std::to_string(firstCount) + " lines, Second contains " +
         std::to_string(secondCount) + " lines";
}

void RunIdentity(ComparisonState& state, IdentityHost& host, const FileAccess& files) {
  LoadSplit(1, state.FirstSplit, state, host, files);
  const std::int32_t firstCount = state.SplitLength;
  LoadSplit(2, state.SecondSplit, state, host, files);
  if (firstCount != state.SplitLength) {
    host.ShowMessage(SizeMessage(firstCount, state.SplitLength));
    host.EndProgram();
    return;
  }
  const std::string resultsName = host.Edit7Text();
  WriteIdentityReport(resultsName, state, host, files);
  host.SetLabel6Caption("Results you can find in file " + resultsName);
}

}  // namespace identity
