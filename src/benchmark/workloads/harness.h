// Measures one phase of a workload, on one thread or on several that start
// together, as a few timed samples of its throughput: one cell of a round
// (schedule/), which runs in a process of its own.
//
//   PhaseSettings settings;
//   settings.workload = "sha1";
//   settings.threads = 2;
//   settings.samples = 3;
//   settings.sample_seconds = 0.1;   // a phase measures 0.34 s
//   settings.processors = {0, 1};    // thread 1 on processor 0, thread 2 on 1
//   PhaseOutcome outcome = MeasurePhase(settings);
//   outcome.result->score            // 1234.5
#ifndef PACEMETER_BENCHMARK_WORKLOADS_HARNESS_H_
#define PACEMETER_BENCHMARK_WORKLOADS_HARNESS_H_

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "benchmark/document/run_document.h"

namespace pacemeter::benchmark {

enum class Phase { kSingle, kMulti };

// Shown by the progress display; called from the thread that runs the harness.
struct Progress {
  std::string_view workload;
  Phase phase = Phase::kSingle;
  double fraction = 0;  // 0..1 of the whole run
  int round = 0;        // 1, 2, ...; 0 when not told
};

// Watches every phase from the moment its threads start measuring to the
// moment the last of them stops, before any verification: the program
// takes its load readings there (monitor/). Both calls come from one of the
// phase's threads, one after the other.
class PhaseWatch {
 public:
  virtual ~PhaseWatch() = default;
  virtual void Started() = 0;
  // The phase's load, or nothing when it cannot be told.
  virtual std::optional<PhaseLoad> Ended(unsigned threads) = 0;
};

// A warm-up of this share of a sample comes first in every phase: caches,
// branch predictors and the clock settle, and its units are not counted.
inline constexpr double kWarmupShare = 0.4;

// One phase of one workload: `threads` threads that start together, warm up
// for kWarmupShare of a sample, then take `samples` timed samples of
// `sample_seconds` each (PhaseSeconds), and verify their results.
struct PhaseSettings {
  std::string workload;  // a name of AllWorkloads()
  unsigned threads = 1;
  unsigned samples = 3;
  double sample_seconds = 0.1;
  // Thread i runs on processors[i mod size] alone (first thing, before it
  // prepares its input, so its memory is its processor's); empty: wherever
  // the system puts it.
  std::vector<int> processors;
  PhaseWatch* watch = nullptr;
  // When set and it becomes true, the phase stops as soon as the running
  // units end.
  const std::atomic<bool>* stop = nullptr;
  // Called on the calling thread about every 100 ms while the phase runs,
  // with the seconds since it started.
  std::function<void(double)> waiting;
};

struct PhaseOutcome {
  // The measured phase: absent when it failed or was stopped.
  std::optional<PhaseResult> result;
  std::string failure;  // the first thread's reason, "" when all passed
  bool stopped = false;
  // Why a thread could not be pinned as asked ("" when every one was, or
  // none was asked to be); the phase then ran unpinned.
  std::string pinning;
};

// Measures one phase. Every thread runs at least one unit. A failure (a
// Verify() text or an exception, from any thread) is the outcome's
// `failure`. An unknown workload, a sample time that is not a positive
// number of seconds or a sample count outside 1 to kMaxSamples throws
// std::invalid_argument before anything runs.
//
// The throughput and score are the median of the samples, each sample's
// throughput the sum of its threads' rates; `samples` keeps them all,
// `amount` and `seconds` are the totals of the measured units.
[[nodiscard]] PhaseOutcome MeasurePhase(const PhaseSettings& settings);

// The thread counts of a scaling run: 1, 2, 4, ... below `processors`, then
// `processors`:  6 -> {1, 2, 4, 6};  4 -> {1, 2, 4};  1 -> {1}
[[nodiscard]] std::vector<unsigned> ScalingCounts(unsigned processors);

// The seconds one phase measures: its warm-up and its samples.
[[nodiscard]] double PhaseSeconds(unsigned samples, double sample_seconds);

// The processors this process may run on (its affinity mask), in order;
// empty when the system does not say.
[[nodiscard]] std::vector<int> UsableProcessors();

// The threads of the multi-threaded phase: `requested`, or for 0 one per
// processor this process may run on (at least 1).
[[nodiscard]] unsigned ResolveThreadCount(unsigned requested);

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_WORKLOADS_HARNESS_H_
