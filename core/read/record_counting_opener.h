#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "core/read/split_opener.h"

namespace identity {

// Opens splits through another opener and counts the records read from them all, for a progress
// line: the count grows in steps of a few thousand records, and by the rest when a split ends.
// A split's records counted as they come, for a caller that opens a split itself.
std::unique_ptr<RecordStream> CountedRecords(std::unique_ptr<RecordStream> records,
                                             std::atomic<std::uint64_t>& recordsRead);

class RecordCountingOpener : public SplitOpener {
 public:
  RecordCountingOpener(const SplitOpener& splits, std::atomic<std::uint64_t>& recordsRead)
      : splits_(splits), recordsRead_(recordsRead) {}

  std::unique_ptr<MarkerStream> OpenMarkers(const std::string& name) const override {
    return splits_.OpenMarkers(name);
  }
  std::unique_ptr<RecordStream> OpenRecords(const std::string& name) const override;
  bool FromFile(const std::string& name) const override { return splits_.FromFile(name); }
  bool RecordsAreLines(const std::string& name) const override { return splits_.RecordsAreLines(name); }

 private:
  const SplitOpener& splits_;
  std::atomic<std::uint64_t>& recordsRead_;
};

}  // namespace identity
