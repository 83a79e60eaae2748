// The .npy reader. Any bytes give row numbers or a FileFormatError naming the file, nothing else;
// and a file as numpy.save writes it, of any integer type the reader takes, gives exactly its
// numbers (each sign-extended, or above the highest int64 given as that highest), or says where
// the data ends short of its header's count or what follows it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

#include "core/files/file_format_error.h"
#include "core/forms/npy_rows.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/support/fakes.h"
#include "tests/support/npy_bytes.h"

namespace identity::fuzz {
namespace {

constexpr const char* kFile = "rows.npy";

struct IntegerType {
  const char* descr;
  std::size_t size;
  bool isSigned;
};

// numpy.save's names of the types read, and the same little-endian types as other writers name them.
constexpr IntegerType kTypes[] = {
    {"|i1", 1, true},  {"<i2", 2, true},  {"<i4", 4, true},  {"<i8", 8, true},  {"|u1", 1, false}, {"<u2", 2, false},
    {"<u4", 4, false}, {"<u8", 8, false}, {">i1", 1, true},  {"=i2", 2, true},  {"|i4", 4, true},  {"=i8", 8, true},
    {"<u1", 1, false}, {"=u2", 2, false}, {"=u4", 4, false}, {"|u8", 8, false},
};

// The number at `bytes` read by its C++ type, plainly.
template <typename Integer>
std::int64_t Decoded(const char* bytes) {
  Integer value;
  std::memcpy(&value, bytes, sizeof value);
  if constexpr (std::is_unsigned_v<Integer> && sizeof(Integer) == 8)
    return static_cast<std::int64_t>(std::min<std::uint64_t>(value, std::numeric_limits<std::int64_t>::max()));
  return static_cast<std::int64_t>(value);
}

std::int64_t Expected(const IntegerType& type, const char* bytes) {
  switch (type.size * 2 + (type.isSigned ? 1 : 0)) {
    case 2:
      return Decoded<std::uint8_t>(bytes);
    case 3:
      return Decoded<std::int8_t>(bytes);
    case 4:
      return Decoded<std::uint16_t>(bytes);
    case 5:
      return Decoded<std::int16_t>(bytes);
    case 8:
      return Decoded<std::uint32_t>(bytes);
    case 9:
      return Decoded<std::int32_t>(bytes);
    case 16:
      return Decoded<std::uint64_t>(bytes);
    default:
      return Decoded<std::int64_t>(bytes);
  }
}

std::string Numbers(std::uint64_t count) { return std::to_string(count) + (count == 1 ? " number" : " numbers"); }

// Any bytes: rows until the end, or an error that names the file and says what.
void ReadAnyBytes(const std::string& bytes, std::size_t chunk) {
  test::StringSource source(bytes, chunk);
  try {
    NpyRows rows(source, kFile);
    std::uint64_t count = 0;
    for (std::int64_t row = 0; rows.Next(row);) ++count;
    Require(count <= bytes.size(), "no more numbers than bytes");
  } catch (const FileFormatError& error) {
    Require(error.File() == kFile && *error.what() != '\0', "an error names the file and says what");
  }
}

// `data` as the numbers of a file of `type` whose header gives `declared` of them.
void ReadWrittenFile(const IntegerType& type, const std::string& data, std::uint64_t declared, char version,
                     bool fortranOrder, std::size_t chunk) {
  const std::string dict =
      test::NpyDict(type.descr, "(" + std::to_string(declared) + ",)", fortranOrder ? "True" : "False");
  test::StringSource source(test::NpyBytes(dict, data, version), chunk);
  const std::uint64_t held = data.size() / type.size;
  std::uint64_t given = 0;
  try {
    NpyRows rows(source, kFile);
    for (std::int64_t row = 0; rows.Next(row); ++given) {
      Require(given < declared && given < held, "no more numbers than the header gives and the data holds");
      Require(row == Expected(type, data.data() + given * type.size), "the number written",
              "at " + std::to_string(given) + ": " + std::to_string(row));
    }
    Require(given == declared && declared * type.size == data.size(), "the end only after all the data");
  } catch (const FileFormatError& error) {
    const std::string expected =
        declared * type.size > data.size()
            ? "the data ends after " + std::to_string(held) + " of the " + Numbers(declared) + " its header gives"
            : "bytes follow the " + Numbers(declared) + " its header gives";
    Require(declared * type.size != data.size(), "no error for a whole file:", error.what());
    Require(error.File() == kFile && error.what() == expected, "where the data ends:", error.what());
    Require(given <= held && given <= declared, "no number past the data");
  }
}

}  // namespace
}  // namespace identity::fuzz

// Byte 0 chooses how much the source gives at once (1 to 128 bytes) and, by its low bit, whether
// the rest is a whole file (1) or the numbers of a file written here (0). Then, for a written
// file, byte 1 chooses the type (low 4 bits), the format version (1 to 3, then 1 again), the
// Fortran order (a flag of one dimension) and whether the header's count is the data's, one more
// or one fewer; the rest is the data.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace identity::fuzz;
  if (size < 2) return -1;
  const std::size_t chunk = 1 + (data[0] >> 1);
  if ((data[0] & 1) != 0) {
    ReadAnyBytes(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), chunk);
    return 0;
  }
  const std::uint8_t choice = data[1];
  const IntegerType& type = kTypes[choice & 15];
  const char version = static_cast<char>(1 + ((choice >> 4) & 3) % 3);
  const bool fortranOrder = (choice & 64) != 0;
  const std::string numbers(reinterpret_cast<const char*>(data) + 2, size - 2);
  std::uint64_t declared = numbers.size() / type.size;
  if ((choice & 128) != 0) declared = declared == 0 || (numbers.size() & 1) != 0 ? declared + 1 : declared - 1;
  ReadWrittenFile(type, numbers, declared, version, fortranOrder, chunk);
  return 0;
}
