#include "cli/standard_streams.h"

#include <cerrno>

#include "core/files/in_out_error.h"
#include "core/files/posix/posix_io_codes.h"

namespace identity {

namespace {

// A failed stream gives no error code of its own; the system's, when it left one, tells the most.
EInOutError StreamFailure() {
  const int err = errno != 0 ? errno : EIO;
  return EInOutError(IoCodeFromErrno(err, ""), err);
}

class StandardInputSource : public ByteSource {
 public:
  explicit StandardInputSource(std::istream& in) : in_(in) {}

  std::size_t Read(char* buffer, std::size_t capacity) override {
    errno = 0;
    in_.read(buffer, static_cast<std::streamsize>(capacity));
    if (in_.bad()) throw StreamFailure();
    return static_cast<std::size_t>(in_.gcount());
  }

 private:
  std::istream& in_;
};

// Standard output takes every byte as it comes: there is nothing to replace.
class StandardOutputSink : public ByteSink {
 public:
  explicit StandardOutputSink(std::ostream& out) : out_(out) {}

  void Write(const char* bytes, std::size_t count) override {
    errno = 0;
    if (!out_.write(bytes, static_cast<std::streamsize>(count))) throw StreamFailure();
  }
  void Commit() override {
    errno = 0;
    if (!out_.flush()) throw StreamFailure();
  }

 private:
  std::ostream& out_;
};

}  // namespace

std::unique_ptr<ByteSource> StandardStreamFiles::OpenForReading(const std::string& name) const {
  if (name == "-") return std::make_unique<StandardInputSource>(in_);
  return files_.OpenForReading(name);
}

std::unique_ptr<ByteSink> StandardStreamFiles::CreateReplacing(const std::string& name) const {
  if (name == "-") return std::make_unique<StandardOutputSink>(out_);
  return files_.CreateReplacing(name);
}

std::optional<std::vector<std::string>> StandardStreamFiles::FolderEntries(const std::string& name) const {
  if (name == "-") return std::nullopt;
  return files_.FolderEntries(name);
}

}  // namespace identity
