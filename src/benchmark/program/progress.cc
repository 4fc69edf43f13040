/*
 * Formats the run's progress text and redraws it in place on one descriptor. ProgressLine builds
 * the text from a Progress and an optional time-left estimate. ProgressDisplay::Show works out
 * that estimate, skips text already on screen, and overwrites the previous line. shown_ holds the
 * text on screen, so the next Show and Clear know what to cover; the destructor calls Clear.
 */
#include "benchmark/program/progress.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include <fmt/format.h>

#include "benchmark/document/terminal_text.h"

namespace pacemeter::benchmark {

namespace {

// Carriage return, then "erase to the end of the line".
constexpr char kEraseLine[] = "\r\x1b[K";

// The run's own pace tells the time left better than the budget once this
// share of it is done and it has run this many seconds.
constexpr double kPaceKnownAt = 0.05;
constexpr double kPaceKnownAfter = 1;

std::string Duration(double seconds) {
  // Negative input counts as 0; rounding up turns 75.2 into 76, giving "1 min 16 s", while 3725
  // gives "1 h 2 min" and drops the seconds.
  const auto whole = static_cast<long long>(std::ceil(std::max(seconds, 0.0)));
  if (whole < 60)
    return fmt::format("{} s", whole);
  if (whole < 3600 && whole % 60 == 0)
    return fmt::format("{} min", whole / 60);
  if (whole < 3600)
    return fmt::format("{} min {} s", whole / 60, whole % 60);
  return fmt::format("{} h {} min", whole / 3600, whole % 3600 / 60);
}

}  // namespace

std::string ProgressLine(const Progress& progress, std::optional<double> seconds_left) {
  const double fraction = std::clamp(progress.fraction, 0.0, 1.0);
  std::string line =
      fmt::format("{}, {}{}: {}%", TerminalText(progress.workload),
                  progress.phase == Phase::kSingle ? "single-threaded" : "multi-threaded",
                  progress.round > 0 ? fmt::format(", round {}", progress.round) : "",
                  static_cast<int>(std::floor(fraction * 100)));
  // An infinite or NaN estimate is left off rather than printed.
  if (seconds_left && std::isfinite(*seconds_left))
    line += fmt::format(", {} left", Duration(*seconds_left));
  return line;
}

ProgressDisplay::ProgressDisplay(int fd, double budget_seconds)
    : ProgressDisplay(fd, budget_seconds, StyleOf(fd)) {}

ProgressDisplay::ProgressDisplay(int fd, double budget_seconds, const TerminalStyle& style)
    : fd_(fd),
      active_(isatty(fd) == 1),
      cursor_control_(style.cursor_control),
      budget_seconds_(budget_seconds),
      start_(std::chrono::steady_clock::now()) {}

ProgressDisplay::~ProgressDisplay() {
  Clear();
}

void ProgressDisplay::Show(const Progress& progress) {
  if (!active_)
    return;
  const double fraction = std::clamp(progress.fraction, 0.0, 1.0);
  const double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  std::optional<double> left;
  // Once the pace is known, 10 s elapsed at 25% gives 10 / 0.25 * 0.75 = 30 s left. Before that, a
  // 19 s budget at 42% gives about 11 s. With no budget, no time is shown.
  if (fraction >= kPaceKnownAt && elapsed >= kPaceKnownAfter)
    left = elapsed / fraction * (1 - fraction);
  else if (budget_seconds_ > 0)
    left = budget_seconds_ * (1 - fraction);
  std::string line = ProgressLine(progress, left);
  // The percent moves in whole steps, so most calls change nothing and write nothing.
  if (line == shown_)
    return;
  if (cursor_control_) {
    Write(kEraseLine + line);
  } else {
    // Spaces cover what is left of a longer line before.
    const size_t cover = shown_.size() > line.size() ? shown_.size() - line.size() : 0;
    Write("\r" + line + std::string(cover, ' '));
  }
  shown_ = std::move(line);
}

void ProgressDisplay::Clear() {
  if (!active_ || shown_.empty())
    return;
  if (cursor_control_)
    Write(kEraseLine);
  else
    Write("\r" + std::string(shown_.size(), ' ') + "\r");
  shown_.clear();
}

void ProgressDisplay::Write(const std::string& bytes) {
  // A display that cannot be written is not worth failing the run for.
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t written = ::write(fd_, bytes.data() + done, bytes.size() - done);
    // A write interrupted by a signal is retried; any other error or a zero-byte write drops the
    // rest.
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return;
    done += static_cast<size_t>(written);
  }
}

}  // namespace pacemeter::benchmark
