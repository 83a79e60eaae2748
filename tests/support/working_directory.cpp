#include "tests/support/working_directory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace identity::test {

ScopedWorkingDirectory::ScopedWorkingDirectory(const std::string& path)
    : previous_(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (previous_ < 0) throw std::runtime_error("cannot note the working directory");
  if (chdir(path.c_str()) != 0) {
    close(previous_);
    throw std::runtime_error("cannot enter " + path);
  }
}

ScopedWorkingDirectory::~ScopedWorkingDirectory() {
  if (fchdir(previous_) != 0) std::perror("cannot go back to the earlier working directory");
  close(previous_);
}

}  // namespace identity::test
