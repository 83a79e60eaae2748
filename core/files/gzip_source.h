#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/files/byte_stream.h"

namespace identity {

// The inflated bytes of a gzip stream (one member, or several one after the other) read from
// `compressed` as they are asked for. A stream that is cut short, or that is no gzip or corrupt,
// raises FileFormatError naming `fileName`. A build without zlib raises it at the first read.
class GzipSource : public ByteSource {
 public:
  GzipSource(std::unique_ptr<ByteSource> compressed, std::string fileName);
  ~GzipSource() override;
  GzipSource(const GzipSource&) = delete;
  GzipSource& operator=(const GzipSource&) = delete;

  std::size_t Read(char* buffer, std::size_t capacity) override;

 private:
  struct Inflater;
  std::unique_ptr<ByteSource> compressed_;
  std::string fileName_;
  std::unique_ptr<Inflater> inflater_;
};

// Whether the name ends in ".gz".
bool IsGzipName(const std::string& name);

// Whether bytes begin as gzip data does, with its magic bytes 1F 8B.
bool BeginsAsGzip(std::string_view bytes);

// The bytes of `source`, inflated when they are gzip data: told by their first two bytes, whatever
// the file is named, or by a name ending in .gz (or .GZ), which must hold gzip data.
std::unique_ptr<ByteSource> InflatedWhenGzip(std::unique_ptr<ByteSource> source, const std::string& fileName);

}  // namespace identity
