// Whether a benchmark phase, or a run, was disturbed, judged from figures
// already measured: a busy machine must not look like a slow processor. The
// live readings are the monitor's (monitor/monitor.h); this layer holds only
// the pure judgement, its thresholds and its words, so that whatever reads
// run documents (the store, the reports) judges them without reading the
// machine it runs on.
//
//   LoadFigures load = {.threads = 2, .own_share = 0.58, .other_share = 0.41};
//   JudgeLoad(load).Sentence()
//       -> "the benchmark's threads got only 58% of their processor time;
//           other processes took 41% of the processor time"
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
//                MeasurePhaseLoad in monitor/monitor.h).
//
#ifndef PACEMETER_BENCHMARK_DISTURBANCE_DISTURBANCE_H_
#define PACEMETER_BENCHMARK_DISTURBANCE_DISTURBANCE_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "benchmark/document/run_document.h"

namespace pacemeter::benchmark {

// ---- A phase's figures ----------------------------------------------------------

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

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_DISTURBANCE_DISTURBANCE_H_
