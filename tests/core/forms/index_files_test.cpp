#include <gtest/gtest.h>

#include <limits>

#include "core/files/file_format_error.h"
#include "core/forms/index_split.h"
#include "core/forms/npy_rows.h"
#include "tests/support/fakes.h"
#include "tests/support/npy_bytes.h"

namespace identity {
namespace {

using test::LittleEndianBytes;
using test::NpyBytes;
using test::NpyDict;

constexpr std::int64_t kHighest = std::numeric_limits<std::int64_t>::max();

TEST(IndexFileRowTest, WholeNumbersAreRowsHoweverWritten) {
  const std::vector<std::pair<std::string, std::optional<std::int64_t>>> cases{
      {"12", 12},
      {" 7 ", 7},
      {"9.000000000000000000e+00", 9},  // numpy.savetxt's default
      {"1.234000000000000000e+03", 1234},
      {"0.000000000000000000e+00", 0},
      {"1E3", 1000},
      {"5.", 5},
      {"0.05e2", 5},
      {"+3.0", 3},
      {"-1.0e+00", -1},
      {"1.0e+19", kHighest},
      {"9.000000000000000001e+00", std::nullopt},  // a double would round it to 9
      {"1.5e+00", std::nullopt},
      {"1.5", std::nullopt},
      {".5", std::nullopt},
      {"1e-1", std::nullopt},
      {".", std::nullopt},
      {"1e", std::nullopt},
      {"e5", std::nullopt},
      {"nan", std::nullopt},
      {"1.0.0", std::nullopt},
      {"row", std::nullopt},
  };
  for (const auto& [text, row] : cases) EXPECT_EQ(ParseIndexFileRow(text), row) << text;
}

// A second sign is no row, in an index file (ParseIndexFileRow) as in JSON ranges and settings
// (ParseRowNumber, which takes no plus at all).
TEST(IndexFileRowTest, RowsTakeOneSignAtMost) {
  struct Case {
    std::string text;
    std::optional<std::int64_t> indexFileRow;
    std::optional<std::int64_t> rowNumber;
  };
  const std::vector<Case> cases{
      {"+-5", std::nullopt, std::nullopt},
      {"-+5", std::nullopt, std::nullopt},
      {"++5", std::nullopt, std::nullopt},
      {"--5", std::nullopt, std::nullopt},
      {"+-.7", std::nullopt, std::nullopt},
      {"+-5.0", std::nullopt, std::nullopt},
      {"1e+-0", std::nullopt, std::nullopt},
      {"1e-+0", std::nullopt, std::nullopt},
      {"+5", 5, std::nullopt},
      {"-5", -5, -5},
      {"1e+1", 10, std::nullopt},
      {"-0", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseIndexFileRow(c.text), c.indexFileRow) << c.text;
    EXPECT_EQ(ParseRowNumber(c.text), c.rowNumber) << c.text;
  }
}

// The rows of the file, or the error's message; read three bytes at a time, so that reads end
// anywhere.
std::string RowsOf(const std::string& file) {
  try {
    test::StringSource source(file, 3);
    NpyRows rows(source, "a.npy");
    std::string text;
    for (std::int64_t row = 0; rows.Next(row);) text += std::to_string(row) + " ";
    return text;
  } catch (const FileFormatError& error) {
    EXPECT_EQ(error.File(), "a.npy");
    return std::string("error: ") + error.what();
  }
}

struct NpyCase {
  std::string name;
  std::string file;
  std::string rows;
};

class NpyRowsTest : public ::testing::TestWithParam<NpyCase> {};

TEST_P(NpyRowsTest, ReadsOneDimensionalArraysOfIntegers) { EXPECT_EQ(RowsOf(GetParam().file), GetParam().rows); }

INSTANTIATE_TEST_SUITE_P(
    Arrays, NpyRowsTest,
    ::testing::Values(
        NpyCase{"Int64", NpyBytes(NpyDict("<i8", "(3,)"), LittleEndianBytes({0, 7, 300}, 8)), "0 7 300 "},
        NpyCase{"Int32Negative", NpyBytes(NpyDict("<i4", "(2,)"), LittleEndianBytes({5, 0xffffffff}, 4)), "5 -1 "},
        NpyCase{"Int16", NpyBytes(NpyDict("<i2", "(1,)"), LittleEndianBytes({0x1234}, 2)), "4660 "},
        NpyCase{"UnsignedByte", NpyBytes(NpyDict("|u1", "(2,)"), LittleEndianBytes({255, 1}, 1)), "255 1 "},
        NpyCase{"UnsignedAboveInt64", NpyBytes(NpyDict("<u8", "(1,)"), LittleEndianBytes({~std::uint64_t{0}}, 8)),
                "9223372036854775807 "},
        NpyCase{"Empty", NpyBytes(NpyDict("<i8", "(0,)"), ""), ""},
        NpyCase{"FortranOrderOfOneDimension", NpyBytes(NpyDict("<i8", "(1,)", "True"), LittleEndianBytes({4}, 8)),
                "4 "},
        NpyCase{"Version2", NpyBytes(NpyDict("<i8", "(1,)"), LittleEndianBytes({2}, 8), 2), "2 "},
        NpyCase{"KeysInAnotherOrder",
                NpyBytes("{\"shape\": (1,), \"fortran_order\": False, \"descr\": \"<i8\"}", LittleEndianBytes({6}, 8)),
                "6 "}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Refused, NpyRowsTest,
    ::testing::Values(
        NpyCase{"ObjectsArePickles", NpyBytes(NpyDict("|O", "(1,)"), "\x80\x04"),
                "error: the array holds Python objects (dtype |O), which numpy.save writes as a pickle; a pickle is "
                "never read, as loading one runs whatever code it holds: save each set's row numbers as a NumPy "
                "array of integers (numpy.save) or as text (numpy.savetxt with fmt=\"%d\"), or the split as JSON "
                "index lists"},
        NpyCase{"Floats", NpyBytes(NpyDict("<f8", "(1,)"), LittleEndianBytes({0}, 8)),
                "error: the array holds floating-point numbers (dtype <f8): save the row numbers as integers, "
                "numpy.save(name, rows.astype(numpy.int64))"},
        NpyCase{"Booleans", NpyBytes(NpyDict("|b1", "(2,)"), LittleEndianBytes({1, 0}, 1)),
                "error: the array holds booleans (dtype |b1), not row numbers: save numpy.flatnonzero(mask)"},
        NpyCase{"BigEndian", NpyBytes(NpyDict(">i8", "(1,)"), LittleEndianBytes({1}, 8)),
                "error: the numbers are big-endian (dtype >i8): save them little-endian, numpy.save(name, "
                "rows.astype(\"<i8\"))"},
        NpyCase{"Text", NpyBytes(NpyDict("<U3", "(1,)"), std::string(12, 'a')),
                "error: the array holds no integers (dtype <U3): save the row numbers as integers"},
        NpyCase{
            "Structured",
            NpyBytes("{'descr': [('a', '<i8')], 'fortran_order': False, 'shape': (1,), }", LittleEndianBytes({1}, 8)),
            "error: the array holds records of several fields, not row numbers: save one array of integers"},
        NpyCase{"TwoDimensions", NpyBytes(NpyDict("<i8", "(2, 1)"), LittleEndianBytes({1, 2}, 8)),
                "error: the array has the shape (2, 1), not one dimension: save each set's row numbers as one "
                "one-dimensional array"},
        NpyCase{"OneNumber", NpyBytes(NpyDict("<i8", "()"), LittleEndianBytes({1}, 8)),
                "error: the array has the shape (), not one dimension: save each set's row numbers as one "
                "one-dimensional array"},
        NpyCase{"CutShort", NpyBytes(NpyDict("<i8", "(3,)"), LittleEndianBytes({1, 2}, 8)),
                "error: the data ends after 2 of the 3 numbers its header gives"},
        NpyCase{"BytesAfterTheNumbers", NpyBytes(NpyDict("<i8", "(1,)"), LittleEndianBytes({1}, 8) + "x"),
                "error: bytes follow the 1 number its header gives"},
        NpyCase{"NoMagic", "row\n0\n1\n", "error: does not begin with the magic bytes of a NumPy .npy file"},
        NpyCase{"Version9", std::string("\x93NUMPY\x09\0\0\0", 10),
                "error: the NumPy format version 9.0 is not read: versions 1.0 to 3.0 are"},
        NpyCase{"NoShape", NpyBytes("{'descr': '<i8', 'fortran_order': False}", ""),
                "error: the NumPy header is not a dict of 'descr', 'fortran_order' and 'shape' as numpy.save writes "
                "it"},
        NpyCase{"HeaderCutShort", NpyBytes(NpyDict("<i8", "(1,)"), "").substr(0, 30),
                "error: the NumPy header is not a dict of 'descr', 'fortran_order' and 'shape' as numpy.save writes "
                "it"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace identity
