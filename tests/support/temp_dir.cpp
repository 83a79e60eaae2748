#include "tests/support/temp_dir.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace identity::test {

TempDir::TempDir() {
  std::string pattern = "/tmp/identity-test-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  // Open to everyone, so tests that drop privileges can work inside it; sticky, as /tmp is, so that
  // only a file's owner may rename or remove it (a key cache is trusted in such a folder, not in one
  // where anyone may replace its files).
  chmod(path_.c_str(), 01777);
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

std::string ListFolder(const std::string& path) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path)) names.insert(entry.path().filename());
  std::string listing;
  for (const auto& name : names) listing += name + "\n";
  return listing;
}

std::map<std::string, std::string> FolderContents(const std::string& path) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
    const std::string name = std::filesystem::relative(entry.path(), path);
    if (entry.is_symlink() || !(entry.is_regular_file() || entry.is_directory()))
      contents[name] = "<other>";
    else
      contents[name] = entry.is_directory() ? "<folder>" : ReadFile(entry.path());
  }
  return contents;
}

std::string ReadDataFile(const std::string& relativePath) {
  return ReadFile(std::string(IDENTITY_TEST_DATA) + "/" + relativePath);
}

void CopyWorkedExampleSplits(const TempDir& dir) {
  for (const std::string name : {"split1.txt", "split2.txt"})
    WriteFile(dir / name, ReadDataFile("worked_example/" + name));
}

}  // namespace identity::test
