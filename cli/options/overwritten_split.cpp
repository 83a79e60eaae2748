/*
 * Compares the files that outputs and splits reach at the moment by device and inode, so a link to
 * a split is caught as surely as its own name. `-o` is checked before `--plot`, and the first
 * clash found becomes the message; an output that does not exist yet clashes with nothing.
 */
#include "cli/options/overwritten_split.h"

#include <sys/stat.h>

namespace identity {

namespace {

// The regular file that `name` reaches now; "-" and names that reach no regular file reach none.
std::optional<struct stat> RegularFileAt(const std::string& name) {
  struct stat info {};
  if (name == "-" || ::stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return info;
}

std::optional<std::string> Overwritten(const std::string& option, const std::string& output,
                                       const CliOptions& options) {
  const auto target = RegularFileAt(output);
  if (!target) return std::nullopt;
  for (std::size_t i = 0; i < options.splits.size(); ++i) {
    const auto split = RegularFileAt(options.splits[i]);
    // Inode numbers are unique only within one device, so both numbers have to match.
    if (split && split->st_dev == target->st_dev && split->st_ino == target->st_ino)
      return option + " " + output + ": the output would overwrite split " + std::to_string(i + 1) + " (" +
             options.splits[i] + ")";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> OutputOverwritingASplit(const CliOptions& options) {
  if (auto problem = Overwritten("-o", options.output, options)) return problem;
  if (options.plot) return Overwritten("--plot", *options.plot, options);
  return std::nullopt;
}

}  // namespace identity
