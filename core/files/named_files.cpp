#include "core/files/named_files.h"

#include "core/words/shown_text.h"

namespace identity {

namespace {

template <typename Action>
auto Named(const std::string& name, FileUse use, Action&& action) {
  try {
    return action();
  } catch (const NamedInOutError&) {
    throw;
  } catch (const EInOutError& error) {
    throw NamedInOutError(name, error, use);
  }
}

class NamedSource : public ByteSource {
 public:
  NamedSource(std::unique_ptr<ByteSource> source, std::string name, std::atomic<std::uint64_t>* bytesRead)
      : source_(std::move(source)), name_(std::move(name)), bytesRead_(bytesRead) {}

  std::size_t Read(char* buffer, std::size_t capacity) override {
    const std::size_t got = Named(name_, FileUse::Read, [&] { return source_->Read(buffer, capacity); });
    if (bytesRead_) bytesRead_->fetch_add(got, std::memory_order_relaxed);
    return got;
  }
  bool Reopenable() const override { return source_->Reopenable(); }

 private:
  std::unique_ptr<ByteSource> source_;
  std::string name_;
  std::atomic<std::uint64_t>* bytesRead_;
};

class NamedSink : public ByteSink {
 public:
  NamedSink(std::unique_ptr<ByteSink> sink, std::string name) : sink_(std::move(sink)), name_(std::move(name)) {}

  void Write(const char* bytes, std::size_t count) override {
    Named(name_, FileUse::Write, [&] { sink_->Write(bytes, count); });
  }
  void Commit() override {
    Named(name_, FileUse::Write, [&] { sink_->Commit(); });
  }
  bool IsCharacterDevice() const override { return sink_->IsCharacterDevice(); }

 private:
  std::unique_ptr<ByteSink> sink_;
  std::string name_;
};

}  // namespace

std::string InputDisplayName(const std::string& name) {
  return name == "-" ? "standard input" : ShownText(name, kMostNameBytes);
}

std::string OutputDisplayName(const std::string& name) {
  return name == "-" ? "standard output" : ShownText(name, kMostNameBytes);
}

std::unique_ptr<ByteSource> NamedFiles::OpenForReading(const std::string& name) const {
  auto source = Named(name, FileUse::Read, [&] { return files_.OpenForReading(name); });
  return std::make_unique<NamedSource>(std::move(source), name, bytesRead_);
}

std::unique_ptr<ByteSink> NamedFiles::CreateReplacing(const std::string& name) const {
  auto sink = Named(name, FileUse::Write, [&] { return files_.CreateReplacing(name); });
  return std::make_unique<NamedSink>(std::move(sink), name);
}

std::optional<std::vector<std::string>> NamedFiles::FolderEntries(const std::string& name) const {
  return Named(name, FileUse::Read, [&] { return files_.FolderEntries(name); });
}

}  // namespace identity
