#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/files/file_format_error.h"
#include "core/read/split_opener.h"
#include "tests/support/record_list.h"

namespace identity::test {

struct ListedSplit {
  std::vector<std::pair<std::string, std::string>> records;  // key and compound
  bool cutShort = false;                                     // reading fails after the records
  bool held = false;  // held in memory, its records numbered from 0 in messages, rather than a file's
};

// Records that end in a failure to read on, as a cut gzip stream does.
class CutShortRecords : public RecordList {
 public:
  CutShortRecords(std::vector<std::pair<std::string, std::string>> records, std::string name)
      : RecordList(std::move(records)), name_(std::move(name)) {}
  bool Next(SplitRecord& record) override {
    if (RecordList::Next(record)) return true;
    throw FileFormatError(name_, "cut short");
  }

 private:
  std::string name_;
};

// Splits of records in memory by name; a name not listed cannot be opened.
class ListedSplits : public SplitOpener {
 public:
  explicit ListedSplits(std::map<std::string, ListedSplit> splits) : splits_(std::move(splits)) {}
  std::unique_ptr<MarkerStream> OpenMarkers(const std::string&) const override {
    throw std::logic_error("only records are read here");
  }
  std::unique_ptr<RecordStream> OpenRecords(const std::string& name) const override {
    const auto found = splits_.find(name);
    if (found == splits_.end()) throw std::runtime_error(name + ": no such file");
    if (found->second.cutShort) return std::make_unique<CutShortRecords>(found->second.records, name);
    return std::make_unique<RecordList>(found->second.records);
  }
  bool FromFile(const std::string& name) const override {
    const auto found = splits_.find(name);
    return found == splits_.end() || !found->second.held;
  }

 private:
  std::map<std::string, ListedSplit> splits_;
};

}  // namespace identity::test
