#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace identity {

// What a note says, so that a face can add its own words to it (the option that changes it).
enum class ReadNoteKind {
  CompoundColumn,  // which column gave a table's compounds, when none was named
  FolderFiles,     // which files of a split's folder were read and which passed over
};

// Something said about how a split was read that is no error: the core hands it to the face,
// which shows it, and never prints it itself.
struct ReadNote {
  std::string split;    // the split as the user named it
  std::string subject;  // the file or folder the note is about
  ReadNoteKind kind;
  std::string text;

  bool operator==(const ReadNote&) const = default;
};

// The notes of a run, from any thread, each kept once: a split is often opened more than once.
class ReadNotes {
 public:
  void Add(ReadNote note);
  // The notes in the order they came.
  std::vector<ReadNote> Held() const;

 private:
  mutable std::mutex mutex_;
  std::vector<ReadNote> notes_;
};

}  // namespace identity
