#include "core/render/compound_messages.h"

#include "core/files/named_files.h"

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
               again.compound;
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
    message += (i == 0 ? " " : ", ") + unmatched[i].compound + " (record " + std::to_string(unmatched[i].record) + ")";
  if (unmatched.size() > kCompoundsNamed) message += ", ...";
  return message;
}

WordedMessage NothingPairedMessage(const std::string& split1, const std::string& split2, const std::string& consequence,
                                   CompoundIdentity identity, bool columnSetting) {
  WordedMessage message("no compound of " + InputDisplayName(split1) + " is in " + InputDisplayName(split2) + ", so " +
                        consequence);
  std::optional<CompoundIdentity> lenient;
  if (identity == CompoundIdentity::Text) lenient = CompoundIdentity::Smiles;
  if (identity == CompoundIdentity::Smiles) lenient = CompoundIdentity::Standard;
  if (!columnSetting && !lenient) return message;
  message << "; are the compounds ";
  if (columnSetting) message << "read from the right column (" << Setting::CompoundColumn << ")";
  if (columnSetting && lenient) message << ", or ";
  if (lenient)
    message << "written otherwise in each split (try "
            << WordedMessage().With(Setting::CompoundIdentity, CompoundIdentityName(*lenient)) << ")";
  return message << "?";
}

}  // namespace identity
