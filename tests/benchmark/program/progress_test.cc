#include "benchmark/program/progress.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

namespace pacemeter::benchmark {

namespace {

TEST(ProgressTest, Line) {
  const std::pair<Progress, std::string> cases[] = {
      {{"sha1", Phase::kSingle, 0}, "sha1, single-threaded: 0%"},
      {{"nbody", Phase::kMulti, 0.4299}, "nbody, multi-threaded: 42%"},
      {{"json", Phase::kMulti, 0.999}, "json, multi-threaded: 99%"},
      {{"json", Phase::kMulti, 1}, "json, multi-threaded: 100%"},
      {{"text", Phase::kSingle, -0.5}, "text, single-threaded: 0%"},
      {{"text", Phase::kSingle, 7}, "text, single-threaded: 100%"},
      {{"a\x1b[2J", Phase::kSingle, 0.5}, "a\\x1b[2J, single-threaded: 50%"},
  };
  for (const auto& [progress, expected] : cases)
    EXPECT_EQ(ProgressLine(progress), expected);
}

// What was written to the far end of a descriptor pair so far.
std::string Drain(int fd) {
  std::string bytes;
  char buffer[256];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
    bytes.append(buffer, static_cast<size_t>(n));
  return bytes;
}

TEST(ProgressTest, NothingWhenNotATerminal) {
  int pipe_fds[2];
  ASSERT_EQ(pipe2(pipe_fds, O_NONBLOCK), 0);
  {
    ProgressDisplay display(pipe_fds[1]);
    EXPECT_FALSE(display.active());
    display.Show({"sha1", Phase::kSingle, 0.5});
    display.Clear();
  }
  close(pipe_fds[1]);
  EXPECT_EQ(Drain(pipe_fds[0]), "");
  close(pipe_fds[0]);
}

// On a pseudo-terminal: each change redraws the line in place, an unchanged
// line is not written again, and the end erases it.
TEST(ProgressTest, RedrawsInPlaceOnATerminal) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(fcntl(master, F_SETFL, O_NONBLOCK), 0);
  {
    ProgressDisplay display(terminal);
    EXPECT_TRUE(display.active());
    display.Show({"sha1", Phase::kSingle, 0.10});
    display.Show({"sha1", Phase::kSingle, 0.101});  // still 10%
    display.Show({"sha1", Phase::kMulti, 0.55});
    EXPECT_EQ(Drain(master), "\r\x1b[Ksha1, single-threaded: 10%\r\x1b[Ksha1, multi-threaded: 55%");
    display.Clear();
    EXPECT_EQ(Drain(master), "\r\x1b[K");
    display.Clear();
    display.Show({"nbody", Phase::kSingle, 0.9});
  }
  // The destructor erased what was left shown.
  EXPECT_EQ(Drain(master), "\r\x1b[Knbody, single-threaded: 90%\r\x1b[K");
  close(terminal);
  close(master);
}

}  // namespace

}  // namespace pacemeter::benchmark
