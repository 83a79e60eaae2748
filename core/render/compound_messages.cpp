#include "core/render/compound_messages.h"

#include "core/files/named_files.h"
#include "core/molecules/compound_shown.h"

namespace identity {

namespace {

constexpr std::size_t kCompoundsNamed = 10;

std::string CompoundCount(std::uint64_t count) {
  return std::to_string(count) + (count == 1 ? " compound" : " compounds");
}

}  // namespace

std::string RepeatedCompoundsMessage(const std::vector<std::string>& splits,
                                     const std::vector<RepeatedCompound>& repeated) {
  std::string message = CompoundCount(repeated.size()) + (repeated.size() == 1 ? " stands" : " stand") +
                        std::string(" again in one split and cannot be paired:");
  for (std::size_t i = 0; i < repeated.size() && i < kCompoundsNamed; ++i) {
    const RepeatedCompound& again = repeated[i];
    message += "\n  " + InputDisplayName(splits[static_cast<std::size_t>(again.split - 1)]) + ": record " +
               std::to_string(again.record) + " repeats record " + std::to_string(again.firstRecord) + ": " +
               CompoundShown(again.compound);
  }
  if (repeated.size() > kCompoundsNamed) message += "\n  ...";
  return message;
}

std::string UnmatchedMessage(const std::vector<UnmatchedCompound>& unmatched, const std::string& otherSplit,
                             bool named) {
  std::string message = CompoundCount(unmatched.size()) + (unmatched.size() == 1 ? " is" : " are") + " not in " +
                        InputDisplayName(otherSplit);
  if (!named) return message;
  message += ':';
  for (std::size_t i = 0; i < unmatched.size() && i < kCompoundsNamed; ++i)
    message += (i == 0 ? " " : ", ") + CompoundShown(unmatched[i].compound) + " (record " +
               std::to_string(unmatched[i].record) + ")";
  if (unmatched.size() > kCompoundsNamed) message += ", ...";
  return message;
}

}  // namespace identity
