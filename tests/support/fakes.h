#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/files/byte_stream.h"
#include "core/files/file_access.h"
#include "core/files/in_out_error.h"
#include "core/files/string_sink.h"

namespace identity::test {

// The code of the EInOutError that `action` raises, 0 when it raises none.
template <typename Action>
int ErrorCodeOf(Action&& action) {
  try {
    action();
    return 0;
  } catch (const EInOutError& error) {
    return error.Code();
  }
}

// Gives the bytes of a string in reads of at most `chunk` bytes, then raises `failCode`
// (if set) once they are used up instead of reporting the end.
class StringSource : public ByteSource {
 public:
  explicit StringSource(std::string bytes, std::size_t chunk = 1 << 20, std::optional<int> failCode = {})
      : bytes_(std::move(bytes)), chunk_(chunk), failCode_(failCode) {}

  std::size_t Read(char* buffer, std::size_t capacity) override {
    ++reads_;
    if (position_ == bytes_.size() && failCode_) throw EInOutError(*failCode_);
    const std::size_t count = std::min({capacity, chunk_, bytes_.size() - position_});
    bytes_.copy(buffer, count, position_);
    position_ += count;
    return count;
  }
  int Reads() const { return reads_; }

 private:
  std::string bytes_;
  std::size_t chunk_;
  std::optional<int> failCode_;
  std::size_t position_ = 0;
  int reads_ = 0;
};

// Files held in memory. A name listed in `readFailures` gives its bytes and then fails;
// a name listed in `writeCapacity` fails once more than that many bytes are written. A folder is
// any name that files are held under ("f" for "f/train").
class MemoryFiles : public FileAccess {
 public:
  mutable std::map<std::string, std::string> files;
  std::map<std::string, int> readFailures;
  std::map<std::string, std::size_t> writeCapacity;
  mutable std::vector<std::string> opened;  // read once the run is over: splits are opened on two threads

  std::unique_ptr<ByteSource> OpenForReading(const std::string& name) const override {
    Opened(name);
    const auto file = files.find(name);
    if (file == files.end()) throw EInOutError(io_code::kFileNotFound);
    const auto failure = readFailures.find(name);
    if (failure == readFailures.end()) return std::make_unique<StringSource>(file->second);
    return std::make_unique<StringSource>(file->second, 128, failure->second);
  }

  std::unique_ptr<ByteSink> CreateReplacing(const std::string& name) const override {
    Opened(name);
    const auto capacity = writeCapacity.find(name);
    return std::make_unique<StringSink>(&files[name],
                                        capacity == writeCapacity.end() ? std::string::npos : capacity->second);
  }

  std::optional<std::vector<std::string>> FolderEntries(const std::string& name) const override {
    std::vector<std::string> entries;
    const std::string prefix = name + '/';
    for (const auto& [file, bytes] : files)
      if (file.starts_with(prefix) && file.find('/', prefix.size()) == std::string::npos)
        entries.push_back(file.substr(prefix.size()));
    if (entries.empty()) return std::nullopt;
    return entries;
  }

 private:
  void Opened(const std::string& name) const {
    const std::lock_guard<std::mutex> held(*openedLock_);
    opened.push_back(name);
  }

  // Shared by copies, which is harmless: a copy is made before a run, never during one.
  std::shared_ptr<std::mutex> openedLock_ = std::make_shared<std::mutex>();
};

}  // namespace identity::test
