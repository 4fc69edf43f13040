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
// Each figure of a phase, and what disturbs it (DisturbanceThresholds):
//   own share    own processor time / (wall time x threads): the share of
//                the time the phase's threads wanted that they got, at most
//                1 (the program's other threads can add a little more).
//   other share  (processor time all processes used - own) / all processor
//                time of the machine, clamped to [0, 1]: the share of the
//                whole machine that other processes and the kernel's
//                interrupt work took. Machine-wide: on a 1-thread phase of a
//                2-processor machine, one other busy process is 0.5.
//   steal share  steal / all processor time: what the hypervisor gave to
//                other guests.
//   throttle     thermal throttle events counted during the phase.
//   clock drop   how far the clock of the processors that ran the phase lay
//                below their rated clock as the phase ended (see
//                MeasurePhaseLoad).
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

#include "benchmark/document/run_document.h"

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

// The figures of one phase, each absent when unknown. Shares are fractions
// in [0, 1]; clock_drop too (0.18 = 18% below the rated clock). own_share is
// the processor time the phase's threads got of wall time x threads;
// other_share what other processes took of the processor time those threads
// could use (one processor each, at most the machine), counting only what
// did not fit on the processors the phase left idle: a 1-thread phase on 2
// processors beside one busy process lost nothing, beside two it lost half.
struct LoadFigures {
  unsigned threads = 0;
  double wall_seconds = 0;
  std::optional<double> own_share;
  std::optional<double> other_share;
  std::optional<double> steal_share;
  std::optional<uint64_t> throttle_events;
  std::optional<double> clock_drop;
  // What clock_drop is measured against: true for the base (guaranteed)
  // clock, false for the maximum.
  bool clock_drop_from_base = false;

  bool operator==(const LoadFigures&) const = default;
};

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

// ---- Judging -----------------------------------------------------------------

// Set against measurements (bench/detection.sh, bench/monitor_calibration).
// A phase alone on its processors should get nearly all of its processor
// time, less what the clock tick's granularity (1/USER_HZ per processor) and
// the program's other threads blur, so 10% missing is clearly someone else's
// doing; ordinary background work of a desktop stays well below 10% of the
// machine; steal above 5% means the host gives this guest's processors to
// others; a throttle event is never normal; a loaded processor runs at or
// above its rated clock, so 10% below it is more than measurement noise. On
// the 2-processor build machine, every phase of 10 quiet default runs had
// an own share of at least 0.942, others at most 0.055 and steal at most
// 0.009 (none flagged); beside one busy loop a processor, own shares fell to
// 0.459 and others rose to 0.537 (all 10 runs flagged). The two processor
// shares fit together: own share + other share is about 1 on a busy machine
// (on a 2-processor machine beside builds: 1 thread own 0.49, others 0.76 of
// the machine, so 0.52 of the thread's processor; 2 threads own 0.24, other
// 0.76).
inline constexpr double kMinOwnShare = 0.90;       // disturbed below
inline constexpr double kMaxOtherShare = 0.10;     // disturbed above
inline constexpr double kMaxStealShare = 0.05;     // disturbed above
inline constexpr uint64_t kMaxThrottleEvents = 0;  // disturbed above
inline constexpr double kMaxClockDrop = 0.10;      // disturbed above

struct DisturbanceThresholds {
  double min_own_share = kMinOwnShare;
  double max_other_share = kMaxOtherShare;
  double max_steal_share = kMaxStealShare;
  uint64_t max_throttle_events = kMaxThrottleEvents;
  double max_clock_drop = kMaxClockDrop;
};

enum class DisturbanceCause { kOwnShare, kOtherProcesses, kSteal, kThrottling, kClockDrop };

struct DisturbanceFinding {
  DisturbanceCause cause;
  std::string text;  // "other processes took 41% of the processor time"

  bool operator==(const DisturbanceFinding&) const = default;
};

struct Disturbance {
  std::vector<DisturbanceFinding> findings;  // in DisturbanceCause order
  // The figures that were unknown, in plain words: "the own share", "the
  // other processes' share", "steal", "throttling", "the clock".
  std::vector<std::string> unknown;

