// Faults injected while data.txt is saved and loaded on real files: the error that ends the
// command, the fields it leaves, and every file of the working folder byte for byte.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "core/files/error_display.h"
#include "core/files/in_out_error.h"
#include "core/files/posix/local_files.h"
#include "tests/support/fake_task_fields.h"
#include "tests/support/fault_files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"
#include "ui/task_definition.h"

namespace identity {
namespace {

using test::FolderContents;

const std::string kOldDefinition = "old split 1\r\nold split 2\r\nold results\r\n";
const std::string kLongName(300, 'n');  // three of them are more than the file-size limit below

enum class Command { Save, Load };

// Runs the command in the current folder: the error box's text, or "done", then the fields.
std::string Attempt(Command command, const FileAccess& files) {
  test::FakeTaskFields fields;
  if (command == Command::Save) fields.edit1 = fields.edit2 = fields.edit7 = kLongName;
  std::string seen = "done";
  try {
    if (command == Command::Save)
      SaveTaskDefinition(fields, files);
    else
      LoadTaskDefinition(fields, files);
  } catch (const EInOutError& error) {
    seen = ErrorDisplayText(error.what());
  }
  const auto shown = [](const std::string& field) { return field == kLongName ? "long name" : field; };
  return seen + " [" + shown(fields.edit1) + "|" + shown(fields.edit2) + "|" + shown(fields.edit7) + "]";
}

struct FaultCase {
  const char* name;
  std::function<void(const test::TempDir&)> arrange;  // before the child starts, as root
  std::function<std::string()> runInChild;            // in the task folder
  bool unprivileged;
  std::string seen;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

std::string DiskFull(Command command) {
  signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{100, 100};
  setrlimit(RLIMIT_FSIZE, &limit);
  return Attempt(command, LocalFiles());
}

std::string DescriptorsRunOut(Command command, int spare) {
  {  // first the same kinds of file access on a command that fails before it changes anything
    const test::MeddlingWrites failingCommit(LocalFiles(), test::MeddlingWrites::When::BeforeCommit,
                                             [] { throw EInOutError(io_code::kDeviceFull); });
    Attempt(command, test::DescriptorsRunOut(test::FailingReads(failingCommit, kTaskDefinitionFileName, 0), "", 0));
  }
  const rlimit few{64, 64};
  setrlimit(RLIMIT_NOFILE, &few);
  return Attempt(command, test::DescriptorsRunOut(LocalFiles(), kTaskDefinitionFileName, spare));
}

void WriteOldDefinition(const test::TempDir& dir) { test::WriteFile(dir / "data.txt", kOldDefinition); }

const std::vector<FaultCase>& FaultCases() {
  static const std::vector<FaultCase> cases{
      {"DiskFullReplacingTheOldFile", WriteOldDefinition, [] { return DiskFull(Command::Save); }, false,
       "I/O error 112. [long name|long name|long name]"},
      {"DiskFullWritingANewFile", [](const test::TempDir&) {}, [] { return DiskFull(Command::Save); }, false,
       "I/O error 112. [long name|long name|long name]"},
      {"NoDescriptorToProbeTheOldFile", WriteOldDefinition, [] { return DescriptorsRunOut(Command::Save, 0); }, false,
       "Too many open files. [long name|long name|long name]"},
      {"NoDescriptorForTheNewFile", WriteOldDefinition, [] { return DescriptorsRunOut(Command::Save, 1); }, false,
       "Too many open files. [long name|long name|long name]"},
      {"NoDescriptorToLoad", WriteOldDefinition, [] { return DescriptorsRunOut(Command::Load, 0); }, false,
       "Too many open files. [***|***|***]"},
      {"ReadOnlyFile",
       [](const test::TempDir& dir) {
         WriteOldDefinition(dir);
         chmod((dir / "data.txt").c_str(), 0444);
       },
       [] { return Attempt(Command::Save, LocalFiles()); }, true,
       "File access denied. [long name|long name|long name]"},
      {"UnreadableFile",
       [](const test::TempDir& dir) {
         WriteOldDefinition(dir);
         chmod((dir / "data.txt").c_str(), 0);
       },
       [] { return Attempt(Command::Load, LocalFiles()); }, true, "File access denied. [***|***|***]"},
      {"SavingOverAFolder", [](const test::TempDir& dir) { mkdir((dir / "data.txt").c_str(), 0777); },
       [] { return Attempt(Command::Save, LocalFiles()); }, false,
       "File access denied. [long name|long name|long name]"},
      {"LoadingAFolder", [](const test::TempDir& dir) { mkdir((dir / "data.txt").c_str(), 0777); },
       [] { return Attempt(Command::Load, LocalFiles()); }, false, "File access denied. [***|***|***]"},
  };
  return cases;
}

class TaskFileFaultsTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(TaskFileFaultsTest, EndsWithItsErrorAndChangesNoFile) {
  const FaultCase& c = GetParam();
  test::TempDir dir;
  c.arrange(dir);
  const auto before = FolderContents(dir.Path());
  const std::string seen = test::TextFromChild(
      [&] { return chdir(dir.Path().c_str()) == 0 ? c.runInChild() : std::string("cannot enter the folder"); },
      c.unprivileged);
  EXPECT_EQ(seen, c.seen);
  EXPECT_EQ(FolderContents(dir.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Faults, TaskFileFaultsTest, ::testing::ValuesIn(FaultCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace identity
