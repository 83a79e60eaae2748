#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "progress_clock.h"
#include "progress_counters.h"

namespace identity {

struct ProgressSettings {
  bool enabled = false;                   // standard error is a terminal
  std::chrono::milliseconds delay{1000};  // work that ends sooner shows nothing
  std::chrono::milliseconds interval{200};
  ProgressClock* clock = nullptr;  // the machine's when unset
};

// "1.2 GB of 4.0 GB read (30%), 12345678 records": the text of the progress line.
std::string ProgressText(const ProgressCounters& counters);

// The size of a regular file, for the total of the progress line; empty for anything else.
std::optional<std::uint64_t> RegularFileSize(const std::string& name);

// While it exists, and when enabled, keeps one self-updating line on standard error that tells how
// far the reading has come, from `delay` on. Destroying it stops the updates and clears the line.
// When no thread can be started for it, there is no line. Its thread writes standard error alone:
// while the line is shown, standard error is untied from the stream it is tied to (standard
// output, for the process's own), which the line's writes would flush while another thread
// writes it.
class ProgressLine {
 public:
  ProgressLine(std::ostream& err, const ProgressSettings& settings, const ProgressCounters& counters);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

 private:
  void Run();

  std::ostream& err_;
  std::ostream* const tiedTo_;  // tied again once the line is gone
  const ProgressSettings settings_;
  ProgressClock& clock_;
  const ProgressCounters& counters_;
  std::mutex mutex_;
  std::condition_variable stop_;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace identity
