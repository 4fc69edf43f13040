// What the program's output may use on a terminal: colour for warnings and
// failures, and cursor control for the progress line. Colour needs a
// terminal, NO_COLOR unset or empty (https://no-color.org: any non-empty
// value turns it off) and a TERM that is set and not "dumb"; cursor control
// needs a terminal whose TERM is not "dumb" (a dumb terminal still takes a
// carriage return).
//
//   StyleFor(true, nullptr, "xterm-256color")  -> {colour, cursor control}
//   StyleFor(true, "1", "xterm")               -> {cursor control}
//   StyleFor(true, nullptr, "dumb")            -> {}
//   StyleFor(false, nullptr, "xterm")          -> {}
#ifndef PACEMETER_BENCHMARK_PROGRAM_TERMINAL_STYLE_H_
#define PACEMETER_BENCHMARK_PROGRAM_TERMINAL_STYLE_H_

#include <stdlib.h>
#include <unistd.h>

#include <string_view>

namespace pacemeter::benchmark {

struct TerminalStyle {
  bool colour = false;
  bool cursor_control = false;

  bool operator==(const TerminalStyle&) const = default;
};

// The style for an output that is or is not a terminal, under these values
// of NO_COLOR and TERM (null: unset).
[[nodiscard]] inline TerminalStyle StyleFor(bool is_terminal,
                                            const char* no_color,
                                            const char* term) {
  if (!is_terminal)
    return {};
  const bool dumb = term != nullptr && std::string_view(term) == "dumb";
  const bool term_known = term != nullptr && term[0] != '\0' && !dumb;
  const bool no_colour = no_color != nullptr && no_color[0] != '\0';
  return {.colour = term_known && !no_colour, .cursor_control = !dumb};
}

// The style of descriptor `fd` in this process's environment.
[[nodiscard]] inline TerminalStyle StyleOf(int fd) {
  return StyleFor(isatty(fd) == 1, getenv("NO_COLOR"), getenv("TERM"));
}

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_PROGRAM_TERMINAL_STYLE_H_
