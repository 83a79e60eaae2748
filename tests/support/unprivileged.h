#pragma once

#include <functional>
#include <string>

namespace identity::test {

// Runs `body` in a child process and returns its exit status (-1 if it died), so that a test
// can change process-wide limits without touching the test runner.
int RunInChild(const std::function<int()>& body);

// Runs `body` in a child process as an unprivileged user: when the tests run as root, as in CI,
// permission bits do not stop root.
int RunUnprivileged(const std::function<int()>& body);

// In a child run as an unprivileged user: from here on no thread or process can be started, as
// under a limit on processes that is used up. False when the limit cannot be set.
bool ForbidNewThreads();

// Runs `body` in a child process, as an unprivileged user when `unprivileged`, and returns the
// text it gave back, or "<the child died>" when it gave none.
std::string TextFromChild(const std::function<std::string()>& body, bool unprivileged = false);

}  // namespace identity::test
