// Runs workloads for a time budget, single-threaded and then on several
// threads that start together, and turns throughput into scores: the
// results section of the run document (document/run_document.h).
//
//   RunSettings settings;
//   settings.workloads = {"sha1", "nbody"};   // empty: all of them
//   settings.threads = 2;
//   settings.seconds_per_phase = 0.8;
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

struct RunSettings {
  std::vector<std::string> workloads;  // names, in order; empty: all
  unsigned threads = 0;                // of the multi-threaded phase; 0: one per logical processor
  double seconds_per_phase = 0.8;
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
// number of seconds throws std::invalid_argument too.
[[nodiscard]] RunResult RunWorkloads(const RunSettings& settings);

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
