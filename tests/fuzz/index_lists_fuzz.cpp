// JSON index lists: any text gives splits of the records asked for, each record in one set or in
// none, or a FileFormatError that says what is wrong; nothing else.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/files/file_format_error.h"
#include "core/forms/json_index_lists.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/support/fakes.h"

// Byte 0 chooses the number of records (1 to 256; without one, a row number of a few billion
// would ask for gigabytes), the rest is the JSON.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace identity;
  using fuzz::Require;
  if (size < 1) return -1;
  const std::uint64_t records = 1 + std::uint64_t{data[0]};
  test::StringSource source(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  try {
    for (const IndexSplit& split : ReadJsonIndexLists(source, "s.json", LabelMapping::Default(), records)) {
      Require(split.Records() == records, "the records asked for");
      for (std::uint64_t row = 0; row < records; ++row) {
        const unsigned char marker = split.MarkerAt(row);
        Require(std::string_view("+#*.").find(static_cast<char>(marker)) != std::string_view::npos,
                "a set of the default labels, or none");
        Require(split.KeyAt(row).front() == static_cast<char>(marker), "a key begins with its marker");
      }
    }
  } catch (const FileFormatError& error) {
    Require(error.File() == "s.json" && *error.what() != '\0', "an error names the file and says what");
  }
  return 0;
}
