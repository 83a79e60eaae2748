#include "core/compare/compound_keyer.h"

#include "core/files/file_format_error.h"
#include "core/read/missing_compound.h"

namespace identity {

FileFormatError UnreadableRecordError(const std::string& split, std::uint64_t record, const UnreadableCompound& error) {
  return FileFormatError(split, WordedMessage("record " + std::to_string(record) + ": ") << error.Message());
}

std::vector<std::uint64_t> UnreadableBySplit(const std::vector<UnreadableRecord>& unreadable, std::size_t splits) {
  std::vector<std::uint64_t> counts(splits);
  for (const UnreadableRecord& one : unreadable) ++counts[static_cast<std::size_t>(one.split - 1)];
  return counts;
}

std::optional<std::string_view> CompoundKeyer::KeyOf(std::string_view compound, const CompoundPlace& place, int split) {
  if (IsMissingCompound(compound)) {
    missing_.push_back({split, place.record, std::string(compound)});
    return std::nullopt;
  }
  if (!keyOf_) return compound;
  if (!gather_) return key_ = keyOf_(compound, place);
  try {
    return key_ = keyOf_(compound, place);
  } catch (const FileFormatError& error) {
    unreadable_.push_back({split, place.record, std::string(compound), error.File(), error.Message()});
    return std::nullopt;
  }
}

}  // namespace identity
