/*
 * Shows how far the reading has come through a thread that wakes at intervals, loads the counters
 * and rewrites one terminal line. The constructor starts the thread; the destructor sets the
 * stopping flag, wakes the thread and joins it. The mutex guards that flag, while the counts are
 * atomic. The error stream is untied before the thread starts and tied again after it has ended,
 * so the tie does not change while the thread writes.
 */
#include "cli/progress/progress_line.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <new>
#include <system_error>

namespace identity {

namespace {

// Returns to the start of the line and erases to its end, so a shorter text leaves nothing of a
// longer one behind.
constexpr const char* kClearLine = "\r\x1b[K";

std::string ByteSize(std::uint64_t bytes) {
  constexpr std::array<const char*, 5> kUnits{"B", "kB", "MB", "GB", "TB"};
  double value = static_cast<double>(bytes);
  std::size_t unit = 0;
  // Units step by 1000, not 1024: 1234567 bytes are divided twice and read "1.2 MB". Sizes beyond
  // the last unit stay in TB.
  while (value >= 1000 && unit + 1 < kUnits.size()) {
    value /= 1000;
    ++unit;
  }
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), unit == 0 ? "%.0f %s" : "%.1f %s", value, kUnits[unit]);
  return text.data();
}

}  // namespace

std::string ProgressText(const ProgressCounters& counters, std::optional<std::uint64_t> moleculesPerSecond) {
  const std::uint64_t read = counters.bytesRead.load(std::memory_order_relaxed);
  std::string text = ByteSize(read);
  const std::uint64_t total = counters.totalBytes.load(std::memory_order_relaxed);
  // The test for a total above zero also guards the division. The percentage rounds down, so 1999
  // of 2000 bytes show as 99%.
  if (counters.totalKnown.load(std::memory_order_relaxed) && total > 0) {
    text += " of " + ByteSize(total) + " read (" + std::to_string(read * 100 / total) + "%)";
  } else {
    text += " read";
  }
  text += ", " + std::to_string(counters.records.load(std::memory_order_relaxed)) + " records";
  const std::uint64_t molecules = counters.molecules.load(std::memory_order_relaxed);
  if (molecules == 0) return text;
  text += ", " + std::to_string(molecules) + " molecules " + counters.moleculeWork;
  if (moleculesPerSecond) text += " (" + std::to_string(*moleculesPerSecond) + "/s)";
  return text;
}

std::optional<std::uint64_t> RegularFileSize(const std::string& name) {
  std::error_code error;
  // The error_code overloads do not throw on file errors, so a file that vanishes between the two
  // calls just has no size.
  if (name == "-" || !std::filesystem::is_regular_file(name, error)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(name, error);
  if (error) return std::nullopt;
  return size;
}

ProgressLine::ProgressLine(std::ostream& err, const ProgressSettings& settings, const ProgressCounters& counters)
    : err_(err),
      tiedTo_(err.tie()),
      settings_(settings),
      clock_(settings.clock != nullptr ? *settings.clock : MachineClock()),
      counters_(counters) {
  if (!settings_.enabled) return;
  err_.tie(nullptr);
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    // No thread to be had: the work goes on without the line.
  } catch (const std::bad_alloc&) {
  }
  // Without a thread the destructor returns early, so the tie has to be restored here.
  if (!thread_.joinable()) err_.tie(tiedTo_);
}

ProgressLine::~ProgressLine() {
  if (!thread_.joinable()) return;
  {
    // Setting the flag under the mutex keeps the thread from finding it false and then missing the
    // notification before it sleeps.
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stop_.notify_all();
  thread_.join();
  err_.tie(tiedTo_);
}

void ProgressLine::Run() {
  std::unique_lock lock(mutex_);
  const auto stopped = [this] { return stopping_; };
  // Work that ends within the delay leaves here with nothing written, so there is no line to
  // clear.
  if (clock_.WaitFor(lock, stop_, settings_.delay, stopped)) return;
  MoleculeRate rate;
  // Time is summed from the waits asked for, not read from a clock, so the rate leaves out the
  // time spent writing.
  std::chrono::milliseconds elapsed = settings_.delay;
  do {
    const std::uint64_t molecules = counters_.molecules.load(std::memory_order_relaxed);
    err_ << kClearLine << "identity-cli: " << ProgressText(counters_, rate.At(elapsed, molecules)) << std::flush;
    elapsed += settings_.interval;
  } while (!clock_.WaitFor(lock, stop_, settings_.interval, stopped));
  err_ << kClearLine << std::flush;
}

std::optional<std::uint64_t> ProgressLine::MoleculeRate::At(std::chrono::milliseconds elapsed,
                                                            std::uint64_t molecules) {
  if (molecules == 0) return std::nullopt;
  // The first count above zero is only the baseline. With 500 molecules at 1000 ms and 2700 at
  // 1200 ms, 2200 * 1000 / 200 gives 11000 per second.
  if (!firstSeen_) {
    firstSeen_ = {elapsed, molecules};
    return std::nullopt;
  }
  const auto [since, first] = *firstSeen_;
  // With an interval of zero no time would pass between calls, and the division below would be by
  // zero.
  if (elapsed <= since) return std::nullopt;
  return (molecules - first) * 1000 / static_cast<std::uint64_t>((elapsed - since).count());
}

}  // namespace identity
