#include "core/files/posix/local_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>

#include "core/files/in_out_error.h"
#include "core/files/output_text_file.h"
#include "core/files/posix/local_files.h"
#include "core/files/posix/unique_fd.h"
#include "tests/support/failing_system_calls.h"
#include "tests/support/fakes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"
#include "tests/support/working_directory.h"

namespace {
std::atomic<int> umaskCalls{0};
}  // namespace

// Stands in for the C library's umask in this program, counting the calls: while one thread has
// the umask changed, a file that any other thread creates gets the wrong permissions.
extern "C" mode_t umask(mode_t mask) noexcept {
  ++umaskCalls;
  return static_cast<mode_t>(syscall(SYS_umask, mask));
}

namespace identity {
namespace {

using test::FileExists;
using test::ListFolder;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

int OpenCode(const std::string& name) {
  return test::ErrorCodeOf([&] { LocalFiles().OpenForReading(name); });
}

// Replaces `name` with `bytes` through the text writer.
void Replace(const std::string& name, const std::string& bytes) {
  const auto sink = LocalFiles().CreateReplacing(name);
  OutputTextFile out(*sink);
  out.WriteText(bytes);
  out.Close();
}

int ReplaceCode(const std::string& name, const std::string& bytes = "new") {
  return test::ErrorCodeOf([&] { Replace(name, bytes); });
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

struct stat StatOf(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) ADD_FAILURE() << "cannot stat " << path;
  return info;
}

// Reads `count` bytes, fewer only if the other end closes first.
std::string ReadExactly(int fd, std::size_t count) {
  std::string bytes(count, '\0');
  std::size_t got = 0;
  while (got < count) {
    const ssize_t n = read(fd, bytes.data() + got, count - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

TEST(LocalFilesTest, ReadingFailuresHaveTheirCodes) {
  TempDir dir;
  WriteFile(dir / "file.txt", "+a b\r\n");
  const std::vector<std::pair<std::string, int>> cases{
      {dir / "missing.txt", io_code::kFileNotFound},
      {dir / "no-folder/x.txt", io_code::kInvalidFilename},
      {dir / "file.txt/x.txt", io_code::kInvalidFilename},
      {dir.Path(), io_code::kAccessDenied},
      {"***", io_code::kInvalidName},
      {dir / "a?.txt", io_code::kInvalidName},
      {dir / std::string(300, 'n'), io_code::kNameTooLong},
      {dir / "file.txt", 0},
  };
  for (const auto& [name, code] : cases) EXPECT_EQ(OpenCode(name), code) << name;
}

TEST(LocalFilesTest, LongNamesAreAccepted) {
  TempDir dir;
  std::string name = dir.Path();
  while (name.size() < 400) name += "/" + std::string(60, 'd');
  ASSERT_EQ(system(("mkdir -p " + name).c_str()), 0);
  name += "/split.txt";
  WriteFile(name, "+a b\r\n");
  EXPECT_EQ(OpenCode(name), 0);
  EXPECT_EQ(ReplaceCode(name), 0);
}

TEST(LocalFilesTest, TooManyOpenFiles) {
  TempDir dir;
  WriteFile(dir / "file.txt", "x");
  const int code = test::RunInChild([&] {
    // UBSan needs a spare descriptor the first time it checks the error's type: check it now.
    OpenCode(dir / "missing.txt");
    const rlimit few{8, 8};
    setrlimit(RLIMIT_NOFILE, &few);
    while (open("/dev/null", O_RDONLY) >= 0) {
    }
    return OpenCode(dir / "file.txt");
  });
  EXPECT_EQ(code, io_code::kTooManyOpenFiles);
}

TEST(LocalFilesTest, AnUnreadableFileIsAccessDenied) {
  TempDir dir;
  WriteFile(dir / "secret.txt", "x");
  chmod((dir / "secret.txt").c_str(), 0);
  EXPECT_EQ(test::RunUnprivileged([&] { return OpenCode(dir / "secret.txt"); }), io_code::kAccessDenied);
}

TEST(LocalFilesTest, ANewFileGetsTheUsualPermissions) {
  TempDir dir;
  const mode_t old = umask(022);
  const int callsBefore = umaskCalls;
  EXPECT_EQ(ReplaceCode(dir / "new.txt", "abc"), 0);
  EXPECT_EQ(umaskCalls, callsBefore) << "the open applies the umask; changing it races with other threads";
  umask(old);
  EXPECT_EQ(ReadFile(dir / "new.txt"), "abc");
  EXPECT_EQ(ModeOf(dir / "new.txt"), 0644u);
  EXPECT_EQ(ListFolder(dir.Path()), "new.txt\n");
}

TEST(LocalFilesTest, AnExistingFileIsReplacedWholeAndKeepsItsPermissions) {
  TempDir dir;
  WriteFile(dir / "old.txt", std::string(1000, 'o'));
  chmod((dir / "old.txt").c_str(), 0640);
  EXPECT_EQ(ReplaceCode(dir / "old.txt", "short"), 0);
  EXPECT_EQ(ReadFile(dir / "old.txt"), "short");
  EXPECT_EQ(ModeOf(dir / "old.txt"), 0640u);
  EXPECT_EQ(ListFolder(dir.Path()), "old.txt\n");
}

TEST(LocalFilesTest, ASymbolicLinkReplacesTheFileItPointsTo) {
  TempDir dir;
  ASSERT_EQ(mkdir((dir / "real").c_str(), 0777), 0);
  std::string longPath;
  while (longPath.size() < 4000) longPath += "./";
  const std::vector<std::pair<std::string, std::string>> links{
      {"relative", "real/target.txt"},
      {"absolute", dir / "real/target.txt"},
      {"long", longPath + "real/target.txt"},
      {"chain", "relative"},
  };
  for (const auto& [link, target] : links) ASSERT_EQ(symlink(target.c_str(), (dir / link).c_str()), 0) << link;
  for (const auto& [link, target] : links) {
    WriteFile(dir / "real/target.txt", "old");
    EXPECT_EQ(ReplaceCode(dir / link), 0) << link;
    struct stat info {};
    ASSERT_EQ(lstat((dir / link).c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << link;
    EXPECT_EQ(ReadFile(dir / "real/target.txt"), "new") << link;
    EXPECT_EQ(ListFolder(dir / "real"), "target.txt\n") << link;
  }
}

// A file whose replacement by rename would change what the user set up is written in place;
// either way the new text leaves nothing of a longer old one and no temporary file behind.
TEST(LocalFilesTest, FilesThatARenameWouldCutLooseAreWrittenInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give files to another user";
  constexpr uid_t kOtherUser = 65534;
  struct Situation {
    std::string what;
    std::function<void(const std::string& folder)> setUp;  // makes folder/results.txt
    std::vector<std::string> names;                        // every name that must read the new text
    bool unprivilegedWriter;
    bool relativeName;  // written as "results.txt" from inside the folder, as data.txt is
    bool inPlace;
  };
  const std::string oldText(300, 'o');
  const std::vector<Situation> situations{
      {"an ordinary file", [](const std::string&) {}, {"results.txt"}, false, false, false},
      {"a file with a second link",
       [](const std::string& folder) { link((folder + "/results.txt").c_str(), (folder + "/other.txt").c_str()); },
       {"results.txt", "other.txt"},
       false,
       false,
       true},
      {"a file of another user",
       [](const std::string& folder) { chown((folder + "/results.txt").c_str(), kOtherUser, kOtherUser); },
       {"results.txt"},
       false,
       false,
       true},
      {"another user's file in a shared sticky folder",
       [](const std::string& folder) { chmod(folder.c_str(), 01777); },
       {"results.txt"},
       true,
       false,
       true},
      {"another user's file in a shared sticky folder, by a relative name",
       [](const std::string& folder) { chmod(folder.c_str(), 01777); },
       {"results.txt"},
       true,
       true,
       true},
  };
  for (const Situation& s : situations) {
    TempDir dir;
    const std::string folder = dir / "folder";
    ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
    WriteFile(folder + "/results.txt", oldText);
    chmod((folder + "/results.txt").c_str(), 0666);
    s.setUp(folder);
    const struct stat before = StatOf(folder + "/results.txt");
    const std::string listing = ListFolder(folder);

    const auto write = [&] {
      if (!s.relativeName) return ReplaceCode(folder + "/results.txt", "new text");
      const test::ScopedWorkingDirectory inFolder(folder);
      return ReplaceCode("results.txt", "new text");
    };
    EXPECT_EQ(s.unprivilegedWriter ? test::RunUnprivileged(write) : test::RunInChild(write), 0) << s.what;

    for (const std::string& name : s.names) EXPECT_EQ(ReadFile(folder + "/" + name), "new text") << s.what;
    const struct stat after = StatOf(folder + "/results.txt");
    EXPECT_EQ(after.st_ino == before.st_ino, s.inPlace) << s.what;
    EXPECT_EQ(after.st_uid, before.st_uid) << s.what;
    EXPECT_EQ(after.st_gid, before.st_gid) << s.what;
    EXPECT_EQ(after.st_mode, before.st_mode) << s.what;
    EXPECT_EQ(ListFolder(folder), listing) << s.what << ": no temporary file is left";
  }
}

// What names a pipe, a socket or a device is written through that name, in place.
TEST(LocalFilesTest, PipesSocketsAndDevicesAreWrittenThroughTheirOwnName) {
  struct Endpoint {
    std::string name;
    std::vector<UniqueFd> held;           // open until the text has been read back
    std::function<void()> prepareWriter;  // runs in the writing process first
    std::function<std::string(std::size_t)> readBack;
  };
  const auto pipeEnds = [] {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) ADD_FAILURE() << "pipe";
    std::vector<UniqueFd> held;
    held.emplace_back(ends[0]);
    held.emplace_back(ends[1]);
    return held;
  };
  // A pipe's write end named by its descriptor number under `folder`.
  const auto pipeByDescriptor = [&](const std::string& folder) {
    auto held = pipeEnds();
    const int in = held[0].Get();
    return Endpoint{folder + std::to_string(held[1].Get()), std::move(held), {}, [in](std::size_t n) {
                      return ReadExactly(in, n);
                    }};
  };
  TempDir dir;
  std::vector<std::pair<std::string, std::function<Endpoint()>>> endpoints{
      {"a pipe by /proc/self/fd", [&] { return pipeByDescriptor("/proc/self/fd/"); }},
      {"a pipe by /dev/fd", [&] { return pipeByDescriptor("/dev/fd/"); }},
      {"/dev/stdout when it is a pipe",
       [&] {
         auto held = pipeEnds();
         const int in = held[0].Get();
         const int out = held[1].Get();
         return Endpoint{"/dev/stdout", std::move(held), [out] { dup2(out, STDOUT_FILENO); },
                         [in](std::size_t n) { return ReadExactly(in, n); }};
       }},
      {"a link to a named pipe",
       [&] {
         mkfifo((dir / "fifo").c_str(), 0666);
         symlink("fifo", (dir / "fifo-link").c_str());
         std::vector<UniqueFd> held;
         held.emplace_back(open((dir / "fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
         const int in = held[0].Get();
         return Endpoint{dir / "fifo-link", std::move(held), {}, [in](std::size_t n) {
                           fcntl(in, F_SETFL, 0);
                           return ReadExactly(in, n);
                         }};
       }},
      {"a socket pair by /proc/self/fd",
       [&] {
         int ends[2];
         if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) ADD_FAILURE() << "socketpair";
         std::vector<UniqueFd> held;
         held.emplace_back(ends[0]);
         held.emplace_back(ends[1]);
         return Endpoint{
             "/proc/self/fd/" + std::to_string(ends[1]), std::move(held), {}, [in = ends[0]](std::size_t n) {
               return ReadExactly(in, n);
             }};
       }},
      {"a listening socket by its file name",
       [&] {
         std::vector<UniqueFd> held;
         held.emplace_back(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         const std::string path = dir / "socket";
         std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
         const int listener = held[0].Get();
         if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
             listen(listener, 1) != 0)
           ADD_FAILURE() << "cannot listen on " << path;
         return Endpoint{path, std::move(held), {}, [listener](std::size_t n) {
                           UniqueFd connection(accept4(listener, nullptr, nullptr, SOCK_CLOEXEC));
                           return ReadExactly(connection.Get(), n);
                         }};
       }},
  };
  const std::string text = "First line\r\nSecond line\r\n";
  for (auto& [what, make] : endpoints) {
    Endpoint endpoint = make();
    const int code = test::RunInChild([&] {
      if (endpoint.prepareWriter) endpoint.prepareWriter();
      return ReplaceCode(endpoint.name, text);
    });
    EXPECT_EQ(code, 0) << what;
    if (code != 0) continue;  // nothing to read: reading would wait for ever
    EXPECT_EQ(endpoint.readBack(text.size()), text) << what;
  }
  EXPECT_EQ(ReplaceCode("/dev/null"), 0);
  EXPECT_EQ(ListFolder("/dev").find(".identity-"), std::string::npos);
}

// Writes to a named pipe must wait for its reader like any program's; a descriptor that cannot be
// made to wait fails the output at once, before a write could fail for want of waiting.
TEST(LocalFilesTest, AnOutputThatCannotBeMadeToWaitFails) {
  TempDir dir;
  const std::string fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
  const UniqueFd reader(open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  const std::string seen = test::TextFromChild([&] {
    if (!test::FailSettingFileStatusFlags(EIO)) return std::string("no system call filter");
    return std::to_string(test::ErrorCodeOf([&] { LocalFiles().CreateReplacing(fifo); }));
  });
  if (seen == "no system call filter") GTEST_SKIP() << seen;
  EXPECT_EQ(seen, std::to_string(io_code::kOtherErrnoBase + EIO));
}

// A shell's "> file" or ">> log" reached as /dev/stdout or /dev/fd/N: the text goes where the
// descriptor stands, and what the file held before stays, as it would for any program's output.
TEST(LocalFilesTest, ARedirectedDescriptorIsWrittenWhereItStands) {
  struct RedirectCase {
    const char* what;
    int flags;
    std::string before, after;
  };
  const std::vector<RedirectCase> cases{
      {">> log", O_WRONLY | O_APPEND, "earlier line\n", "earlier line\nreport"},
      {"> file after a header", O_WRONLY, "header\n", "header\nreport"},
  };
  TempDir dir;
  for (const RedirectCase& c : cases) {
    for (const std::string& viaStdout : {std::string("/dev/stdout"), std::string("/dev/fd/")}) {
      WriteFile(dir / "log.txt", c.before);
      const ino_t inode = StatOf(dir / "log.txt").st_ino;
      const int code = test::RunInChild([&] {
        UniqueFd file(open((dir / "log.txt").c_str(), c.flags | O_CLOEXEC));
        if (c.flags == O_WRONLY) lseek(file.Get(), 0, SEEK_END);  // the header was written through it
        const bool onStdout = viaStdout == "/dev/stdout";
        if (onStdout) dup2(file.Get(), STDOUT_FILENO);
        return ReplaceCode(onStdout ? viaStdout : viaStdout + std::to_string(file.Get()), "report");
      });
      EXPECT_EQ(code, 0) << c.what << " via " << viaStdout;
      EXPECT_EQ(ReadFile(dir / "log.txt"), c.after) << c.what << " via " << viaStdout;
      EXPECT_EQ(StatOf(dir / "log.txt").st_ino, inode) << c.what << " via " << viaStdout;
    }
  }
  EXPECT_EQ(ListFolder(dir.Path()), "log.txt\n");
}

TEST(LocalFilesTest, WritingFailuresHaveTheirCodesAndChangeNothing) {
  TempDir dir;
  ASSERT_EQ(mkdir((dir / "folder").c_str(), 0777), 0);
  WriteFile(dir / "folder/inside.txt", "kept");
  const std::vector<std::pair<std::string, int>> cases{
      {dir / "folder", io_code::kAccessDenied},
      {dir / "no-folder/r.txt", io_code::kInvalidFilename},
      {dir / "folder/inside.txt/r.txt", io_code::kInvalidFilename},
      {"***", io_code::kInvalidName},
      {"/dev/full", io_code::kDeviceFull},
  };
  for (const auto& [name, code] : cases) EXPECT_EQ(ReplaceCode(name), code) << name;
  EXPECT_EQ(ListFolder(dir.Path()), "folder\n");
  EXPECT_EQ(ListFolder(dir / "folder"), "inside.txt\n");
  EXPECT_EQ(ReadFile(dir / "folder/inside.txt"), "kept");
}

TEST(LocalFilesTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  TempDir dir;
  WriteFile(dir / "results.txt", "the old report");
  const int code = test::RunInChild([&] {
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG instead of killing us
    const rlimit small{200, 200};
    setrlimit(RLIMIT_FSIZE, &small);
    return ReplaceCode(dir / "results.txt", std::string(1000, 'r'));
  });
  EXPECT_EQ(code, io_code::kDeviceFull);
  EXPECT_EQ(ReadFile(dir / "results.txt"), "the old report");
  EXPECT_EQ(ListFolder(dir.Path()), "results.txt\n");
}

TEST(LocalFilesTest, AReadOnlyFileIsAccessDeniedAndKept) {
  TempDir dir;
  WriteFile(dir / "results.txt", "the old report");
  chmod((dir / "results.txt").c_str(), 0444);
  EXPECT_EQ(test::RunUnprivileged([&] { return ReplaceCode(dir / "results.txt"); }), io_code::kAccessDenied);
  EXPECT_EQ(ReadFile(dir / "results.txt"), "the old report");
  EXPECT_EQ(ListFolder(dir.Path()), "results.txt\n");
}

TEST(LocalFilesTest, AFolderThatTakesNoNewFileGetsItsWritableFileWrittenInPlace) {
  TempDir dir;
  ASSERT_EQ(mkdir((dir / "closed").c_str(), 0777), 0);
  WriteFile(dir / "closed/results.txt", "the old report, longer than the new one");
  chmod((dir / "closed/results.txt").c_str(), 0666);
  chmod((dir / "closed").c_str(), 0555);
  EXPECT_EQ(test::RunUnprivileged([&] { return ReplaceCode(dir / "closed/results.txt"); }), 0);
  EXPECT_EQ(ReadFile(dir / "closed/results.txt"), "new");
  EXPECT_EQ(test::RunUnprivileged([&] { return ReplaceCode(dir / "closed/other.txt"); }), io_code::kAccessDenied);
  chmod((dir / "closed").c_str(), 0777);
  EXPECT_EQ(ListFolder(dir / "closed"), "results.txt\n");
}

}  // namespace
}  // namespace identity
