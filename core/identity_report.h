#pragma once

#include <string>

#include "file_access.h"
#include "output_text_file.h"
#include "split_list.h"
#include "task_fields.h"

namespace identity {

// The 28 lines of the results file for two equally long splits (state.SplitLength >= 1).
void WriteIdentityReportText(OutputTextFile& out, const ComparisonState& state, const std::string& split1Name,
                             const std::string& split2Name);

// Writes the results file `resultsName`; lines 1 and 2 name the files in Edit1 and Edit2.
// An existing file is replaced only by the complete report.
void WriteIdentityReport(const std::string& resultsName, const ComparisonState& state, const TaskFields& fields,
                         const FileAccess& files);

}  // namespace identity
