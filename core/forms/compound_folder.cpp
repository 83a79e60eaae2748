/*
 * Tells compound files from index files by their first lines, and joins the records of several
 * compound files into one stream.
 */
#include "core/forms/compound_folder.h"

#include "core/forms/index_split.h"
#include "core/forms/table_rows.h"

namespace identity {

namespace {

bool IsRowNumber(const std::vector<std::string_view>& fields) {
  return fields.size() == 1 && ParseIndexFileRow(fields.front()).has_value();
}

}  // namespace

std::optional<bool> HoldsCompounds(ByteSource& setFile, const std::string& fileName, char delimiter) {
  TableRows rows(setFile, delimiter, fileName);
  std::vector<std::string_view> fields;
  if (!rows.Next(fields)) return std::nullopt;
  if (IsRowNumber(fields)) return false;
  // A single word may be the header of either form, so the second line has to decide.
  const bool oneWord = fields.size() == 1 && fields.front().find(' ') == std::string_view::npos;
  if (!oneWord) return true;
  if (!rows.Next(fields)) return std::nullopt;
  return !IsRowNumber(fields);
}

bool CompoundFolderRecords::Next(SplitRecord& record) {
  while (true) {
    // The loop passes over files without records, so false means that the last file has ended.
    if (current_ && current_->Next(record)) return true;
    if (next_ == files_.size()) return false;
    current_ = open_(files_[next_++]);
  }
}

}  // namespace identity
