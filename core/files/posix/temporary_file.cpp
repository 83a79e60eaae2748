/*
 * Tries random names until an exclusive open creates a file, or reports why it could not.
 */
#include "core/files/posix/temporary_file.h"

#include <fcntl.h>

#include <cerrno>
#include <random>

namespace identity {

TemporaryFile CreateTemporaryFile(const std::string& folder, mode_t mode) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device random;
  // The upper bound is inclusive and sizeof counts the closing null: 63 - 2 = 61, the index of
  // '9'.
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  constexpr int kAttempts = 100;
  TemporaryFile file;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    file.name = folder + "/.identity-";
    for (int i = 0; i < 8; ++i) file.name += kLetters[pick(random)];
    file.fd.Reset(::open(file.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    file.error = file.fd.IsOpen() ? 0 : errno;
    // Only a taken name is worth another try.
    if (file.error != EEXIST) break;
  }
  return file;
}

}  // namespace identity
