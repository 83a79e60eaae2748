#include "cli/options/reading_words.h"

#include <algorithm>

#include "cli/options/setting_options.h"

namespace identity {

std::vector<ReadNote> NotesToSay(const ReadNotes& notes, const CliOptions& options) {
  std::vector<ReadNote> held = notes.Held();
  // --differences by position shows keys, not compounds, though it reads whole records.
  const bool comparesCompounds = options.match == RecordMatch::Compound || options.mode == CliMode::Leakage ||
                                 options.mode == CliMode::CheckCompounds || options.mode == CliMode::Similarity;
  if (!comparesCompounds)
    std::erase_if(held, [](const ReadNote& note) { return note.kind == ReadNoteKind::CompoundColumn; });
  const auto& splits = options.splits;
  const auto place = [&](const ReadNote& note) { return std::ranges::find(splits, note.split) - splits.begin(); };
  std::ranges::stable_sort(held, {}, place);  // the threads that read two splits at once say them in any order
  return held;
}

std::string NoteText(const ReadNote& note) {
  switch (note.kind) {
    case ReadNoteKind::CompoundColumn:
      return note.text + " (" + std::string(SettingOption(Setting::CompoundColumn)) + " names another)";
    case ReadNoteKind::FolderFiles:
      break;
  }
  return note.text;
}

std::string FormatErrorText(const FileFormatError& error) { return error.Message().Text(CliSettingWords); }

}  // namespace identity
