/*
 * Tries the marker-file reader on the first bytes of a split and judges by the records that come
 * out. It counts the records, those whose marker stands for no set, and the lines the first key
 * spans. When these look wrong, it builds a message from the same counts, naming the settings that
 * choose either reading.
 */
#include "core/forms/marker_file_doubt.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/files/head_first_source.h"
#include "core/read/split_record_reader.h"
#include "core/sets/set_category.h"

namespace identity {

namespace {

constexpr char kTextEnd = 26;

// The lines a key spans: a key that runs to the end of the text is filled with bytes 26, and one
// whose own line ends there takes in that line end alone.
std::uint64_t LinesOfKey(std::string_view key) {
  while (key.ends_with(kTextEnd)) key.remove_suffix(1);
  // Only one line end is dropped, so the key "ab\n" spans 1 line and "ab\ncd" spans 2.
  if (key.ends_with('\n')) key.remove_suffix(1);
  return 1 + static_cast<std::uint64_t>(std::ranges::count(key, '\n'));
}

// Counts up to the first text-end byte, or over all bytes if there is none. A last line without
// its line end counts too: "a\nb" and "a\nb\n" are both 2 lines.
std::uint64_t LinesOfText(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find(kTextEnd));
  return static_cast<std::uint64_t>(std::ranges::count(bytes, '\n')) + (bytes.empty() || bytes.ends_with('\n') ? 0 : 1);
}

std::string Counted(std::uint64_t count, std::string_view one, std::string_view more) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : more);
}

}  // namespace

std::optional<WordedMessage> MarkerFileDoubt(const FileHead& head) {
  HeadFirstSource source{head.bytes};
  SplitRecordReader reader(source);
  SplitRecord record;
  std::uint64_t records = 0;
  std::uint64_t inNoSet = 0;
  std::uint64_t firstLines = 0;
  while (reader.Next(record)) {
    if (records++ == 0) firstLines = LinesOfKey(record.key);
    // The first byte of a key is taken as its marker, so the key must not be empty.
    if (CategoryOfMarker(static_cast<unsigned char>(record.key.front())) == SetCategory::NoSet) ++inNoSet;
  }
  // Exactly half in no set is still accepted: 5 of 10 records raise no doubt, 6 of 10 do. A first
  // key over several lines is doubted whatever the share.
  if (firstLines == 1 && inNoSet * 2 <= records) return std::nullopt;

  const std::string lines = Counted(LinesOfText(head.bytes), "line", "lines");
  std::string seen =
      "read as a marker file, " +
      (head.whole ? "its " + lines : "the " + lines + " of its first " + std::to_string(head.bytes.size()) + " bytes") +
      (LinesOfText(head.bytes) == 1 ? " makes " : " make ") + Counted(records, "record", "records");
  if (records == 1) {
    seen += inNoSet == 1 ? ", in no set" : "";
  } else {
    // The percentage is rounded down: 2 of 3 is given as 66%.
    seen += ", " + std::to_string(inNoSet) + " of them (" + std::to_string(inNoSet * 100 / records) + "%) in no set";
  }
  if (firstLines > 1) seen += ", the first taking in " + std::to_string(firstLines) + " lines";
  return WordedMessage(seen + "; read it as a table with ").With(Setting::SplitFormat, "table")
         << " (and " << Setting::LabelColumn << " if its set-label column has another name), or as a marker file "
         << "all the same with " << WordedMessage().With(Setting::SplitFormat, "markers");
}

}  // namespace identity
