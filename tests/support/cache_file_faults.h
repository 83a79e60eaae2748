#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "core/files/private_file_access.h"

namespace identity::test {

// The steps of a key cache's file work at which a failure can be put: its own (making the file,
// looking at it) and SQLite's (opening, reading, writing, syncing, deleting a file, mapping the
// shared memory of its write-ahead log). Neither renames a file.
enum class CacheFileStep { Create, Glance, Open, Read, Write, Truncate, Sync, Delete, MapShared };
inline constexpr std::array kCacheFileSteps{CacheFileStep::Create, CacheFileStep::Glance, CacheFileStep::Open,
                                            CacheFileStep::Read,   CacheFileStep::Write,  CacheFileStep::Truncate,
                                            CacheFileStep::Sync,   CacheFileStep::Delete, CacheFileStep::MapShared};
std::string_view CacheFileStepName(CacheFileStep step);

// While it lives, a disk that fails under the key cache: the cache's own steps through `files`, and
// SQLite's through a VFS over the one that was its default, made the default meanwhile. Every step
// is counted; the one set by FailAt fails with an I/O error. One at a time, on one thread.
class CacheFileFaults : public PrivateFileAccess {
 public:
  explicit CacheFileFaults(const PrivateFileAccess& files);
  ~CacheFileFaults() override;
  CacheFileFaults(const CacheFileFaults&) = delete;
  CacheFileFaults& operator=(const CacheFileFaults&) = delete;

  // From now on the `nth` step (from 1) of `step` fails, none for 0; the counts start again.
  void FailAt(CacheFileStep step, int nth);
  // Whether the step set to fail was reached since.
  bool Failed() const { return failed_; }

  bool CreatePrivate(const std::string& name) const override;
  FileGlance Glance(const std::string& name, std::size_t headBytes) const override;
  // Glance steps too.
  std::optional<FileMark> Mark(const std::string& name) const override;
  FileMark MarkOfFolder(const std::string& name) const override;

  // Counts a step: true when it is the one to fail.
  bool Fails(CacheFileStep step) const;

 private:
  struct SqliteFiles;

  const PrivateFileAccess& files_;
  CacheFileStep failing_ = CacheFileStep::Create;
  int nth_ = 0;
  mutable std::array<int, kCacheFileSteps.size()> taken_{};
  mutable bool failed_ = false;
  std::unique_ptr<SqliteFiles> sqlite_;
};

}  // namespace identity::test
