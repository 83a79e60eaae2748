#include "core/compare/compound_keying.h"

#include <exception>
#include <utility>
#include <vector>

#include "core/compare/compound_keyer.h"
#include "core/molecules/molecule_key_table.h"

namespace identity {

namespace {

// A split's records as read ahead: each record's key and the number of its compound in the table,
// then the failure that ended the reading, if one did. The compounds read first are keyed while the
// rest are read.
class ReadAheadRecords : public RecordStream {
 public:
  ReadAheadRecords(RecordStream& source, MoleculeKeyTable& table, KeyingWatch watch) : table_(table) {
    SplitRecord record;
    try {
      while (source.Next(record)) {
        records_.push_back({keys_.size(), record.key.size(), table.Add(record.rest)});
        keys_.append(record.key);
        table.KeyAhead(watch.keyed, watch.stop);
      }
    } catch (...) {
      failure_ = std::current_exception();
    }
  }

  bool Next(SplitRecord& record) override {
    if (next_ == records_.size()) {
      if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
      return false;
    }
    const Record& here = records_[next_++];
    record.key = std::string_view(keys_).substr(here.keyAt, here.keySize);
    record.rest = table_.Text(here.compound);
    return true;
  }

 private:
  struct Record {
    std::size_t keyAt;
    std::size_t keySize;
    std::uint32_t compound;
  };
  const MoleculeKeyTable& table_;
  std::string keys_;  // the records' keys, one after the other
  std::vector<Record> records_;
  std::size_t next_ = 0;
  std::exception_ptr failure_;
};

}  // namespace

class CompoundKeying::ReadAheadOpener : public SplitOpener {
 public:
  ReadAheadOpener(const SplitOpener& splits, MoleculeKeyTable& table, KeyingWatch watch)
      : splits_(splits), table_(table), watch_(watch) {}

  std::unique_ptr<MarkerStream> OpenMarkers(const std::string& name) const override {
    return splits_.OpenMarkers(name);
  }

  std::unique_ptr<RecordStream> OpenRecords(const std::string& name) const override {
    auto records = std::make_unique<ReadAheadRecords>(*splits_.OpenRecords(name), table_, watch_);
    if (watch_.toKey) *watch_.toKey = table_.Size();
    table_.KeyNew(watch_.keyed, watch_.stop);
    return records;
  }

  bool FromFile(const std::string& name) const override { return splits_.FromFile(name); }
  bool RecordsAreLines(const std::string& name) const override { return splits_.RecordsAreLines(name); }

 private:
  const SplitOpener& splits_;
  MoleculeKeyTable& table_;
  const KeyingWatch watch_;
};

CompoundKeying::CompoundKeying(const SplitOpener& splits, CompoundIdentity identity, KeyingWatch watch,
                               std::size_t maxAtoms, KeyCache* cache)
    : splits_(splits) {
  if (identity == CompoundIdentity::Text) return;
  table_ = std::make_unique<MoleculeKeyTable>(identity, maxAtoms, cache);
  readAhead_ = std::make_unique<ReadAheadOpener>(splits, *table_, watch);
}

CompoundKeying::~CompoundKeying() = default;

const SplitOpener& CompoundKeying::Splits() const {
  if (readAhead_) return *readAhead_;
  return splits_;
}

CompoundKeyMaker CompoundKeying::KeyMaker() const {
  if (!table_) return {};
  return [&table = *table_, &splits = splits_](std::string_view compound, const CompoundPlace& place) {
    try {
      return table.Key(table.Find(compound).value());
    } catch (const UnreadableCompound& error) {
      throw UnreadableRecordError(place.split, RecordInMessages(splits, place.split, place.record), error);
    }
  };
}

}  // namespace identity
