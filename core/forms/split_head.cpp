#include "core/forms/split_head.h"

#include "core/files/file_format_error.h"
#include "core/files/gzip_source.h"
#include "core/files/head_first_source.h"
#include "core/read/named_split.h"
#include "core/words/ascii_case.h"

namespace identity {

namespace {

// As much of the inflated text as the compressed head holds, up to the head's size: the stream is
// cut where the head ends, which is no fault of the file's unless the head is the whole file.
FileHead InflatedHead(const FileHead& compressed, const std::string& name) {
  auto head = std::make_unique<HeadFirstSource>(compressed.bytes);
  const HeadFirstSource& read = *head;
  GzipSource inflated(std::move(head), name);
  FileHead text{std::string(LookAheadFiles::kHeadSize, '\0')};
  std::size_t filled = 0;
  bool ended = false;
  try {
    while (filled < text.bytes.size() && !ended) {
      const std::size_t got = inflated.Read(text.bytes.data() + filled, text.bytes.size() - filled);
      ended = got == 0;
      filled += got;
    }
  } catch (const FileFormatError&) {
    if (compressed.whole || !read.HeadRead()) throw;
  }
  text.bytes.resize(filled);
  text.whole = ended && compressed.whole;
  return text;
}

}  // namespace

SplitHead LookAtSplit(const LookAheadFiles& files, const std::string& name) {
  CheckSplitName(name);
  const FileHead head = files.Head(name);
  if (!BeginsAsGzip(head.bytes) && !IsGzipName(AsciiLowerCase(name))) return {head, false};
  return {InflatedHead(head, name), true};
}

}  // namespace identity
