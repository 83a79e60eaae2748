#include "core/files/gzip_source.h"

#include "core/files/file_format_error.h"
#include "core/files/head_first_source.h"
#include "core/words/ascii_case.h"

#ifdef IDENTITY_HAVE_ZLIB
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <new>
#endif

namespace identity {

bool IsGzipName(const std::string& name) { return name.ends_with(".gz"); }

bool BeginsAsGzip(std::string_view bytes) { return bytes.starts_with("\x1f\x8b"); }

std::unique_ptr<ByteSource> InflatedWhenGzip(std::unique_ptr<ByteSource> source, const std::string& fileName) {
  if (IsGzipName(AsciiLowerCase(fileName))) return std::make_unique<GzipSource>(std::move(source), fileName);
  std::string first = ReadHead(*source, 2);
  const bool gzip = BeginsAsGzip(first);
  auto whole = std::make_unique<HeadFirstSource>(std::move(first), std::move(source));
  if (gzip) return std::make_unique<GzipSource>(std::move(whole), fileName);
  return whole;
}

#ifdef IDENTITY_HAVE_ZLIB

struct GzipSource::Inflater {
  static constexpr std::size_t kInputSize = 128 * 1024;

  z_stream stream{};
  std::unique_ptr<unsigned char[]> input = std::make_unique_for_overwrite<unsigned char[]>(kInputSize);
  bool inMember = true;  // an empty file is a stream cut short before its first member
  bool compressedEnded = false;

  Inflater() {
    // 16 + 15: a gzip header and trailer around a window of up to 32 KiB.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) throw std::bad_alloc();
  }
  ~Inflater() { inflateEnd(&stream); }
};

GzipSource::GzipSource(std::unique_ptr<ByteSource> compressed, std::string fileName)
    : compressed_(std::move(compressed)), fileName_(std::move(fileName)), inflater_(std::make_unique<Inflater>()) {}

GzipSource::~GzipSource() = default;

std::size_t GzipSource::Read(char* buffer, std::size_t capacity) {
  z_stream& stream = inflater_->stream;
  while (true) {
    if (stream.avail_in == 0 && !inflater_->compressedEnded) {
      const std::size_t got = compressed_->Read(reinterpret_cast<char*>(inflater_->input.get()), Inflater::kInputSize);
      inflater_->compressedEnded = got == 0;
      stream.next_in = inflater_->input.get();
      stream.avail_in = static_cast<uInt>(got);
      if (got > 0) inflater_->inMember = true;
    }
    if (stream.avail_in == 0 && inflater_->compressedEnded) {
      if (inflater_->inMember) throw FileFormatError(fileName_, "the gzip data is cut short");
      return 0;
    }
    stream.next_out = reinterpret_cast<unsigned char*>(buffer);
    stream.avail_out = static_cast<uInt>(std::min<std::size_t>(capacity, UINT_MAX));
    const int result = inflate(&stream, Z_NO_FLUSH);
    const std::size_t produced = capacity - stream.avail_out;
    if (result == Z_STREAM_END) {
      inflater_->inMember = false;  // another member may follow
      inflateReset(&stream);
    } else if (result != Z_OK && result != Z_BUF_ERROR) {
      throw FileFormatError(fileName_, std::string("the gzip data is corrupt (") +
                                           (stream.msg != nullptr ? stream.msg : "no gzip stream") + ")");
    }
    if (produced > 0) return produced;
  }
}

#else

struct GzipSource::Inflater {};

GzipSource::GzipSource(std::unique_ptr<ByteSource> compressed, std::string fileName)
    : compressed_(std::move(compressed)), fileName_(std::move(fileName)) {}

GzipSource::~GzipSource() = default;

std::size_t GzipSource::Read(char*, std::size_t) {
  throw FileFormatError(fileName_, "this build reads no gzip files: it was made without zlib");
}

#endif

}  // namespace identity
