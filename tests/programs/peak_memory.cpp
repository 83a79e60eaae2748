// Runs a program and writes the peak memory of that program alone, in KB, to a file:
//   peak-memory FILE PROGRAM [ARG]...
// Linux counts among a process's peak the pages its parent held when it forked, and keeps that
// peak across exec: a program forked by a large test would be charged the test's memory. Forked
// from this small process, it is charged almost nothing but its own. The exit status is the
// program's (128 + the signal when one ended it).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: peak-memory FILE PROGRAM [ARG]...\n");
    return 2;
  }
  const pid_t child = fork();
  if (child == 0) {
    execv(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return 2;
  std::FILE* file = std::fopen(argv[1], "w");
  if (file == nullptr || std::fprintf(file, "%ld\n", usage.ru_maxrss) < 0 || std::fclose(file) != 0) return 2;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
