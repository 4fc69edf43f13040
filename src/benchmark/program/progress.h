// A one-line progress display for the run, on standard error, only when
// that is a terminal: the workload, the phase and the share of the whole
// run done, redrawn in place and cleared at the end, so neither a pipe nor
// a log file ever sees it.
//
//   ProgressDisplay display(STDERR_FILENO);
//   settings.progress = [&](const Progress& p) { display.Show(p); };
//   ... RunWorkloads(settings) ...
//   display.Clear();
//
//   ProgressLine({"sha1", Phase::kMulti, 0.42}) -> "sha1, multi-threaded: 42%"
#ifndef PACEMETER_BENCHMARK_PROGRAM_PROGRESS_H_
#define PACEMETER_BENCHMARK_PROGRAM_PROGRESS_H_

#include <string>

#include "benchmark/workloads/harness.h"

namespace pacemeter::benchmark {

// The line's text; the fraction is clamped to 0..1 and rounded down to a
// whole percent, so 100% shows only at the very end.
[[nodiscard]] std::string ProgressLine(const Progress& progress);

class ProgressDisplay {
 public:
  // Draws on `fd` when it is a terminal (isatty); otherwise does nothing.
  explicit ProgressDisplay(int fd);
  // Clears the line.
  ~ProgressDisplay();
  ProgressDisplay(const ProgressDisplay&) = delete;
  ProgressDisplay& operator=(const ProgressDisplay&) = delete;

  [[nodiscard]] bool active() const { return active_; }

  // Redraws the line when its text changed.
  void Show(const Progress& progress);
  // Erases the line, leaving the cursor at its start; nothing when nothing
  // is shown.
  void Clear();

 private:
  void Write(const std::string& bytes);

  int fd_;
  bool active_;
  std::string shown_;
};

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_PROGRAM_PROGRESS_H_
