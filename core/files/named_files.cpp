#include "core/files/named_files.h"

namespace identity {

namespace {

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
  NamedSource(std::unique_ptr<ByteSource> source, std::string displayName, std::atomic<std::uint64_t>* bytesRead)
      : source_(std::move(source)), displayName_(std::move(displayName)), bytesRead_(bytesRead) {}

  std::size_t Read(char* buffer, std::size_t capacity) override {
    const std::size_t got = Named(displayName_, FileUse::Read, [&] { return source_->Read(buffer, capacity); });
    if (bytesRead_) bytesRead_->fetch_add(got, std::memory_order_relaxed);
    return got;
  }

 private:
  std::unique_ptr<ByteSource> source_;
  std::string displayName_;
  std::atomic<std::uint64_t>* bytesRead_;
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

std::string InputDisplayName(const std::string& name) { return name == "-" ? "standard input" : name; }

std::string OutputDisplayName(const std::string& name) { return name == "-" ? "standard output" : name; }

std::unique_ptr<ByteSource> NamedFiles::OpenForReading(const std::string& name) const {
  const std::string displayName = InputDisplayName(name);
  auto source = Named(displayName, FileUse::Read, [&] { return files_.OpenForReading(name); });
  return std::make_unique<NamedSource>(std::move(source), displayName, bytesRead_);
}

std::unique_ptr<ByteSink> NamedFiles::CreateReplacing(const std::string& name) const {
  const std::string displayName = OutputDisplayName(name);
  auto sink = Named(displayName, FileUse::Write, [&] { return files_.CreateReplacing(name); });
  return std::make_unique<NamedSink>(std::move(sink), displayName);
}

std::optional<std::vector<std::string>> NamedFiles::FolderEntries(const std::string& name) const {
  return Named(InputDisplayName(name), FileUse::Read, [&] { return files_.FolderEntries(name); });
}

}  // namespace identity
