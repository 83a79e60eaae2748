#include "core/compare/compound_batches.h"

namespace identity {

std::span<const BatchedRecord> CompoundBatches::Next() {
  std::string& bytes = bytes_[next_];
  std::array<BatchedRecord, kSize>& batch = batches_[next_];
  next_ = (next_ + 1) % kLiving;

  // Where each view lies in `bytes`, which may move as it grows: the views are made at the end.
  struct Place {
    std::size_t at;
    std::size_t size;
  };
  struct Places {
    Place key, rest, compound;
    bool readable;
  };
  std::array<Places, kSize> places;
  const auto append = [&](std::string_view text) {
    const Place place{bytes.size(), text.size()};
    bytes.append(text);
    return place;
  };

  bytes.clear();
  std::size_t count = 0;
  SplitRecord record;
  while (count < kSize && !ended_) {
    if (!records_.Next(record)) {
      ended_ = true;  // the stream is not asked again
      break;
    }
    const std::uint64_t number = ++read_;
    Places& here = places[count];
    here.key = append(record.key);
    here.rest = append(record.rest);
    const auto compound = keys_.KeyOf(record.rest, {name_, number}, split_);
    here.readable = compound.has_value();
    // Without a key maker the compound is the rest itself, already copied.
    if (compound) here.compound = compound->data() == record.rest.data() ? here.rest : append(*compound);
    batch[count++].number = number;
  }
  const std::string_view kept(bytes);
  for (std::size_t at = 0; at < count; ++at) {
    const Places& here = places[at];
    BatchedRecord& out = batch[at];
    out.read = {kept.substr(here.key.at, here.key.size), kept.substr(here.rest.at, here.rest.size)};
    out.compound.reset();
    if (here.readable) out.compound = kept.substr(here.compound.at, here.compound.size);
  }
  return std::span(batch).first(count);
}

}  // namespace identity
