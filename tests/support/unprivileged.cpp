#include "unprivileged.h"

#include <sys/wait.h>
#include <unistd.h>

namespace identity::test {

namespace {
constexpr uid_t kNobody = 65534;
constexpr int kCouldNotDropPrivileges = 120;
}  // namespace

int RunInChild(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunUnprivileged(const std::function<int()>& body) {
  return RunInChild([&body] {
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) return kCouldNotDropPrivileges;
    return body();
  });
}

}  // namespace identity::test
