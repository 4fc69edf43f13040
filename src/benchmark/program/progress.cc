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

}  // namespace

std::string ProgressLine(const Progress& progress) {
  const double fraction = std::clamp(progress.fraction, 0.0, 1.0);
  return fmt::format("{}, {}: {}%", TerminalText(progress.workload),
                     progress.phase == Phase::kSingle ? "single-threaded" : "multi-threaded",
                     static_cast<int>(std::floor(fraction * 100)));
}

ProgressDisplay::ProgressDisplay(int fd) : fd_(fd), active_(isatty(fd) == 1) {}

ProgressDisplay::~ProgressDisplay() {
  Clear();
}

void ProgressDisplay::Show(const Progress& progress) {
  if (!active_)
    return;
  std::string line = ProgressLine(progress);
  if (line == shown_)
    return;
  Write(kEraseLine + line);
  shown_ = std::move(line);
}

void ProgressDisplay::Clear() {
  if (!active_ || shown_.empty())
    return;
  Write(kEraseLine);
  shown_.clear();
}

void ProgressDisplay::Write(const std::string& bytes) {
  // A display that cannot be written is not worth failing the run for.
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t written = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return;
    done += static_cast<size_t>(written);
  }
}

}  // namespace pacemeter::benchmark
