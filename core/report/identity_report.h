#pragma once

#include <string>

#include "agreement_statistics.h"
#include "file_access.h"
#include "output_text_file.h"

namespace identity {

// The 28 lines of the results file: the two split names, then the figures laid out in their fields.
void WriteIdentityReportText(OutputTextFile& out, const ReportFigures& figures, const std::string& split1Name,
                             const std::string& split2Name);

// Writes the results file `resultsName`. An existing file is replaced only by the complete report.
void WriteIdentityReport(const std::string& resultsName, const ReportFigures& figures, const std::string& split1Name,
                         const std::string& split2Name, const FileAccess& files);

}  // namespace identity
