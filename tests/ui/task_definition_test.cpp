#include "ui/task_definition.h"

#include <gtest/gtest.h>

#include "tests/support/fake_task_fields.h"
#include "tests/support/fakes.h"

namespace identity {
namespace {

using test::FakeTaskFields;
using test::MemoryFiles;

struct Fields {
  std::string edit1, edit2, edit7;
  bool operator==(const Fields&) const = default;
};

void PrintTo(const Fields& f, std::ostream* out) {
  *out << '[' << f.edit1 << "][" << f.edit2 << "][" << f.edit7 << ']';
}

Fields FieldsOf(const FakeTaskFields& host) { return {host.edit1, host.edit2, host.edit7}; }

Fields LoadFrom(const std::string& bytes) {
  MemoryFiles files;
  files.files[kTaskDefinitionFileName] = bytes;
  FakeTaskFields host;
  LoadTaskDefinition(host, files);
  return FieldsOf(host);
}

TEST(TaskDefinitionTest, LoadFollowsTheReadingRules) {
  const std::vector<std::pair<std::string, Fields>> cases{
      {"a\r\nb\r\nc\r\n", {"a", "b", "c"}},
      {"a\nb\nc", {"a", "b", "c"}},
      {"one\r\n", {"one", "", ""}},
      {"", {"", "", ""}},
      {"x\r\ny\r\nz\r\nw\r\n", {"x", "y", "z"}},
      {"x\ry\r\n", {"xy", "", ""}},
      {"a\r", {"a", "", ""}},
      {"\r\n\r\nc", {"", "", "c"}},
      {" a b \r\n  \r\n", {" a b ", "  ", ""}},
      {std::string(5000, 'n') + "\r\n", {std::string(5000, 'n'), "", ""}},
      {"a\x1a"
       "b\r\nc\r\n",
       {"a", "", ""}},
  };
  for (const auto& [bytes, fields] : cases) EXPECT_EQ(LoadFrom(bytes), fields) << bytes;
}

TEST(TaskDefinitionTest, SaveWritesThreeLinesEndingInCrLf) {
  const std::vector<std::pair<Fields, std::string>> cases{
      {{"split1.txt", "split2.txt", "results.txt"}, "split1.txt\r\nsplit2.txt\r\nresults.txt\r\n"},
      {{"", "", ""}, "\r\n\r\n\r\n"},
      {{" a ", "b  c", ""}, " a \r\nb  c\r\n\r\n"},
  };
  for (const auto& [fields, bytes] : cases) {
    MemoryFiles files;
    files.files[kTaskDefinitionFileName] = "an older and longer definition\r\n\r\n\r\n\r\n";
    FakeTaskFields host;
    host.edit1 = fields.edit1;
    host.edit2 = fields.edit2;
    host.edit7 = fields.edit7;
    SaveTaskDefinition(host, files);
    EXPECT_EQ(files.files[kTaskDefinitionFileName], bytes);
    EXPECT_EQ(FieldsOf(host), fields) << "a save changes no field";
  }
}

TEST(TaskDefinitionTest, ALineBreakInAFieldSplitsItOnTheNextLoad) {
  MemoryFiles files;
  FakeTaskFields host;
  host.edit1 = "x\r\ny";
  host.edit2 = "z";
  host.edit7 = "w";
  SaveTaskDefinition(host, files);
  EXPECT_EQ(files.files[kTaskDefinitionFileName], "x\r\ny\r\nz\r\nw\r\n");
  LoadTaskDefinition(host, files);
  EXPECT_EQ(FieldsOf(host), (Fields{"x", "y", "z"}));
}

TEST(TaskDefinitionTest, AMissingFileChangesNoField) {
  MemoryFiles files;
  FakeTaskFields host;
  host.edit1 = "kept";
  EXPECT_EQ(test::ErrorCodeOf([&] { LoadTaskDefinition(host, files); }), io_code::kFileNotFound);
  EXPECT_EQ(FieldsOf(host), (Fields{"kept", "***", "***"}));
}

TEST(TaskDefinitionTest, AReadFailureKeepsTheFieldsAlreadyLoaded) {
  MemoryFiles files;
  files.files[kTaskDefinitionFileName] = "first\r\n";
  files.readFailures[kTaskDefinitionFileName] = 1005;
  FakeTaskFields host;
  EXPECT_THROW(LoadTaskDefinition(host, files), EInOutError);
  EXPECT_EQ(FieldsOf(host), (Fields{"first", "***", "***"}));
}

TEST(TaskDefinitionTest, AFailedSaveLeavesTheOldFile) {
  MemoryFiles files;
  files.files[kTaskDefinitionFileName] = "old\r\n";
  files.writeCapacity[kTaskDefinitionFileName] = 0;
  FakeTaskFields host;
  host.edit1 = std::string(300, 'p');
  EXPECT_THROW(SaveTaskDefinition(host, files), EInOutError);
  EXPECT_EQ(files.files[kTaskDefinitionFileName], "old\r\n");
}

}  // namespace
}  // namespace identity