  [[nodiscard]] bool disturbed() const { return !findings.empty(); }
  // The findings joined with "; ", or "" when there are none.
  [[nodiscard]] std::string Sentence() const;
};

// The findings of a phase: each figure beyond its threshold (exactly at the
// threshold is not disturbed), in words with its size:
//   own share 0.62      -> "the benchmark's threads got only 62% of their
//                           processor time"
//   other share 0.41    -> "other processes took 41% of the processor time"
//   steal share 0.12    -> "the hypervisor took 12% (steal)"
//   throttle events 3   -> "the processor throttled (3 events)"
//   clock drop 0.18     -> "the clock ran 18% below its maximum" (or "below
//                           its base clock")
[[nodiscard]] Disturbance JudgeLoad(const LoadFigures& load,
                                    const DisturbanceThresholds& thresholds = {});

// The run as one phase at its worst: the lowest own share, the highest other
// and steal shares and clock drop of any phase, the throttle events of all
// phases together; each figure known when any phase knows it. threads and
// wall_seconds are the largest and the sum. JudgeLoad of it judges the run.
[[nodiscard]] LoadFigures WorstLoadFigures(std::span<const LoadFigures> phases);

// ---- The run document's records ------------------------------------------------

// A phase's figures and their judgement as the run document keeps them.
[[nodiscard]] PhaseLoad LoadRecord(const LoadFigures& figures, const Disturbance& judged);

// The figures a record keeps, to judge again (a record does not keep the
// thread count, the wall time or what the clock drop was measured from).
[[nodiscard]] LoadFigures FiguresOf(const PhaseLoad& record);

// What disturbed a run, phase kind by phase kind: how many of the watched
// single- (or multi-) threaded phases were disturbed, and what the worst of
// them shows (WorstLoadFigures of the disturbed ones, judged).
//
// Drift is a disturbance of its own kind: a phase whose rounds rise or fall
// with time (a rank correlation with the round number) by more than its
// score's interval. The machine's speed changed while it ran, which nothing
// the monitor reads need show. The trends of all a run's phases are tested
// together (Hochberg's step-up method at kDriftSignificance): a run of 28
// phases on a steady machine is then called drifted by chance about 1% of
// the time, where 28 tests at 1% each would call about one run in four.
inline constexpr double kDriftSignificance = 0.01;

struct RunDisturbance {
  struct Part {
    int disturbed = 0;
    int watched = 0;
    Disturbance worst = {};
    // The phases that drifted, by workload, and the largest change (-0.08:
    // fell by 8 %).
    std::vector<std::string> drifted = {};
    double drift = 0;
  };
  Part single;
  Part multi;

  [[nodiscard]] bool disturbed() const {
    return single.disturbed > 0 || multi.disturbed > 0 || !single.drifted.empty() ||
           !multi.drifted.empty();
  }
  // One line for the run, "" when nothing disturbed it:
  //   "6 of 6 multi-threaded phases: other processes took 41% of the processor time"
  //   "single-threaded scores fell 8% from the first round to the last (json):
  //    the machine's speed changed during the run"
  [[nodiscard]] std::string Summary() const;
};

// The phases of a run that drifted, in the run's order (a one-thread
// multi-threaded phase, which is the single-threaded one again, is not
// tested twice): Hochberg's step-up over the p-values of every phase that
// has a trend, at kDriftSignificance, and of those the ones whose change is
// larger than their score's interval. A run of one phase is that phase's
// own test.
[[nodiscard]] std::vector<const PhaseResult*> DriftedPhases(const RunResult& results);

// A drift in words: its direction and size, the workloads when named.
//   DriftWords(-0.08, false, "json") -> "single-threaded scores fell 8% from
//       the first round to the last (json): the machine's speed changed
//       during the run"
[[nodiscard]] std::string DriftWords(double change, bool multi, std::string_view names = {});

// The drift of one phase kind in words, "" when none drifted.
[[nodiscard]] std::string DriftSentence(const RunDisturbance::Part& part, bool multi);

[[nodiscard]] RunDisturbance JudgeRun(const RunResult& results);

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
