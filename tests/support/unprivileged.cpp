#include "tests/support/unprivileged.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>

namespace identity::test {

namespace {
constexpr uid_t kNobody = 65534;
constexpr int kCouldNotDropPrivileges = 120;
constexpr int kBodyThrew = 121;

bool DropPrivileges() { return geteuid() != 0 || (setgid(kNobody) == 0 && setuid(kNobody) == 0); }

}  // namespace

int RunInChild(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    try {
      _exit(body());
    } catch (...) {
      _exit(kBodyThrew);  // the child's copy of the test runner must not go on
    }
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunUnprivileged(const std::function<int()>& body) {
  return RunInChild([&body] { return DropPrivileges() ? body() : kCouldNotDropPrivileges; });
}

bool ForbidNewThreads() {
  const rlimit none{0, 0};
  return geteuid() != 0 && setrlimit(RLIMIT_NPROC, &none) == 0;
}

std::string TextFromChild(const std::function<std::string()>& body, bool unprivileged) {
  std::array<int, 2> pipeEnds{};
  if (pipe(pipeEnds.data()) != 0) return "<no pipe>";
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    if (unprivileged && !DropPrivileges()) _exit(kCouldNotDropPrivileges);
    std::string text;
    try {
      text = body();
    } catch (...) {
      _exit(kBodyThrew);  // the child's copy of the test runner must not go on
    }
    const bool written = write(pipeEnds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    _exit(written ? 0 : 1);
  }
  close(pipeEnds[1]);
  std::string text;
  std::array<char, 4096> buffer{};
  for (ssize_t got; (got = read(pipeEnds[0], buffer.data(), buffer.size())) > 0;)
    text.append(buffer.data(), static_cast<std::size_t>(got));
  close(pipeEnds[0]);
  int status = 0;
  const bool exited = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return exited ? text : "<the child died>";
}

}  // namespace identity::test
