/*
 * Lays out the agreement of two splits as a fixed-width text report, either into a string or into
 * a results file. Both ways go through WriteIdentityReportText, which writes the names, the column
 * header, the total, the sets and the explanation; only the sink behind the writer differs. That
 * function leaves the writer open, so whoever created the writer closes it once the text is
 * complete.
 */
#include "core/render/identity_report.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "core/files/in_out_error.h"
#include "core/files/string_sink.h"
#include "core/sets/agreement_statistics.h"

namespace identity {

namespace {

// Field widths in characters. The column header is a literal whose first four captions are 11, 11,
// 11 and 9 characters wide between their colons, so a change to the count or identical width must
// be made there too.
constexpr int kLabelWidth = 30;
constexpr int kCountWidth = 11;
constexpr int kIdenticalWidth = 9;
constexpr int kPercentWidth = 7;

constexpr std::string_view kColumnHeader = ":  First    :  Second   : Naverage  :Identical:Identical %";

// Lines 10 to 28: the explanation of the columns.
constexpr std::array<std::string_view, 19> kExplanation{
    "",
    "The column \"first\": how many compounds in the training set,",
    "in the invisible training set, in the calibration set",
    "and in the validation set, for the first split",
    "",
    "The column \"second\": how many compounds in the training set,",
    "in the invisible training set, in the calibration set",
    "and in the validation set, for the second split",
    "",
    "The column \"Naverage\" means (N1+N2) / 2,",
    "where N1 and N2 are the number of compounds which are distributed into X,",
    "for split 1 and split 2; X can be (i) training set; (ii) invisible training set;",
    "(iii) calibration set; and (iv) validation set.",
    "",
    "The column \"Identical\" contains the numbers of compounds which are distributed",
    "into the same set (i.e. training set; ..., validation set) for split 1 and split 2.",
    "",
    "The column \"Identical (%)\" contains the percentage of compounds which are distributed",
    "into the same set (i.e. training set; ..., validation set) for split 1 and split 2.",
};

// Ends both the total row and the set rows. It starts with the colon that closes the Naverage
// field, so callers must not write that one themselves.
void WriteRowEnd(OutputTextFile& out, std::int64_t identical, ExtendedFloat percent) {
  out.WriteChar(':');
  out.WriteIntegerInField(identical, kIdenticalWidth);
  out.WriteChar(':');
  out.WriteFixedInField(percent, kPercentWidth, 1);
  out.EndLine();
}

}  // namespace

void WriteIdentityReportText(OutputTextFile& out, const ReportFigures& figures, const std::string& split1Name,
                             const std::string& split2Name) {
  out.WriteText("First split is taken from file  ");
  out.WriteText(split1Name);
  out.EndLine();
  out.WriteText("Second split is taken from file ");
  out.WriteText(split2Name);
  out.EndLine();
  out.EndLine();
  // One less than the label width, because the header text begins with a colon: 29 blanks, then
  // the colon as character 30.
  out.WriteCharInField(' ', kLabelWidth - 1);
  out.WriteText(kColumnHeader);
  out.EndLine();

  out.WriteTextInField("  Total set  :", kLabelWidth);
  // All three columns show the split length as a whole number. The label ends with its own colon,
  // so the first column gets none in front.
  for (int column = 0; column < 3; ++column) {
    if (column > 0) out.WriteChar(':');
    out.WriteIntegerInField(figures.SplitLength, kCountWidth);
  }
  WriteRowEnd(out, figures.Agreement, figures.AgreementPercent);

  for (std::size_t set = 0; set < SetMarkerTable.size(); ++set) {
    const SetStatistics& row = figures.Sets[set];
    out.WriteTextInField(SetMarkerTable[set].label, kLabelWidth);
    out.WriteIntegerInField(row.N1, kCountWidth);
    out.WriteChar(':');
    out.WriteIntegerInField(row.N2, kCountWidth);
    out.WriteChar(':');
    // An average can end in a half, as (3 + 4) / 2 = 3.50 does, hence the two decimals that the
    // total row lacks.
    out.WriteFixedInField(ExtendedFloat::FromDouble(row.Naverage), kCountWidth, 2);
    WriteRowEnd(out, row.Identical, row.IdenticalPercent);
  }

  for (const std::string_view line : kExplanation) {
    out.WriteText(line);
    out.EndLine();
  }
}

std::string IdentityReportText(const ReportFigures& figures, const std::string& split1Name,
                               const std::string& split2Name) {
  std::string text;
  // The sink is given the address of the string and the writer uses the sink, so they are declared
  // in this order.
  StringSink sink(&text);
  OutputTextFile out(sink);
  WriteIdentityReportText(out, figures, split1Name, split2Name);
  out.Close();
  return text;
}

void WriteIdentityReport(const std::string& resultsName, const ReportFigures& figures, const std::string& split1Name,
                         const std::string& split2Name, const FileAccess& files) {
  // An empty name means standard output, which a desktop program does not have.
  if (resultsName.empty()) throw EInOutError(io_code::kNoStandardOutput);
  const auto sink = files.CreateReplacing(resultsName);
  OutputTextFile out(*sink);
  WriteIdentityReportText(out, figures, split1Name, split2Name);
  // Reached only when the whole report has been written, since an exception from the writing
  // leaves the function before this.
  out.Close();
}

}  // namespace identity
