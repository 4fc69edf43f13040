// The "regex" workload: PCRE2 regular expressions counted over generated log
// text (sign-ins, web requests, application records, mail deliveries, kernel
// messages). Five patterns, compiled by PCRE2's JIT where this processor and
// library have it and interpreted otherwise: IPv4 addresses, dates,
// key=value pairs, mail addresses and error words. One unit counts every
// pattern's matches in the next 512 KiB piece of the text; amount: the
// piece's size in MiB (just under 0.5). Working set: about 2.5 MiB per
// thread (2 MiB of text, the compiled patterns and their match data).
//
// The counts are found once, when the workload is created; every unit
// compares its counts with them, so a matcher that goes wrong on one pass
// fails Verify():
//   "pattern date matched 4351 times in piece 1, expected 4352"
#ifndef PACEMETER_BENCHMARK_WORKLOADS_REGEX_WORKLOAD_H_
#define PACEMETER_BENCHMARK_WORKLOADS_REGEX_WORKLOAD_H_

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "benchmark/workloads/workload.h"

namespace pacemeter::benchmark {

[[nodiscard]] WorkloadDefinition RegexWorkloadDefinition();

namespace internal {

inline constexpr size_t kRegexPieceSize = size_t{512} << 10;
inline constexpr int kRegexPieces = 4;

struct RegexPattern {
  std::string_view name;
  std::string_view expression;  // PCRE2 syntax, ASCII classes
};
inline constexpr RegexPattern kRegexPatterns[] = {
    {"ipv4", R"(\b(?:(?:25[0-5]|2[0-4]\d|1?\d?\d)\.){3}(?:25[0-5]|2[0-4]\d|1?\d?\d)\b)"},
    {"date", R"(\d{4}-\d{2}-\d{2})"},
    // Both start only where a run of their first characters starts: the
    // same matches, without trying again at every character of a long run.
    {"key=value", R"(\b\w+=\S+)"},
    {"mail", R"((?<![\w.+-])[\w.+-]+@[\w-]+(?:\.[\w-]+)+)"},
    {"error", R"((?i)\b(?:error|fail(?:ed|ure)?|denied|timeout)\b)"},
};
inline constexpr size_t kRegexPatternCount = std::size(kRegexPatterns);

// Generated log lines, whole lines of at most `size` bytes in all:
//   "2026-03-14 06:12:09 host-17 sshd[4411]: Accepted password for alice
//    from 10.0.3.7 port 50212\n"
// The same seed and size give the same text.
[[nodiscard]] std::string RegexLogText(uint64_t seed, size_t size);

// kRegexPatterns compiled once, each with its own match data.
class RegexMatcher {
 public:
  // With `jit`, the patterns are also JIT-compiled when PCRE2 can on this
  // processor; without, matching always interprets. Throws
  // std::runtime_error when a pattern does not compile.
  explicit RegexMatcher(bool jit);
  ~RegexMatcher();
  RegexMatcher(const RegexMatcher&) = delete;
  RegexMatcher& operator=(const RegexMatcher&) = delete;

  // The non-overlapping matches of pattern `index` in `text`, searched left
  // to right as a global search does; -1 when matching fails with an error.
  //   Count(1 /* date */, "2026-01-02 and 2026-01-03") -> 2
  [[nodiscard]] int64_t Count(size_t index, std::string_view text);
  // Whether every pattern runs JIT-compiled code.
  [[nodiscard]] bool jit() const { return jit_; }

 private:
  struct Compiled;
  std::unique_ptr<Compiled[]> compiled_;
  bool jit_ = false;
};

}  // namespace internal

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_WORKLOADS_REGEX_WORKLOAD_H_
