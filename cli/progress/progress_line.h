#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>

#include "cli/progress/progress_clock.h"
#include "cli/progress/progress_counters.h"

namespace identity {

struct ProgressSettings {
  bool enabled = false;                   // standard error is a terminal
  std::chrono::milliseconds delay{1000};  // work that ends sooner shows nothing
  std::chrono::milliseconds interval{200};
  ProgressClock* clock = nullptr;  // the machine's when unset
};

// "1.2 GB of 4.0 GB read (30%), 12345678 records": the text of the progress line; once molecules
// are canonicalised, then ", 45000 molecules canonicalised", with the rate when it is known
// (" (11000/s)").
std::string ProgressText(const ProgressCounters& counters, std::optional<std::uint64_t> moleculesPerSecond = {});

// The size of a regular file, for the total of the progress line; empty for anything else.
std::optional<std::uint64_t> RegularFileSize(const std::string& name);

// While it exists, and when enabled, keeps one self-updating line on standard error that tells how
// far the reading has come, from `delay` on; the rate of molecules is the count since the first
// line that showed any, over the time the line has waited since. Destroying it stops the updates and clears the line.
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
  // Molecules per second since they were first seen, by the time the line has waited.
  class MoleculeRate {
   public:
    std::optional<std::uint64_t> At(std::chrono::milliseconds elapsed, std::uint64_t molecules);

   private:
    std::optional<std::pair<std::chrono::milliseconds, std::uint64_t>> firstSeen_;
  };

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
