#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/compare/compound_key_maker.h"
#include "core/files/file_format_error.h"
#include "core/molecules/compound_identity.h"
#include "core/words/worded_message.h"

namespace identity {

// A record whose compound the key maker could not read: its split, its number, its compound as
// written, and the file and message of the FileFormatError the key maker raised.
struct UnreadableRecord {
  int split = 1;  // 1 or 2; of many splits, its number from 1
  std::uint64_t record = 0;
  std::string compound;
  std::string file;
  WordedMessage message;
};

// A record without a compound (IsMissingCompound): its split, its number, and its text as written.
struct MissingRecord {
  int split = 1;  // 1 or 2; of many splits, its number from 1
  std::uint64_t record = 0;
  std::string compound;
};

// The error of a record whose compound cannot be read: its split's name, and its number as the
// split's messages number it ("record 4: ").
FileFormatError UnreadableRecordError(const std::string& split, std::uint64_t record, const UnreadableCompound& error);

// How many of the unreadable records stand in each of `splits` splits.
std::vector<std::uint64_t> UnreadableBySplit(const std::vector<UnreadableRecord>& unreadable, std::size_t splits);

// Keys the compounds of the records a comparison reads. A record without a compound has no key and
// is kept in Missing(), never given to the key maker. A compound the key maker cannot read ends
// the reading with its error, or, where unreadable compounds are gathered, has no key and is kept
// in Unreadable(), so that the comparison goes on without it.
class CompoundKeyer {
 public:
  CompoundKeyer(CompoundKeyMaker keyOf, bool gatherUnreadable) : keyOf_(std::move(keyOf)), gather_(gatherUnreadable) {}

  // The compound's key, valid until the next call; none for a missing one or one that could not be read.
  std::optional<std::string_view> KeyOf(std::string_view compound, const CompoundPlace& place, int split);
  const std::vector<UnreadableRecord>& Unreadable() const { return unreadable_; }
  std::vector<UnreadableRecord> TakeUnreadable() { return std::move(unreadable_); }
  const std::vector<MissingRecord>& Missing() const { return missing_; }
  std::vector<MissingRecord> TakeMissing() { return std::move(missing_); }

 private:
  CompoundKeyMaker keyOf_;
  bool gather_;
  std::string key_;
  std::vector<UnreadableRecord> unreadable_;
  std::vector<MissingRecord> missing_;
};

}  // namespace identity
