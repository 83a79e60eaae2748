#include "tests/support/npy_bytes.h"

namespace identity::test {

std::string NpyBytes(const std::string& dict, const std::string& data, char majorVersion) {
  std::string header = dict;
  const std::size_t prefix = majorVersion == 1 ? 10 : 12;
  while ((prefix + header.size() + 1) % 64 != 0) header += ' ';
  header += '\n';
  std::string file = "\x93NUMPY";
  file += majorVersion;
  file += '\0';
  file += static_cast<char>(header.size() & 0xff);
  file += static_cast<char>(header.size() >> 8);
  if (majorVersion != 1) file += std::string(2, '\0');
  return file + header + data;
}

std::string NpyDict(const std::string& descr, const std::string& shape, const std::string& fortranOrder) {
  return "{'descr': '" + descr + "', 'fortran_order': " + fortranOrder + ", 'shape': " + shape + ", }";
}

std::string LittleEndianBytes(std::initializer_list<std::uint64_t> numbers, std::size_t size) {
  std::string bytes;
  for (const std::uint64_t number : numbers)
    for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>((number >> (8 * i)) & 0xff);
  return bytes;
}

}  // namespace identity::test
