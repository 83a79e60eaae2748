/*
 * Serves a file's opening bytes ahead of its reading; sources that cannot be reopened wait in
 * kept_, under mutex_, for OpenForReading.
 */
#include "core/files/look_ahead_files.h"

#include "core/files/head_first_source.h"

namespace identity {

FileHead LookAheadFiles::Head(const std::string& name) const {
  const std::lock_guard lock(mutex_);
  if (const auto kept = kept_.find(name); kept != kept_.end()) return kept->second.head;
  std::unique_ptr<ByteSource> source = files_.OpenForReading(name);
  FileHead head{ReadHead(*source, kHeadSize)};
  head.whole = head.bytes.size() < kHeadSize;
  if (!source->Reopenable()) kept_.emplace(name, Kept{head, std::move(source)});
  return head;
}

std::unique_ptr<ByteSource> LookAheadFiles::OpenForReading(const std::string& name) const {
  {
    const std::lock_guard lock(mutex_);
    // The entry stays when its source is moved out: Head still answers from it, while a further
    // opening goes to files_.
    if (const auto kept = kept_.find(name); kept != kept_.end() && kept->second.source != nullptr)
      return std::make_unique<HeadFirstSource>(kept->second.head.bytes, std::move(kept->second.source));
  }
  return files_.OpenForReading(name);
}

}  // namespace identity
