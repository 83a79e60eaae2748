#pragma once

#include <map>
#include <string>

namespace identity::test {

// A fresh folder under /tmp, removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);
// Names of the entries of a folder, sorted.
std::string ListFolder(const std::string& path);
// Everything below a folder, by path relative to it: a file's bytes, "<folder>" for a folder,
// "<other>" for anything else; so that one comparison shows any file changed, added or left behind.
std::map<std::string, std::string> FolderContents(const std::string& path);
std::string ReadDataFile(const std::string& relativePath);
// Puts the worked example's split1.txt and split2.txt into `dir`.
void CopyWorkedExampleSplits(const TempDir& dir);

}  // namespace identity::test
