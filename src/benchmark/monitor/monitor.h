// Whether a benchmark phase was disturbed: a busy machine must not look like
// a slow processor. Around every phase (one thread, or N threads together,
// running for a known wall time) the program takes a snapshot of the live
// machine before and after, measures the difference and judges it:
//
//   LoadSnapshot before = TakeLoadSnapshot("/");
//   ... the phase runs on 2 threads ...
//   LoadSnapshot after = TakeLoadSnapshot("/");
//   LoadFigures load = MeasurePhaseLoad(before, after, 2);
//       -> own share 0.58, other share 0.41, steal 0, throttle events unknown
//   JudgeLoad(load).Sentence()
//       -> "the benchmark's threads got only 58% of their processor time;
//           other processes took 41% of the processor time"
//
// What a snapshot holds, and where it comes from under the root folder it
// is given ("/" in the program, a fixture tree in the tests; never the
// system-information root, which may be another machine's copy):
//   - the program's own processor time, all its threads, and the monotonic
//     clock (LoadClocks: clock_gettime, replaced in the tests);
//   - the aggregate "cpu" line of proc/stat, in USER_HZ ticks;
//   - the thermal throttle counters of
//     sys/devices/system/cpu/cpu*/thermal_throttle/, where published;
//   - the current, base and maximum clock of every processor in
//     sys/devices/system/cpu/cpu*/cpufreq/, where published.
// Virtual machines often publish neither of the last two: a figure that
// cannot be read, or whose counters went backwards between the snapshots, is
// unknown, never zero and never an error.
//
// The figures it measures are the disturbance layer's LoadFigures
// (disturbance/disturbance.h), which also judges them.
//
// Reading is apart from parsing: TakeLoadSnapshot fetches the files and the
// pure parsers in `internal` read their text, so the tests feed text pasted
// from real machines.
#ifndef PACEMETER_BENCHMARK_MONITOR_MONITOR_H_
#define PACEMETER_BENCHMARK_MONITOR_MONITOR_H_

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "benchmark/disturbance/disturbance.h"

namespace pacemeter::benchmark {

// ---- Snapshots ---------------------------------------------------------------

// The aggregate "cpu" line of /proc/stat: processor time of the whole machine
// since boot, in USER_HZ ticks. Old kernels write fewer columns (4 before
// iowait, 7 before steal, 8 before guest); the missing ones are 0 and
// `columns` says how many were written. guest and guest_nice are already
// counted in user and nice.
struct CpuTimes {
  uint64_t user = 0;
  uint64_t nice = 0;
  uint64_t system = 0;
  uint64_t idle = 0;
  uint64_t iowait = 0;
  uint64_t irq = 0;
  uint64_t softirq = 0;
  uint64_t steal = 0;
  uint64_t guest = 0;
  uint64_t guest_nice = 0;
  int columns = 0;  // 4 to 10

  bool operator==(const CpuTimes&) const = default;
};

// One processor's clock as cpufreq publishes it, in kHz; absent what it does
// not publish.
struct CpuFrequency {
  std::optional<double> current_khz;  // scaling_cur_freq
  std::optional<double> base_khz;     // base_frequency (intel_pstate only)
  std::optional<double> max_khz;      // cpuinfo_max_freq

  bool operator==(const CpuFrequency&) const = default;
};

// What one moment looked like. Every member read from the machine is absent
// (or empty) where the machine does not publish it.
struct LoadSnapshot {
  double wall_seconds = 0;                // the monotonic clock
  std::optional<double> own_cpu_seconds;  // this process, all threads
  std::optional<CpuTimes> cpu_stat;
  double ticks_per_second = 100;  // USER_HZ, the unit of cpu_stat
  // Throttle counters by name: "cpu3/core" for a processor's own counter,
  // "package0" for a package's (kept once per package, whichever of its
  // processors it was read from). Empty: not published.
  std::map<std::string, uint64_t> throttle_counts;
  std::vector<CpuFrequency> frequencies;  // one per processor that publishes any

  bool operator==(const LoadSnapshot&) const = default;
};

// The clocks a snapshot reads. Live() is clock_gettime's
// CLOCK_PROCESS_CPUTIME_ID, CLOCK_MONOTONIC and sysconf(_SC_CLK_TCK); tests
// give recorded readings. A clock that fails answers std::nullopt; a clock
// not given reads as absent (own processor time) or 0 (wall time).
struct LoadClocks {
  std::function<std::optional<double>()> own_cpu_seconds;
  std::function<double()> wall_seconds;
  double ticks_per_second = 100;

  [[nodiscard]] static LoadClocks Live();
};

// Reads a snapshot of the machine under `root` ("/" for the live machine).
// Never fails: what cannot be read is left absent. The clocks and
// proc/stat are read first, together, then the files of every processor
// (a fraction of a millisecond on a small machine, about 13 ms on a cold
// first call). Take the "after" snapshot as soon as the phase's threads end,
// while the processors' clock readings still describe the phase.
[[nodiscard]] LoadSnapshot TakeLoadSnapshot(const std::string& root = "/");
[[nodiscard]] LoadSnapshot TakeLoadSnapshot(const std::string& root, const LoadClocks& clocks);

// ---- Measuring a phase ---------------------------------------------------------

// The figures between two snapshots of a phase run on `threads` threads.
//
// The clock rule: the reading before the phase is of no use (idle processors
// run slowly on purpose), so only the reading after it counts. The mean
// current clock of the `threads` fastest processors (those that ran the
// phase) is compared with their rated clock: the base clock where the
// driver publishes it (a loaded processor below its guaranteed clock is held
// back by heat or power limits), else the maximum. A clock at or above the
// rated one is a drop of 0. With only the maximum known, a multi-thread phase
// on a processor whose all-core turbo clock lies below its single-core
// maximum shows that gap as a drop.
//
//   quiet 1-thread phase, 1.00 s wall, 1.00 s own, 100 busy of 200 ticks
//       -> own 1.0, other 0.0
//   1-thread phase, 1.00 s wall, 0.50 s own, 200 busy of 200 ticks
//       -> own 0.5, other 0.5 (others ran 1.5 s: 1 s on the idle processor)
//   counters that went backwards (a restarted VM, a wrapped counter)
//       -> that figure unknown
[[nodiscard]] LoadFigures MeasurePhaseLoad(const LoadSnapshot& before,
                                           const LoadSnapshot& after,
                                           unsigned threads);

namespace internal {

// The aggregate "cpu" line (the first line that starts with "cpu" and a
// blank), or std::nullopt when there is none or it does not read as 4 to 10
// decimal numbers that fit 64 bits. Columns past the tenth are ignored.
//   "cpu  309945 118 66241 64858 799 0 426 0 0 0\ncpu0 ..."
//       -> {user 309945, nice 118, ..., columns 10}
//   "cpu  1 2 3\n" -> std::nullopt      "cpu  1 2 x 4\n" -> std::nullopt
[[nodiscard]] std::optional<CpuTimes> ParseProcStat(std::string_view text);

// A sysfs file holding one unsigned decimal number and a line feed:
// "1800000\n" -> 1800000; "", "-1\n", "12ab\n", "<unknown>\n" -> std::nullopt.
[[nodiscard]] std::optional<uint64_t> ParseSysfsCount(std::string_view text);

}  // namespace internal

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_MONITOR_MONITOR_H_
