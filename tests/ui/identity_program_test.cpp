#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

namespace identity {
namespace {

// Starts the window program with `arguments` and returns the line in which Qt names the
// platform it starts, or everything the program wrote if no such line came in time. The
// program is stopped then: it would wait for the user.
std::string PlatformStartLine(const std::vector<std::string>& arguments) {
  int errors[2];
  if (pipe2(errors, O_CLOEXEC) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    dup2(errors[1], STDERR_FILENO);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_LOGGING_RULES", "qt.qpa.plugin=true", 1);
    unsetenv("QT_QPA_PLATFORMTHEME");
    unsetenv("QT_QPA_PLATFORM_PLUGIN_PATH");
    std::vector<char*> argv{const_cast<char*>(IDENTITY_PROGRAM_PATH)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(IDENTITY_PROGRAM_PATH, argv.data());
    _exit(127);
  }
  close(errors[1]);
  const std::string marker = "init_platform called";
  std::string output;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    const auto start = output.find(marker);
    if (start != std::string::npos && output.find('\n', start) != std::string::npos) break;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{errors[0], POLLIN, 0};
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[4096];
    const ssize_t got = read(errors[0], buffer, sizeof buffer);
    if (got <= 0) break;
    output.append(buffer, static_cast<std::size_t>(got));
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(errors[0]);
  const auto start = output.find(marker);
  if (start == std::string::npos) return output;
  return output.substr(start, output.find('\n', start) - start);
}

// The program reads no command-line argument, and Qt's own options must not act either.
TEST(IdentityProgramTest, QtOptionsOnTheCommandLineAreIgnored) {
  const std::string line = PlatformStartLine({"-platform", "minimal", "-platformpluginpath", "/nowhere",
                                              "-platformtheme", "none", "-qwindowtitle", "Foo", "-style", "Windows"});
  EXPECT_NE(line.find("pluginNamesWithArguments \"offscreen\""), std::string::npos) << line;
  EXPECT_NE(line.find("platformPluginPath \"\""), std::string::npos) << line;
  EXPECT_NE(line.find("platformThemeName \"\""), std::string::npos) << line;
}

}  // namespace
}  // namespace identity
