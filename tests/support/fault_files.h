#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/files/file_access.h"

namespace identity::test {

// Files of another FileAccess, where the named file gives its first `goodBytes` bytes and then
// fails every read with the I/O result code of an EIO from the disk.
class FailingReads : public FileAccess {
 public:
  FailingReads(const FileAccess& files, std::string name, std::size_t goodBytes)
      : files_(files), name_(std::move(name)), goodBytes_(goodBytes) {}

  std::unique_ptr<ByteSource> OpenForReading(const std::string& name) const override;
  std::unique_ptr<ByteSink> CreateReplacing(const std::string& name) const override {
    return files_.CreateReplacing(name);
  }

 private:
  const FileAccess& files_;
  std::string name_;
  std::size_t goodBytes_;
};

// Files of another FileAccess, with `meddle` run at one moment of writing any file: just before it
// is created, or once it is written and just before it is committed.
class MeddlingWrites : public FileAccess {
 public:
  enum class When { BeforeCreate, BeforeCommit };

  MeddlingWrites(const FileAccess& files, When when, std::function<void()> meddle)
      : files_(files), when_(when), meddle_(std::move(meddle)) {}

  std::unique_ptr<ByteSource> OpenForReading(const std::string& name) const override {
    return files_.OpenForReading(name);
  }
  std::unique_ptr<ByteSink> CreateReplacing(const std::string& name) const override;

 private:
  const FileAccess& files_;
  When when_;
  std::function<void()> meddle_;
};

// Files of another FileAccess where, just before the named file is opened (for reading or
// writing), every file descriptor but `spare` is taken. Use it in a child process with a low
// RLIMIT_NOFILE, after one run that took the paths to be checked (UBSan's first check of a type
// needs a descriptor); the descriptors are never given back.
class DescriptorsRunOut : public FileAccess {
 public:
  DescriptorsRunOut(const FileAccess& files, std::string name, int spare)
      : files_(files), name_(std::move(name)), spare_(spare) {}

  std::unique_ptr<ByteSource> OpenForReading(const std::string& name) const override {
    if (name == name_) TakeDescriptors(spare_);
    return files_.OpenForReading(name);
  }
  std::unique_ptr<ByteSink> CreateReplacing(const std::string& name) const override {
    if (name == name_) TakeDescriptors(spare_);
    return files_.CreateReplacing(name);
  }

 private:
  static void TakeDescriptors(int spare);

  const FileAccess& files_;
  std::string name_;
  int spare_;
};

}  // namespace identity::test
