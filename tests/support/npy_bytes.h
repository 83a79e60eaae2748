#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace identity::test {

// A .npy file as numpy.save writes it: the magic bytes, the version, the header `dict` padded with
// spaces and a line end to a multiple of 64 bytes, then `data`.
std::string NpyBytes(const std::string& dict, const std::string& data, char majorVersion = 1);

// A header dict as numpy.save writes it.
std::string NpyDict(const std::string& descr, const std::string& shape, const std::string& fortranOrder = "False");

// Each number in `size` bytes, little-endian.
std::string LittleEndianBytes(std::initializer_list<std::uint64_t> numbers, std::size_t size);

}  // namespace identity::test
