#include "progress_line.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <new>
#include <system_error>

namespace identity {

namespace {

constexpr const char* kClearLine = "\r\x1b[K";

std::string ByteSize(std::uint64_t bytes) {
  constexpr std::array<const char*, 5> kUnits{"B", "kB", "MB", "GB", "TB"};
  double value = static_cast<double>(bytes);
  std::size_t unit = 0;
  while (value >= 1000 && unit + 1 < kUnits.size()) {
    value /= 1000;
    ++unit;
  }
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), unit == 0 ? "%.0f %s" : "%.1f %s", value, kUnits[unit]);
  return text.data();
}

}  // namespace

std::string ProgressText(const ProgressCounters& counters) {
  const std::uint64_t read = counters.bytesRead.load(std::memory_order_relaxed);
  std::string text = ByteSize(read);
  const std::uint64_t total = counters.totalBytes.load(std::memory_order_relaxed);
  if (counters.totalKnown.load(std::memory_order_relaxed) && total > 0) {
    text += " of " + ByteSize(total) + " read (" + std::to_string(read * 100 / total) + "%)";
  } else {
    text += " read";
  }
  return text + ", " + std::to_string(counters.records.load(std::memory_order_relaxed)) + " records";
}

std::optional<std::uint64_t> RegularFileSize(const std::string& name) {
  std::error_code error;
  if (name == "-" || !std::filesystem::is_regular_file(name, error)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(name, error);
  if (error) return std::nullopt;
  return size;
}

ProgressLine::ProgressLine(std::ostream& err, const ProgressSettings& settings, const ProgressCounters& counters)
    : err_(err), settings_(settings), counters_(counters) {
  if (!settings_.enabled) return;
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    // No thread to be had: the work goes on without the line.
  } catch (const std::bad_alloc&) {
  }
}

ProgressLine::~ProgressLine() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stop_.notify_all();
  thread_.join();
}

void ProgressLine::Run() {
  std::unique_lock lock(mutex_);
  if (stop_.wait_for(lock, settings_.delay, [this] { return stopping_; })) return;
  do {
    err_ << kClearLine << "identity-cli: " << ProgressText(counters_) << std::flush;
  } while (!stop_.wait_for(lock, settings_.interval, [this] { return stopping_; }));
  err_ << kClearLine << std::flush;
}

}  // namespace identity
