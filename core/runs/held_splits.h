#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/read/record_stream.h"
#include "core/read/split_opener.h"

namespace identity {

// A split held whole in memory: each record's set marker and, for a run by compound, its compound.
struct HeldSplit {
  std::string name;
  std::vector<unsigned char> markers;
  std::vector<std::string> compounds;
};

// Splits held in memory, opened by name as the core opens a file split, and any other name through
// `files` (none: every split is held). A held split's messages number its records from 0, as arrays
// index them. Two held splits of one name (two Series named alike) are opened in turn, the first
// the first time, as a run opens its splits in their order. The splits and `files` outlive the
// opener and what it opens.
class HeldSplitOpener : public SplitOpener {
 public:
  explicit HeldSplitOpener(std::vector<const HeldSplit*> held, const SplitOpener* files = nullptr)
      : held_(std::move(held)), files_(files) {}

  std::unique_ptr<MarkerStream> OpenMarkers(const std::string& name) const override;
  std::unique_ptr<RecordStream> OpenRecords(const std::string& name) const override;
  bool FromFile(const std::string& name) const override { return Held(name) == nullptr; }
  bool RecordsAreLines(const std::string& name) const override {
    return Held(name) != nullptr || Files(name).RecordsAreLines(name);
  }

 private:
  // The split of that name, or none; `open` counts an opening, which moves to the next of the name.
  const HeldSplit* Held(const std::string& name, bool open = false) const;
  const SplitOpener& Files(const std::string& name) const;

  std::vector<const HeldSplit*> held_;
  const SplitOpener* files_;
  mutable std::map<std::string, std::size_t> opened_;  // by name held twice, how often it was opened
};

}  // namespace identity
