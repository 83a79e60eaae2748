/*
 * Finds out whether writing -o or --plot would destroy a file the run reads or keeps. Files are
 * compared by device and inode rather than by name, so other spellings, symbolic links and hard
 * links are recognised. The key cache and its companions may not exist yet, so for them
 * Overwritten falls back on comparing name and folder.
 */
#include "cli/options/overwritten_input.h"

#include <sys/stat.h>

#include <string_view>
#include <vector>

#include "core/files/posix/file_paths.h"

namespace identity {

namespace {

// The regular file that `name` reaches now; "-" and names that reach no regular file reach none.
std::optional<struct stat> RegularFileAt(const std::string& name) {
  struct stat info {};
  // stat follows symbolic links. Devices such as /dev/null are not regular files, so they never
  // count as overwritten.
  if (name == "-" || ::stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return info;
}

bool SameEntry(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Without a slash, rfind gives npos and adding 1 wraps to 0, so the whole path is kept;
// "out/a.svg" gives "a.svg".
std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Whether `output` names the file `file` will be: the same regular file by any name or link, or, while
// either is not there, the same name in the same folder.
bool SameFileToBe(const std::string& output, const std::string& file) {
  const auto target = RegularFileAt(output);
  const auto other = RegularFileAt(file);
  // When both exist, the inodes decide alone, whatever the names.
  if (target && other) return SameEntry(*target, *other);
  struct stat outputFolder {};
  struct stat fileFolder {};
  // A folder that cannot be looked up makes the answer no.
  return output != "-" && BaseName(output) == BaseName(file) && ::stat(FolderOf(output).c_str(), &outputFolder) == 0 &&
         ::stat(FolderOf(file).c_str(), &fileFolder) == 0 && SameEntry(outputFolder, fileFolder);
}

std::optional<std::string> Overwritten(const std::string& option, const std::string& output,
                                       const CliOptions& options) {
  const auto target = RegularFileAt(output);
  // An output that is not there yet can be no existing split, so the loop is skipped; splits are
  // numbered from 1 in the message.
  for (std::size_t i = 0; target && i < options.splits.size(); ++i) {
    const auto split = RegularFileAt(options.splits[i]);
    if (split && SameEntry(*split, *target))
      return option + " " + output + ": the output would overwrite split " + std::to_string(i + 1) + " (" +
             options.splits[i] + ")";
  }
  if (options.compounds && target) {
    const auto table = RegularFileAt(options.compounds->file);
    if (table && SameEntry(*table, *target))
      return option + " " + output + ": the output would overwrite the table of --compounds (" +
             options.compounds->file + ")";
  }
  // From here on a missing target matters too, as SQLite may create these files during the run.
  if (!options.cache) return std::nullopt;
  std::vector<std::string> cacheFiles{*options.cache};
  for (const std::string_view suffix : kKeyCacheCompanions) cacheFiles.push_back(*options.cache + std::string(suffix));
  for (const std::string& file : cacheFiles) {
    if (SameFileToBe(output, file))
      return option + " " + output + ": the output would overwrite the key cache or a file SQLite keeps beside it (" +
             file + ")";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> OutputOverwritingAnInput(const CliOptions& options) {
  // A standard output of "-" matches nothing and passes.
  if (auto problem = Overwritten("-o", options.output, options)) return problem;
  if (options.plot) return Overwritten("--plot", *options.plot, options);
  return std::nullopt;
}

}  // namespace identity
