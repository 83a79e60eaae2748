#include "core/runs/activity_rows.h"

namespace identity {

bool TableActivityRows::Next() {
  // The last table stays current at the end: a message about the whole column names its file.
  while (current_ < tables_.size()) {
    if (tables_[current_]->Next()) return true;
    if (current_ + 1 == tables_.size()) return false;
    ++current_;
  }
  return false;
}

IndexedActivityRows::IndexedActivityRows(const std::string& split, std::vector<unsigned char> markers,
                                         const CompoundsTable& table, std::vector<std::size_t> positions)
    : markers_(std::move(markers)), table_(table), positions_(std::move(positions)) {
  table_.CheckRecords(split, markers_.size());
}

bool IndexedActivityRows::Next() {
  if (started_) ++record_;
  started_ = true;
  return record_ < markers_.size();
}

}  // namespace identity
