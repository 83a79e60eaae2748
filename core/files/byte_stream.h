#pragma once

#include <cstddef>

namespace identity {

// Where text input comes from. Read fills up to `capacity` bytes and returns how many it gave,
// 0 only at the physical end; a failure raises EInOutError.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::size_t Read(char* buffer, std::size_t capacity) = 0;
  // Whether opening the same name again gives the same bytes from the first: true of a regular
  // file, not of a pipe or standard input, whose bytes once read are gone.
  virtual bool Reopenable() const { return false; }
};

// Where text output goes. Nothing written counts until Commit succeeds; a sink destroyed
// without a successful Commit leaves what it writes to as it found it, where it can.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(const char* bytes, std::size_t count) = 0;
  virtual void Commit() = 0;
  // Consoles and other character devices get every line as soon as it ends.
  virtual bool IsCharacterDevice() const { return false; }
};

}  // namespace identity
