// Runs workloads for a time budget, single-threaded and then on several
// threads that start together, and turns throughput into scores: the
// results section of the run document (document/run_document.h).
//
//   RunSettings settings;
//   settings.workloads = {"sha1", "nbody"};   // empty: all of them
//   settings.threads = 2;
//   settings.samples = 6;
//   settings.sample_seconds = 0.25;          // a phase takes 1.6 s
//   RunResult result = RunWorkloads(settings);
//   result.workloads[0].single->score          // 1234.5
//   result.single_score                        // geometric mean of the singles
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

struct RunSettings {
  std::vector<std::string> workloads;  // names, in order; empty: all
  unsigned threads = 0;                // of the multi-threaded phase; 0: one per logical processor
  // Each phase warms up for kWarmupShare of a sample, then takes `samples` timed
  // samples of `sample_seconds` each (PhaseSeconds).
  unsigned samples = 6;
  double sample_seconds = 0.25;
  // Each workload at 1, 2, 4, ... threads up to `threads`, and at `threads`
  // itself: `scaling` holds every step, `single` the first, `multi` the last.
  bool scaling = false;
  PhaseWatch* watch = nullptr;
  // When set and it becomes true, the run stops as soon as the running units
  // end; what finished is kept.
  const std::atomic<bool>* stop = nullptr;
  std::function<void(const Progress&)> progress;
};

// Runs the named workloads (an unknown name throws std::invalid_argument
// before anything runs).
//
// Each workload runs its single-threaded phase and then its multi-threaded
// one; every phase runs at least one unit per thread. A name given twice
// runs once. A failure (a Verify() text or an exception, from any thread)
// ends that workload: the failed phase and those after it are absent, and
// the next workload runs. When `stop` ends the run, `workloads` holds those
// that began, the interrupted phase absent. A budget that is not a positive
// number of seconds, or a sample count outside 1 to kMaxSamples, throws
// std::invalid_argument too.
//
// A phase's throughput and score are the median of its samples, each
// sample's throughput the sum of its threads' rates; `samples` keeps them
// all, `amount` and `seconds` are the totals of the measured units.
[[nodiscard]] RunResult RunWorkloads(const RunSettings& settings);

// The thread counts of a scaling run: 1, 2, 4, ... below `processors`, then
// `processors`:  6 -> {1, 2, 4, 6};  4 -> {1, 2, 4};  1 -> {1}
[[nodiscard]] std::vector<unsigned> ScalingCounts(unsigned processors);

// The seconds one phase takes: its warm-up and its samples.
[[nodiscard]] double PhaseSeconds(const RunSettings& settings);

// The threads of the multi-threaded phase: `requested`, or for 0 the number
// of logical processors online (at least 1).
[[nodiscard]] unsigned ResolveThreadCount(unsigned requested);

namespace internal {
// exp(mean(log(x))) of positive scores; absent for none.
//   {100, 400} -> 200
[[nodiscard]] std::optional<double> GeometricMean(const std::vector<double>& scores);
}  // namespace internal

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_WORKLOADS_HARNESS_H_
