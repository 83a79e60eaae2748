/*
 * Words the messages for compounds that cannot be paired: repeated within a split, absent from the
 * other split, unreadable, or left out by a rule. The functions work from counts and records
 * gathered beforehand, share no state and can be called in any order. Lists of compounds stop
 * after 10, while the count in front of them covers all.
 */
#include "core/render/compound_messages.h"

#include "core/files/named_files.h"
#include "core/molecules/compound_shown.h"

namespace identity {

namespace {

constexpr std::size_t kCompoundsNamed = 10;

std::string CompoundCount(std::uint64_t count) {
  return std::to_string(count) + (count == 1 ? " compound" : " compounds");
}

// "2 records left out: ", or left out of where they were left out of.
std::string RecordsLeftOut(std::uint64_t count, const std::string& of = "") {
  // Only 1 takes the singular; 0 takes the plural. `of` brings its own leading space, as in " of
  // every pair".
  return std::to_string(count) + (count == 1 ? " record" : " records") + " left out" + of + ": ";
}

}  // namespace

std::vector<std::pair<std::string, std::string>> RepeatedCompoundsMessages(
    const std::vector<std::string>& splits, const std::vector<RepeatedCompound>& repeated) {
  std::vector<std::pair<std::string, std::string>> messages;
  // Each split picks its repeats out of the whole list, so `repeated` need not be sorted by split,
  // and a split without repeats gets no message. The pointers lead into `repeated`, which stays
  // unchanged meanwhile.
  for (std::size_t split = 1; split <= splits.size(); ++split) {
    std::vector<const RepeatedCompound*> here;
    for (const RepeatedCompound& again : repeated)
      if (static_cast<std::size_t>(again.split) == split) here.push_back(&again);
    if (here.empty()) continue;
    std::string message = CompoundCount(here.size()) + (here.size() == 1 ? " stands" : " stand") +
                          " again in this split and cannot be paired:";
    for (std::size_t i = 0; i < here.size() && i < kCompoundsNamed; ++i)
      message += "\n  record " + std::to_string(here[i]->record) + " repeats record " +
                 std::to_string(here[i]->firstRecord) + ": " + CompoundShown(here[i]->compound);
    // With 11 repeats, 10 lines and the dots follow; with exactly 10 there are no dots.
    if (here.size() > kCompoundsNamed) message += "\n  ...";
    messages.emplace_back(splits[split - 1], std::move(message));
  }
  return messages;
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

WordedMessage NothingPairedMessage(const std::string& split1, const std::string& split2, const std::string& consequence,
                                   CompoundIdentity identity, bool columnSetting) {
  WordedMessage message("no compound of " + InputDisplayName(split1) + " is in " + InputDisplayName(split2) + ", so " +
                        consequence);
  // The suggestion goes one step at a time: Text leads to Smiles and Smiles to Standard. Any other
  // identity has no suggestion, so only the question about the column can follow, and without a
  // column setting the message ends at the consequence.
  std::optional<CompoundIdentity> lenient;
  if (identity == CompoundIdentity::Text) lenient = CompoundIdentity::Smiles;
  if (identity == CompoundIdentity::Smiles) lenient = CompoundIdentity::Standard;
  if (!columnSetting && !lenient) return message;
  message << "; are the compounds ";
  if (columnSetting) message << "read from the right column (" << Setting::CompoundColumn << ")";
  // The two questions share one sentence and one question mark, so the joining words are needed
  // only when both are asked.
  if (columnSetting && lenient) message << ", or ";
  if (lenient)
    message << "written otherwise in each split (try "
            << WordedMessage().With(Setting::CompoundIdentity, CompoundIdentityName(*lenient)) << ")";
  return message << "?";
}

// First is tested before ofManySplits, which makes no difference to its wording. For the other
// rules, 2 records of many splits give "2 records left out of every pair: their compounds stand
// more than once in this split".
std::string RepeatsLeftOutMessage(std::uint64_t records, RepeatedCompounds rule, bool ofManySplits) {
  const std::string their = records == 1 ? "its compound stands" : "their compounds stand";
  if (rule == RepeatedCompounds::First) return RecordsLeftOut(records) + their + " in an earlier record of this split";
  if (ofManySplits) return RecordsLeftOut(records, " of every pair") + their + " more than once in this split";
  return RecordsLeftOut(records) + their + " more than once in a split";
}

// The noun and verb follow the count: one record gives "1 record left out: its compound cannot be
// read".
std::string UnreadableLeftOutMessage(std::uint64_t records) {
  return RecordsLeftOut(records) + (records == 1 ? "its compound cannot" : "their compounds cannot") + " be read";
}

}  // namespace identity
