#include "core/files/posix/file_paths.h"

#include <unistd.h>

#include <filesystem>

namespace identity {

namespace {

constexpr int kMaxLinks = 40;  // as many as the system itself follows

}  // namespace

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::optional<std::string> LinkTarget(const std::string& path) {
  std::error_code notALink;
  const std::string link = std::filesystem::read_symlink(path, notALink).native();
  if (notALink) return std::nullopt;
  return link.front() == '/' ? link : FolderOf(path) + "/" + link;
}

std::string FollowSymbolicLinks(std::string path) {
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    auto target = LinkTarget(path);
    if (!target) return path;
    path = std::move(*target);
  }
  return path;
}

int HeldDescriptor(std::string path) {
  const std::string self = "/proc/" + std::to_string(::getpid()) + "/fd/";
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    for (const std::string& folder : {std::string("/proc/self/fd/"), std::string("/dev/fd/"), self}) {
      if (path.rfind(folder, 0) != 0 || path.size() == folder.size()) continue;
      const std::string number = path.substr(folder.size());
      if (number.find_first_not_of("0123456789") != std::string::npos || number.size() > 9) continue;
      return std::stoi(number);
    }
    auto target = LinkTarget(path);
    if (!target) return -1;
    path = std::move(*target);
  }
  return -1;
}

}  // namespace identity
