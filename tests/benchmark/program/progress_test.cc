/*
 * Tests the progress line and the display that draws it. ProgressLine turns a workload name, a
 * phase, a fraction, an optional round and optional seconds left into one line. ProgressDisplay
 * writes that line to a descriptor only when it is active, redraws it in place and erases it on
 * Clear or destruction. StyleFor picks colour and cursor control from whether the output is a
 * terminal, NO_COLOR and TERM, and the display draws in the style it is given.
 */
#include "benchmark/program/progress.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

namespace pacemeter::benchmark {

namespace {

TEST(ProgressTest, Line) {
  // Percentages are truncated, not rounded: 0.4299 shows 42%, 0.999 shows 99%, and only 1 reaches
  // 100%. -0.5 and 7 clamp to 0% and 100%, and the escape byte in a name prints as the text \x1b.
  const std::pair<Progress, std::string> cases[] = {
      {{"sha1", Phase::kSingle, 0}, "sha1, single-threaded: 0%"},
      {{"nbody", Phase::kMulti, 0.4299}, "nbody, multi-threaded: 42%"},
      {{"json", Phase::kMulti, 0.999}, "json, multi-threaded: 99%"},
      {{"json", Phase::kMulti, 1}, "json, multi-threaded: 100%"},
      {{"text", Phase::kSingle, -0.5}, "text, single-threaded: 0%"},
      {{"text", Phase::kSingle, 7}, "text, single-threaded: 100%"},
      {{"a\x1b[2J", Phase::kSingle, 0.5}, "a\\x1b[2J, single-threaded: 50%"},
      {{"sqlite", Phase::kMulti, 0.5, 7}, "sqlite, multi-threaded, round 7: 50%"},
  };
  for (const auto& [progress, expected] : cases)
    EXPECT_EQ(ProgressLine(progress), expected);

  // The time left, rounded up.
  const std::pair<double, std::string> left[] = {
      {0, "0 s"},           {9.2, "10 s"},         {59.5, "1 min"},
      {75.2, "1 min 16 s"}, {3599, "59 min 59 s"}, {7500, "2 h 5 min"},
  };
  // The time left rounds up: 9.2 becomes 10 s, 59.5 becomes 1 min, and 75.2 becomes 1 min 16 s.
  for (const auto& [seconds, expected] : left) {
    EXPECT_EQ(ProgressLine({"sha1", Phase::kMulti, 0.42}, seconds),
              "sha1, multi-threaded: 42%, " + expected + " left");
  }
}

// What was written to the far end of a descriptor pair so far.
std::string Drain(int fd) {
  std::string bytes;
  char buffer[256];
  // The read end is non-blocking, so read returns -1 once nothing is waiting and the loop ends
  // instead of hanging.
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
    bytes.append(buffer, static_cast<size_t>(n));
  return bytes;
}

TEST(ProgressTest, NothingWhenNotATerminal) {
  int pipe_fds[2];
  // A pipe is not a terminal, so the display stays inactive. Even Show and Clear must leave the
  // pipe empty.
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
  // Drain needs the master non-blocking to return once the pending output is read.
  ASSERT_EQ(fcntl(master, F_SETFL, O_NONBLOCK), 0);
  {
    ProgressDisplay display(terminal, 0, {.colour = true, .cursor_control = true});
    EXPECT_TRUE(display.active());
    display.Show({"sha1", Phase::kSingle, 0.10});
    // 0.101 truncates to the same 10%, so the identical line is not written a second time.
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

  // A dumb terminal: a carriage return and spaces, no escape sequence; a
  // budget gives the time left from the start.
  {
    // With a budget of 100 seconds, 0% shows 1 min 40 s left and 50% shows 50 s left.
    ProgressDisplay display(terminal, 100, StyleFor(true, nullptr, "dumb"));
    display.Show({"sha1", Phase::kSingle, 0});
    display.Show({"sha1", Phase::kSingle, 0.5});
    // The second line is 37 characters against the first's 42, so five spaces blank the leftover
    // tail.
    EXPECT_EQ(Drain(master),
              "\rsha1, single-threaded: 0%, 1 min 40 s left"
              "\rsha1, single-threaded: 50%, 50 s left" +
                  std::string(5, ' '));
    display.Clear();
    // Clear overwrites the 37 characters last shown with spaces, then returns to the start of the
    // line.
    EXPECT_EQ(Drain(master), "\r" + std::string(37, ' ') + "\r");
  }
  close(terminal);
  close(master);
}

TEST(ProgressTest, TerminalStyle) {
  const struct {
    bool terminal;
    const char* no_color;
    const char* term;
    TerminalStyle expected;
  } kCases[] = {
      {true, nullptr, "xterm-256color", {.colour = true, .cursor_control = true}},
      {true, "", "xterm", {.colour = true, .cursor_control = true}},  // empty: not set
      {true, "1", "xterm", {.colour = false, .cursor_control = true}},
      {true, nullptr, "dumb", {}},
      {true, nullptr, nullptr, {.colour = false, .cursor_control = true}},
      {false, nullptr, "xterm", {}},
  };
  // An empty NO_COLOR counts as unset. An unset TERM keeps cursor control but drops colour. "dumb"
  // or a non-terminal gives neither.
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.no_color ? c.no_color : "(unset)") + " " +
                 (c.term ? c.term : "(unset)"));
    EXPECT_EQ(StyleFor(c.terminal, c.no_color, c.term), c.expected);
  }
}

}  // namespace

}  // namespace pacemeter::benchmark
