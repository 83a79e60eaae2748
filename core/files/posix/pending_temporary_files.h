#pragma once

#include <string>

namespace identity {

// The name of a temporary file being written, kept while it is, in storage a signal handler can
// read: an interrupted run then removes it instead of leaving it beside the file it was to replace.
// Names longer than the storage holds are not kept (the open of such a name fails anyway).
class PendingTemporaryFile {
 public:
  explicit PendingTemporaryFile(const std::string& name);
  ~PendingTemporaryFile() { Forget(); }
  PendingTemporaryFile(const PendingTemporaryFile&) = delete;
  PendingTemporaryFile& operator=(const PendingTemporaryFile&) = delete;

  // Once the file is renamed or removed: its name is no longer the handler's to remove.
  void Forget();

 private:
  int slot_ = -1;
};

// Makes SIGINT and SIGTERM remove every pending temporary file, then end the process by the same
// signal, so that its exit status still says which. A signal the process was started ignoring
// stays ignored. For programs only: a library's host keeps its own handlers.
void RemovePendingTemporaryFilesOnInterrupt();

}  // namespace identity
