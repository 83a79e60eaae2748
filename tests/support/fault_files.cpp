#include "tests/support/fault_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "core/files/in_out_error.h"
#include "core/files/posix/posix_io_codes.h"

namespace identity::test {

namespace {

class FailingSource : public ByteSource {
 public:
  FailingSource(std::unique_ptr<ByteSource> source, std::size_t goodBytes)
      : source_(std::move(source)), left_(goodBytes) {}

  std::size_t Read(char* buffer, std::size_t capacity) override {
    if (left_ == 0) throw EInOutError(IoCodeFromErrno(EIO, ""));
    const std::size_t got = source_->Read(buffer, std::min(capacity, left_));
    left_ -= got;
    return got;
  }

 private:
  std::unique_ptr<ByteSource> source_;
  std::size_t left_;
};

class MeddlingSink : public ByteSink {
 public:
  MeddlingSink(std::unique_ptr<ByteSink> sink, const std::function<void()>& meddle)
      : sink_(std::move(sink)), meddle_(meddle) {}

  void Write(const char* bytes, std::size_t count) override { sink_->Write(bytes, count); }
  void Commit() override {
    meddle_();
    sink_->Commit();
  }
  bool IsCharacterDevice() const override { return sink_->IsCharacterDevice(); }

 private:
  std::unique_ptr<ByteSink> sink_;
  const std::function<void()>& meddle_;
};

}  // namespace

std::unique_ptr<ByteSource> FailingReads::OpenForReading(const std::string& name) const {
  auto source = files_.OpenForReading(name);
  if (name != name_) return source;
  return std::make_unique<FailingSource>(std::move(source), goodBytes_);
}

std::unique_ptr<ByteSink> MeddlingWrites::CreateReplacing(const std::string& name) const {
  if (when_ == When::BeforeCreate) {
    meddle_();
    return files_.CreateReplacing(name);
  }
  return std::make_unique<MeddlingSink>(files_.CreateReplacing(name), meddle_);
}

void DescriptorsRunOut::TakeDescriptors(int spare) {
  std::vector<int> taken;
  for (int fd; (fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) taken.push_back(fd);
  for (int i = 0; i < spare && !taken.empty(); ++i) {
    close(taken.back());
    taken.pop_back();
  }
}

}  // namespace identity::test
