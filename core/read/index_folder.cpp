#include "index_folder.h"

#include <algorithm>

#include "file_format_error.h"
#include "gzip_source.h"
#include "table_rows.h"

namespace identity {

namespace {

struct IndexFile {
  std::string name;
  std::string list;  // the name without extensions
  unsigned char marker;
};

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
  std::vector<IndexFile> found;
  for (const std::string& entry : entries) {
    const std::string list = entry.substr(0, entry.find('.'));
    if (list.empty()) continue;  // hidden files
    if (const auto marker = labels.MarkerOfList(list, false)) found.push_back({entry, list, *marker});
  }
  if (found.empty()) throw FileFormatError(folder, "the folder holds no index file named train, val or test");
  std::ranges::sort(found, {}, &IndexFile::name);  // the same order on every file system

  IndexSplit split(folder, records);
  const std::string prefix = folder.ends_with('/') ? folder : folder + '/';
  for (const IndexFile& file : found) {
    split.StartList(file.list, file.marker);
    AddRows(split, prefix + file.name, files);
  }
  split.Finish();
  return split;
}

}  // namespace identity
