// The table reader against the plain RFC 4180 reference, for any text at any read size, and the
// table as a split: whatever the text, it gives records or a FileFormatError, nothing else.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/files/file_format_error.h"
#include "core/forms/table_rows.h"
#include "core/forms/table_split.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/support/fakes.h"
#include "tests/support/reference_table_reader.h"

namespace identity::fuzz {
namespace {

constexpr char kDelimiters[] = {',', '\t', ';', '|'};

void CheckRows(const std::string& text, char delimiter, std::size_t chunk, std::size_t readSize) {
  const test::ReferenceTable reference = test::ReferenceTableRows(text, delimiter);
  test::StringSource source(text, chunk);
  TableRows rows(source, delimiter, "t.csv", readSize);
  std::vector<std::string_view> fields;
  std::size_t row = 0;
  try {
    for (; rows.Next(fields); ++row) {
      Require(row < reference.rows.size(), "no more rows than the reference");
      Require(std::vector<std::string>(fields.begin(), fields.end()) == reference.rows[row], "the reference's fields");
      Require(rows.RowLine() == reference.lines[row], "the reference's line");
    }
    Require(!reference.unclosedQuoteAt && !reference.utf16 && !reference.crOnlyLineEnds,
            "a quote open at the end, UTF-16 and CR-only line ends are errors");
  } catch (const FileFormatError& error) {
    const std::string what = error.what();
    if (reference.utf16) {
      Require(what.find("UTF-16") != std::string::npos, "UTF-16 named");
    } else if (reference.crOnlyLineEnds) {
      Require(what.find("CR alone") != std::string::npos, "CR-only line ends named");
    } else {
      Require(reference.unclosedQuoteAt.has_value(), "an error only for a quote open at the end");
      Require(what == "line " + std::to_string(*reference.unclosedQuoteAt) +
                          ": a quoted field is not closed at the end of the file",
              "the line of the open quote");
    }
  }
  Require(row == reference.rows.size(), "as many rows as the reference");
}

// For its compounds, and for its keys alone: most headers name no compound column, and are read
// past the header only so.
void ReadAsSplit(const std::string& text, char delimiter, bool header) {
  for (const bool compoundsRead : {true, false}) {
    TableSettings settings;
    settings.delimiter = delimiter;
    settings.header = header;
    settings.compoundsRead = compoundsRead;
    try {
      TableRecords records(std::make_unique<test::StringSource>(text), "t.csv", settings);
      for (SplitRecord record; records.Next(record);) Require(!record.key.empty(), "every key begins with its marker");
    } catch (const FileFormatError&) {
    }
  }
}

}  // namespace
}  // namespace identity::fuzz

// Byte 0 chooses the delimiter and whether there is a header, bytes 1 and 2 how much the source
// gives at once (1 to 256 bytes) and how much the reader asks for (4 to 259); the rest is the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kSettingsBytes = 3;
  if (size < kSettingsBytes) return -1;
  const char delimiter = identity::fuzz::kDelimiters[data[0] % 4];
  const std::string text(reinterpret_cast<const char*>(data) + kSettingsBytes, size - kSettingsBytes);
  identity::fuzz::CheckRows(text, delimiter, 1 + std::size_t{data[1]}, 4 + std::size_t{data[2]});
  identity::fuzz::ReadAsSplit(text, delimiter, (data[0] & 4) == 0);
  return 0;
}
