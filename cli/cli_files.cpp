#include "cli_files.h"

#include <cerrno>

#include "cli_diagnostics.h"
#include "posix_io_codes.h"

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

template <typename Action>
auto Named(const std::string& displayName, FileUse use, Action&& action) {
  try {
    return action();
  } catch (const NamedInOutError&) {
    throw;
  } catch (const EInOutError& error) {
    throw NamedInOutError(displayName, error, use);
  }
}

class NamedSource : public ByteSource {
 public:
  NamedSource(std::unique_ptr<ByteSource> source, std::string displayName, ProgressCounters& progress)
      : source_(std::move(source)), displayName_(std::move(displayName)), progress_(progress) {}

  std::size_t Read(char* buffer, std::size_t capacity) override {
    const std::size_t got = Named(displayName_, FileUse::Read, [&] { return source_->Read(buffer, capacity); });
    progress_.bytesRead.fetch_add(got, std::memory_order_relaxed);
    return got;
  }

 private:
  std::unique_ptr<ByteSource> source_;
  std::string displayName_;
  ProgressCounters& progress_;
};

class NamedSink : public ByteSink {
 public:
  NamedSink(std::unique_ptr<ByteSink> sink, std::string displayName)
      : sink_(std::move(sink)), displayName_(std::move(displayName)) {}

  void Write(const char* bytes, std::size_t count) override {
    Named(displayName_, FileUse::Write, [&] { sink_->Write(bytes, count); });
  }
  void Commit() override {
    Named(displayName_, FileUse::Write, [&] { sink_->Commit(); });
  }
  bool IsCharacterDevice() const override { return sink_->IsCharacterDevice(); }

 private:
  std::unique_ptr<ByteSink> sink_;
  std::string displayName_;
};

}  // namespace

std::unique_ptr<ByteSource> CliFiles::OpenForReading(const std::string& name) const {
  const std::string displayName = InputDisplayName(name);
  auto source = Named(displayName, FileUse::Read, [&]() -> std::unique_ptr<ByteSource> {
    if (name == "-") return std::make_unique<StandardInputSource>(in_);
    return files_.OpenForReading(name);
  });
  return std::make_unique<NamedSource>(std::move(source), displayName, progress_);
}

std::unique_ptr<ByteSink> CliFiles::CreateReplacing(const std::string& name) const {
  const std::string displayName = OutputDisplayName(name);
  auto sink = Named(displayName, FileUse::Write, [&]() -> std::unique_ptr<ByteSink> {
    if (name == "-") return std::make_unique<StandardOutputSink>(out_);
    return files_.CreateReplacing(name);
  });
  return std::make_unique<NamedSink>(std::move(sink), displayName);
}

std::optional<std::vector<std::string>> CliFiles::FolderEntries(const std::string& name) const {
  if (name == "-") return std::nullopt;
  return Named(InputDisplayName(name), FileUse::Read, [&] { return files_.FolderEntries(name); });
}

}  // namespace identity
