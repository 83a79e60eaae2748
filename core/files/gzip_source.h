#pragma once

#include <memory>
#include <string>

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

}  // namespace identity
