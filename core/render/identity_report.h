#pragma once

#include <string>

#include "core/files/file_access.h"
#include "core/files/output_text_file.h"
#include "core/sets/agreement_statistics.h"

namespace identity {

// The 28 lines of the results file: the two split names, then the figures laid out in their fields.
void WriteIdentityReportText(OutputTextFile& out, const ReportFigures& figures, const std::string& split1Name,
                             const std::string& split2Name);

// Those 28 lines as one text.
std::string IdentityReportText(const ReportFigures& figures, const std::string& split1Name,
                               const std::string& split2Name);

// Writes the results file `resultsName`. An existing file is replaced only by the complete report.
void WriteIdentityReport(const std::string& resultsName, const ReportFigures& figures, const std::string& split1Name,
                         const std::string& split2Name, const FileAccess& files);

}  // namespace identity
