// A one-line progress display for the run, on standard error, only when
// that is a terminal: the workload, the phase, the share of the whole run
// done and the time left, redrawn in place and cleared at the end, so
// neither a pipe nor a log file ever sees it. On a dumb terminal (TERM=dumb)
// the line is redrawn with a carriage return and spaces alone, no escape
// sequence.
//
//   ProgressDisplay display(STDERR_FILENO, /*budget_seconds=*/19);
//   hooks.progress = [&](const Progress& p) { display.Show(p); };
//   ... RunRounds(plan, workers, hooks) ...
//   display.Clear();
//
//   ProgressLine({"sha1", Phase::kMulti, 0.42}) -> "sha1, multi-threaded: 42%"
//   ProgressLine({"sha1", Phase::kMulti, 0.42}, 75.2)
//       -> "sha1, multi-threaded: 42%, 1 min 16 s left"
//   ProgressLine({"sha1", Phase::kMulti, 0.42, 3})
//       -> "sha1, multi-threaded, round 3: 42%"
#ifndef PACEMETER_BENCHMARK_PROGRAM_PROGRESS_H_
#define PACEMETER_BENCHMARK_PROGRAM_PROGRESS_H_

#include <chrono>
#include <optional>
#include <string>

#include "benchmark/program/terminal_style.h"
#include "benchmark/workloads/harness.h"

namespace pacemeter::benchmark {

// The line's text; the fraction is clamped to 0..1 and rounded down to a
// whole percent, so 100% shows only at the very end.
// With `seconds_left`, the time left follows, rounded up: "9 s", "1 min",
// "1 min 16 s", "2 h 5 min".
[[nodiscard]] std::string ProgressLine(const Progress& progress,
                                       std::optional<double> seconds_left = std::nullopt);

class ProgressDisplay {
 public:
  // Draws on `fd` when it is a terminal (isatty); otherwise does nothing.
  // `budget_seconds` is what the run is planned to take (0: unknown): the
  // time left is the budget's rest until the run's own pace tells better.
  explicit ProgressDisplay(int fd, double budget_seconds = 0);
  // As above, with the terminal's style given rather than read from the
  // environment.
  ProgressDisplay(int fd, double budget_seconds, const TerminalStyle& style);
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
  bool cursor_control_;
  double budget_seconds_;
  std::chrono::steady_clock::time_point start_;
  std::string shown_;
};

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_PROGRAM_PROGRESS_H_
