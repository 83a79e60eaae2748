/*
 * Serves splits held in memory through the same streams as splits in files, and passes names it
 * does not hold on to the file opener. Held looks a split up by name and, where several share one,
 * hands them out in turn; marker and record streams advance the same turn.
 */
#include "core/runs/held_splits.h"

#include <stdexcept>

#include "core/read/span_markers.h"

namespace identity {

namespace {

// A held split's records, each its set marker and its compound, in order.
class HeldRecordStream : public RecordStream {
 public:
  explicit HeldRecordStream(const HeldSplit& split) : split_(split) {}

  bool Next(SplitRecord& record) override {
    // The compounds set the end, so there must be at least as many markers.
    if (next_ == split_.compounds.size()) return false;
    record.key = std::string_view(reinterpret_cast<const char*>(&split_.markers[next_]), 1);
    record.rest = split_.compounds[next_++];
    return true;
  }

 private:
  // Only referred to, so the held split must outlive the stream.
  const HeldSplit& split_;
  std::size_t next_ = 0;
};

}  // namespace

const HeldSplit* HeldSplitOpener::Held(const std::string& name, bool open) const {
  std::vector<const HeldSplit*> named;
  for (const HeldSplit* split : held_)
    if (split->name == name) named.push_back(split);
  if (named.size() < 2) return named.empty() ? nullptr : named.front();
  // Only an opening moves the turn on: two splits of one name open as first, second, first again,
  // while a mere look gives the one due next.
  const std::size_t turn = open ? opened_[name]++ : opened_[name];
  return named[turn % named.size()];
}

const SplitOpener& HeldSplitOpener::Files(const std::string& name) const {
  if (!files_) throw std::logic_error(name + " is no split held in memory");
  return *files_;
}

std::unique_ptr<MarkerStream> HeldSplitOpener::OpenMarkers(const std::string& name) const {
  if (const HeldSplit* split = Held(name, true)) return std::make_unique<SpanMarkers>(split->markers);
  return Files(name).OpenMarkers(name);
}

std::unique_ptr<RecordStream> HeldSplitOpener::OpenRecords(const std::string& name) const {
  if (const HeldSplit* split = Held(name, true)) return std::make_unique<HeldRecordStream>(*split);
  return Files(name).OpenRecords(name);
}

}  // namespace identity
