// The run's plan and its rounds: which cells run (a cell is one workload at
// one thread count), how long each is measured, in what order, and when the
// run has measured enough.
//
// A run is a number of rounds. Each round runs every cell once, each in a
// fresh process (worker.h), in an order shuffled afresh from the run's seed
// and the round's number, so that no workload's score depends on what ran
// before it. A cell in a round is a short warm-up and a few samples, its
// value their median. A score is the median over the rounds, and its 95%
// interval comes from the round values, where the variance between
// processes lives. After the fewest rounds that give a 95% interval, the run
// ends when every score is as sure as the precision asks, when the next
// round would not fit the time budget, or at the most rounds:
//
//   RunPlan plan = PlanRun({.threads = 2});           // every workload x {1, 2}
//   ProcessCellRunner workers;                        // worker.h
//   ScheduledRun run = RunRounds(plan, workers, {});
//   run.results.workloads[0].single->samples          // one value a round
//   run.schedule.stop                                 // "precision"
//
// Where the schedule's figures come from (bench/repeatability_vs.sh on the
// 2-processor build machine): a cell's process starts, makes its input and
// reaches its first measured unit in about 10 ms; a round of the twelve
// default cells takes about 4.5 s.
#ifndef PACEMETER_BENCHMARK_SCHEDULE_SCHEDULER_H_
#define PACEMETER_BENCHMARK_SCHEDULE_SCHEDULER_H_

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "benchmark/document/run_document.h"
#include "benchmark/workloads/harness.h"

namespace pacemeter::benchmark {

// ---- The plan ------------------------------------------------------------------

// A default run: rounds of three samples of 0.1 s a cell, at least six
// rounds (the fewest whose median has a 95% interval), at most 20, until
// every score is within ±1% or two minutes have passed (six rounds of every
// workload on one thread and on two take about a minute).
inline constexpr unsigned kCellSamples = 3;
inline constexpr double kCellSampleSeconds = 0.1;
inline constexpr unsigned kMinRounds = 6;
inline constexpr unsigned kMaxRounds = 20;
inline constexpr double kBudgetSeconds = 120;
inline constexpr double kPrecision = 0.01;
// --quick: three rounds of three samples of 0.02 s, a few seconds in all
// (too few rounds for a 95% interval, which the report says).
inline constexpr unsigned kQuickRounds = 3;
inline constexpr double kQuickSampleSeconds = 0.02;
// What --time may shorten a sample to: a unit of the slowest workload takes
// about 3 ms, and a sample should hold a few.
inline constexpr double kShortestSample = 0.01;
// What a cell's process costs besides its measured time, for planning:
// starting, making its input and warming up.
inline constexpr double kCellStartSeconds = 0.02;

// What the user asked for.
struct PlanRequest {
  std::vector<std::string> workloads = {};  // empty: all of them; a name given twice runs once
  unsigned threads = 0;  // of the multi-threaded cells; 0: one per usable processor
  bool scaling = false;  // 1, 2, 4, ... threads (ScalingCounts)
  bool quick = false;
  unsigned samples = 0;                     // a cell's samples a round; 0: the default
  std::optional<double> time = {};          // the budget in seconds
  std::optional<double> precision = {};     // the ± asked of every score
  std::optional<uint64_t> order_seed = {};  // default: a random one
  bool watch = true;                        // take the monitor's readings around each cell
  bool pin = true;
};

struct RunPlan {
  std::vector<std::string> workloads;   // resolved, in the order of AllWorkloads or as named
  std::vector<unsigned> thread_counts;  // {1, N}, or every scaling step
  unsigned samples = kCellSamples;
  double sample_seconds = kCellSampleSeconds;
  unsigned min_rounds = kMinRounds;
  unsigned max_rounds = kMaxRounds;
  double precision = kPrecision;
  double budget_seconds = 0;  // 0: no budget
  uint64_t order_seed = 0;    // below 2^63, so the document can hold it
  // The processors cells are pinned to; empty: not pinned.
  std::vector<int> processors;
  bool watch = true;
  bool quick = false;
  bool scaling = false;

  // The cells a round runs.
  [[nodiscard]] size_t cells() const { return workloads.size() * thread_counts.size(); }
  // What a cell is planned to take, and the time after which its worker
  // counts as hung.
  [[nodiscard]] double CellSeconds() const;
  [[nodiscard]] double CellDeadlineSeconds() const;
};

// The plan for a request. Throws std::invalid_argument for an unknown
// workload, a sample count outside 1 to kMaxSamples, a precision outside
// (0, 0.5], or a --time too short for the fewest rounds even with the
// shortest samples (the reason names the least that fits).
[[nodiscard]] RunPlan PlanRun(const PlanRequest& request);

// What kind of run the plan makes, for the document.
[[nodiscard]] RunKind KindOf(const RunPlan& plan, const std::vector<std::string>& named);

// The order of the cells (indexes 0 to count - 1) in round `round`: a
// Fisher-Yates shuffle driven by mt19937_64 seeded from the seed and the
// round, so the document's seed gives every round's order again.
[[nodiscard]] std::vector<size_t> ShuffledOrder(uint64_t seed, unsigned round, size_t count);

// ---- Running the rounds -----------------------------------------------------------

// One cell of one round, as a worker gets it.
struct CellRequest {
  std::string workload;
  unsigned threads = 1;
  unsigned samples = kCellSamples;
  double sample_seconds = kCellSampleSeconds;
  // Thread i on processors[i mod size]; empty: not pinned.
  std::vector<int> processors;
  bool watch = true;
  double deadline_seconds = 60;
  unsigned round = 0;  // 0, 1, ...
};

// What came back.
struct CellReply {
  std::optional<PhaseResult> phase = {};    // absent when it failed or was stopped
  std::optional<std::string> failure = {};  // the reason: its check, a crash, a hang
  bool stopped = false;                     // a signal stopped it
  std::string pinning = {};  // why it could not be pinned; "" when it was or needn't be
};

// Runs one cell; the seam between the rounds and the processes (worker.h has
// the real one, the tests give fakes).
class CellRunner {
 public:
  virtual ~CellRunner() = default;
  virtual CellReply Run(const CellRequest& request) = 0;
};

struct RoundHooks {
  // When set and it becomes non-zero, the run stops: the cell in flight is
  // ended and what finished is kept.
  const std::atomic<int>* stop = nullptr;
  // Seconds of a monotonic clock; the steady clock when not given.
  std::function<double()> clock;
  std::function<void(const Progress&)> progress;
};

struct ScheduledRun {
  RunResult results;
  RunSchedule schedule;
};

// Runs the plan's rounds. A cell that fails (its check, its process crashed,
// was killed or hung) fails its workload: the workload keeps the reason, its
// scores are dropped and its cells leave the later rounds; the others go on.
// Each phase of the result holds one sample a round (the cell's value), its
// throughput the median of them, its load the rounds' pooled (each share
// the time-weighted mean, throttle events summed), its drift the trend of
// its rounds.
[[nodiscard]] ScheduledRun RunRounds(const RunPlan& plan,
                                     CellRunner& runner,
                                     const RoundHooks& hooks);

// Whether every score of the results (each phase that passed, and the two
// summaries) has a 95% interval within ± precision.
[[nodiscard]] bool PreciseEnough(const RunResult& results, double precision);

// The scores whose interval is wider than ± precision, in words, the widest
// first, for a run that ended without reaching it:
// "sqlite single-threaded ± 3.2%", ...
[[nodiscard]] std::vector<std::string> ShortOfPrecision(const RunResult& results, double precision);

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_SCHEDULE_SCHEDULER_H_
