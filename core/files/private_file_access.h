#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace identity {

// What a look at an existing file found, before anything else opens it.
struct FileGlance {
  bool regular = false;      // a regular file, not a folder, a device or a pipe
  unsigned permissions = 0;  // its mode's permission bits (0600, say); 0 when it is not regular
  bool ownedByUser = false;  // owned by the user this process runs as
  bool writable = false;     // this process may write it
  std::string head;          // its first bytes, as many as asked or all of a shorter file; none when not regular
};

// Who may change a file or folder, from its entry alone: nothing is opened.
struct FileMark {
  bool regular = false;       // a regular file
  unsigned permissions = 0;   // its mode's permission and sticky bits (01777, say)
  bool ownedByUser = false;   // owned by the user this process runs as
  bool ownedByAdmin = false;  // owned by the administrator (root), who may change anything anyway
  bool writable = false;      // this process may write it (for a folder: make and remove files in it)
};

// A local file that a program keeps for its owner alone (the key cache): made private when it is not
// there, and looked at before it is trusted. Not FileAccess: another library (SQLite) opens the file by
// its name afterwards, so these steps must see the local file system whatever a face reads its other
// files through, and they need permissions, which byte streams do not carry. The seam where tests make
// these steps fail. Failures raise EInOutError.
class PrivateFileAccess {
 public:
  virtual ~PrivateFileAccess() = default;
  // Makes the named file, empty, readable and writable by its owner only: true; false, and nothing
  // made, when something has that name already.
  virtual bool CreatePrivate(const std::string& name) const = 0;
  // The named file as it is now, with its first `headBytes` bytes when it is a regular file.
  virtual FileGlance Glance(const std::string& name, std::size_t headBytes) const = 0;
  // The named entry's mark, a link's own rather than its target's; nothing when there is none.
  virtual std::optional<FileMark> Mark(const std::string& name) const = 0;
  // The mark of the folder that holds the named file (whose own links are followed).
  virtual FileMark MarkOfFolder(const std::string& name) const = 0;
};

}  // namespace identity
