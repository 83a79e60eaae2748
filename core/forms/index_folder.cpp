#include "core/forms/index_folder.h"

#include "core/files/file_format_error.h"
#include "core/files/gzip_source.h"
#include "core/forms/set_files.h"
#include "core/forms/table_rows.h"

namespace identity {

namespace {

void AddRows(IndexSplit& split, const std::string& path, const FileAccess& files) {
  std::unique_ptr<ByteSource> source = files.OpenForReading(path);
  if (IsGzipName(path)) source = std::make_unique<GzipSource>(std::move(source), path);
  TableRows lines(*source, ',', path);
  std::vector<std::string_view> fields;
  for (bool first = true; lines.Next(fields); first = false) {
    const auto row = fields.size() == 1 ? ParseRowNumber(fields.front()) : std::nullopt;
    if (row) {
      split.Add(*row);
      continue;
    }
    const bool header = first && fields.size() == 1 && fields.front().find(' ') == std::string_view::npos;
    if (header) continue;
    std::string line;
    for (const std::string_view field : fields) {
      if (!line.empty()) line += ',';
      line += field;
    }
    throw FileFormatError(path, "line " + std::to_string(lines.RowLine()) + ": \"" + line + "\" is not a row number");
  }
}

}  // namespace

IndexSplit ReadIndexFolder(const std::string& folder, const std::vector<std::string>& entries, const FileAccess& files,
                           const LabelMapping& labels, std::optional<std::uint64_t> records) {
  IndexSplit split(folder, records);
  for (const SetFile& file : FindSetFiles(folder, entries, labels, "index file")) {
    split.StartList(file.list, file.marker);
    AddRows(split, file.path, files);
  }
  split.Finish();
  return split;
}

}  // namespace identity
