#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/files/byte_stream.h"

namespace identity {

// The row numbers of a NumPy .npy file as numpy.save writes them: the magic bytes, a version, a
// header that is a Python dict literal of 'descr', 'fortran_order' and 'shape', then the raw
// numbers. Read are one-dimensional arrays of integers, signed or not, of 1, 2, 4 or 8 bytes in
// little-endian order. Anything else raises FileFormatError naming `fileName` and saying how to
// save the rows instead: another header, another type (an object array is a pickle, never read),
// other dimensions, numbers cut short or bytes after them. A number above the highest int64 is
// given as that highest, too high for any split, and HighestAsWritten says which it was.
class NpyRows {
 public:
  NpyRows(ByteSource& source, std::string fileName);

  // The next row number; false after the last.
  bool Next(std::int64_t& row);
  // The file's number behind the last row given as the highest int64, in decimal.
  const std::string& HighestAsWritten() const { return highest_; }

 private:
  [[noreturn]] void Fail(const std::string& message) const;
  // Reads exactly `count` bytes into `to`; false when the source ends first.
  bool ReadExactly(char* to, std::size_t count);
  void ReadHeader();
  void TakeDescription(const std::string& description);
  void Refill();

  ByteSource& source_;
  std::string fileName_;
  bool signed_ = true;
  std::size_t size_ = 8;  // bytes a number
  std::uint64_t count_ = 0;
  std::uint64_t given_ = 0;
  std::vector<char> piece_;
  std::size_t position_ = 0;
  std::string highest_;
};

}  // namespace identity
