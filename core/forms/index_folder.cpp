/*
 * Reads one row-number file per set into a single IndexSplit. ReadIndexFolder starts a list for
 * each file and AddRows fills it, either from a NumPy array or from text lines that AddTextRows
 * parses. The split itself checks range and overlap, so a row repeated in a second file fails
 * while that file is read.
 */
#include "core/forms/index_folder.h"

#include <charconv>
#include <limits>

#include "core/files/file_format_error.h"
#include "core/files/gzip_source.h"
#include "core/forms/label_mapping.h"
#include "core/forms/npy_rows.h"
#include "core/forms/table_rows.h"

namespace identity {

namespace {

// A number, however written, is a row or no row, never the header: a first line of "1.5e+00" left
// out as a header would leave its set a row short without a word.
bool ReadsAsANumber(std::string_view text) {
  text = WithoutSurroundingSpaces(text);
  if (text.starts_with('+') || text.starts_with('-')) text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large for a double, such as "1e999", still counts, so only invalid_argument is
  // refused; the end test turns down "12abc".
  return !text.empty() && error != std::errc::invalid_argument && end == text.data() + text.size();
}

void AddTextRows(IndexSplit& split, ByteSource& source, const std::string& path) {
  TableRows lines(source, ',', path);
  std::vector<std::string_view> fields;
  for (bool first = true; lines.Next(fields); first = false) {
    const auto row = fields.size() == 1 ? ParseIndexFileRow(fields.front()) : std::nullopt;
    if (row) {
      // ParseIndexFileRow gives an int64 limit for a number far beyond it, so the file's own text
      // has to go into the message before Add sees that limit.
      if (IsRowBeyondRange(*row)) split.FailBeyondRange(WithoutSurroundingSpaces(fields.front()), *row < 0);
      split.Add(*row);
      continue;
    }
    // "row_id" on the first line passes as a header, while "1.5" or "row id" falls through to the
    // error.
    const bool header = first && fields.size() == 1 && fields.front().find(' ') == std::string_view::npos &&
                        !ReadsAsANumber(fields.front());
    if (header) continue;
    std::string line;
    for (const std::string_view field : fields) {
      if (!line.empty()) line += ',';
      line += field;
    }
    throw FileFormatError(path, "line " + std::to_string(lines.RowLine()) + ": \"" + line + "\" is not a row number");
  }
}

void AddRows(IndexSplit& split, const SetFile& file, const FileAccess& files) {
  std::unique_ptr<ByteSource> source = files.OpenForReading(file.path);
  if (file.form == SetFileForm::Npy) {
    NpyRows rows(*source, file.path);
    for (std::int64_t row = 0; rows.Next(row);) {
      if (row == std::numeric_limits<std::int64_t>::max()) split.FailBeyondRange(rows.HighestAsWritten(), false);
      split.Add(row);
    }
    return;
  }
  source = InflatedWhenGzip(std::move(source), file.path);
  AddTextRows(split, *source, file.path);
}

}  // namespace

IndexSplit ReadIndexFolder(const std::string& folder, const std::vector<SetFile>& setFiles, const FileAccess& files,
                           std::optional<std::uint64_t> records) {
  IndexSplit split(folder, records);
  for (const SetFile& file : setFiles) {
    // Rows go to the list started last, so this comes before the file is read.
    split.StartList(file.list, file.marker);
    AddRows(split, file, files);
  }
  split.Finish();
  return split;
}

}  // namespace identity
