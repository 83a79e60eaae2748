// Loading data.txt against the reading rules stated plainly, for any bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/fuzz_check.h"
#include "tests/support/fake_task_fields.h"
#include "tests/support/fakes.h"
#include "tests/support/reference_task_reader.h"
#include "ui/task_definition.h"

// Holds the input in memory as the task file, loads it into fields that start as "***" and
// compares each with the reference's line. A field that the loader leaves alone is compared as
// "***".
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace identity;
  // No size is turned away, so empty input is tried too.
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  test::MemoryFiles files;
  files.files[kTaskDefinitionFileName] = bytes;
  test::FakeTaskFields fields;
  LoadTaskDefinition(fields, files);
  const auto expected = test::ReferenceTaskLines(bytes);
  fuzz::Require(fields.edit1 == expected[0], "Edit1 holds line 1");
  fuzz::Require(fields.edit2 == expected[1], "Edit2 holds line 2");
  fuzz::Require(fields.edit7 == expected[2], "Edit7 holds line 3");
  return 0;
}
