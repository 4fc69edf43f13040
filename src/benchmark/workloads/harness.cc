#include "benchmark/workloads/harness.h"

#include <unistd.h>

#include <algorithm>
#include <barrier>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "benchmark/workloads/workload.h"

namespace pacemeter::benchmark {

namespace internal {

std::optional<double> GeometricMean(const std::vector<double>& scores) {
  if (scores.empty())
    return std::nullopt;
  double log_sum = 0;
  for (const double score : scores)
    log_sum += std::log(score);
  return std::exp(log_sum / static_cast<double>(scores.size()));
}

}  // namespace internal

unsigned ResolveThreadCount(unsigned requested) {
  if (requested != 0)
    return requested;
  unsigned count = std::thread::hardware_concurrency();
  if (count == 0) {
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    count = online > 0 ? static_cast<unsigned>(online) : 1;
  }
  return count;
}

namespace {

using Clock = std::chrono::steady_clock;

// What one thread of a phase did. Each slot has cache lines of its own, and
// a thread writes it only after its last unit, so the threads never share a
// line while they are measured.
struct alignas(64) ThreadSlot {
  uint64_t units = 0;
  double amount = 0;
  Clock::time_point end;
  bool stopped = false;  // left before the deadline because of `stop`
  std::string error;
};

struct PhaseOutcome {
  PhaseResult result;
  std::string failure;  // the first thread's reason, "" when all passed
  bool stopped = false;
};

// A reason on one line, whatever an exception's text held.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

class PhaseRunner {
 public:
  PhaseRunner(const WorkloadDefinition& definition,
              unsigned threads,
              double seconds,
              const std::atomic<bool>* stop)
      : definition_(definition),
        threads_(threads),
        budget_(
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds))),
        stop_(stop),
        slots_(threads),
        // The last thread to arrive starts the clock, before any is released.
        start_line_(threads, StartClock{this}) {}

  // Runs the phase; `waiting(elapsed_seconds)` is called on this thread
  // about every 100 ms until every worker has ended.
  PhaseOutcome Run(const std::function<void(double)>& waiting) {
    std::vector<std::thread> workers;
    std::string spawn_error;
    for (unsigned i = 0; i < threads_; ++i) {
      try {
        workers.emplace_back(&PhaseRunner::Work, this, i);
      } catch (const std::system_error& error) {
        // The threads that did start must not wait at the barrier forever.
        if (spawn_error.empty())
          spawn_error = std::string("cannot start a thread: ") + error.what();
        setup_failed_ = true;
        start_line_.arrive_and_drop();
        std::lock_guard lock(mutex_);
        ++finished_;
      }
    }
    const Clock::time_point launched = Clock::now();
    {
      std::unique_lock lock(mutex_);
      while (finished_ < threads_) {
        if (ended_.wait_for(lock, std::chrono::milliseconds(100)) == std::cv_status::timeout) {
          lock.unlock();
          if (waiting)
            waiting(std::chrono::duration<double>(Clock::now() - launched).count());
          lock.lock();
        }
      }
    }
    for (std::thread& worker : workers)
      worker.join();

    PhaseOutcome outcome;
    outcome.failure = spawn_error;
    PhaseResult& result = outcome.result;
    result.threads = threads_;
    Clock::time_point last_end = start_;
    for (unsigned i = 0; i < threads_; ++i) {
      const ThreadSlot& slot = slots_[i];
      if (outcome.failure.empty() && !slot.error.empty()) {
        outcome.failure =
            threads_ > 1 ? "thread " + std::to_string(i + 1) + ": " + slot.error : slot.error;
      }
      outcome.stopped = outcome.stopped || slot.stopped;
      result.units += static_cast<int64_t>(slot.units);
      result.amount += slot.amount;
      last_end = std::max(last_end, slot.end);
    }
    result.seconds = std::chrono::duration<double>(last_end - start_).count();
    if (result.seconds > 0)
      result.throughput = result.amount / result.seconds;
    result.score = result.throughput / definition_.reference_throughput * 1000;
    return outcome;
  }

 private:
  struct StartClock {
    PhaseRunner* runner;
    void operator()() noexcept {
      runner->start_ = Clock::now();
      runner->deadline_ = runner->start_ + runner->budget_;
    }
  };

  void Work(unsigned index) {
    ThreadSlot& slot = slots_[index];
    std::unique_ptr<Workload> workload;
    try {
      workload = definition_.create(index + 1);
    } catch (const std::exception& error) {
      slot.error = OneLine(std::string("cannot prepare the workload: ") + error.what());
      setup_failed_ = true;
    }
    start_line_.arrive_and_wait();
    // The barrier orders every write before it, so these reads see all of
    // them; nothing shared is touched again until the loop ends.
    if (workload && !setup_failed_)
      Measure(*workload, slot);
    workload.reset();  // its clean-up is not measured either
    {
      std::lock_guard lock(mutex_);
      ++finished_;
    }
    ended_.notify_one();
  }

  void Measure(Workload& workload, ThreadSlot& slot) {
    const Clock::time_point deadline = deadline_;
    uint64_t units = 0;
    double amount = 0;
    bool stopped = false;
    try {
      do {
        if (stop_ != nullptr && stop_->load(std::memory_order_relaxed)) {
          stopped = true;
          break;
        }
        amount += workload.RunUnit();
        ++units;
      } while (Clock::now() < deadline);
    } catch (const std::exception& error) {
      slot.error = OneLine(error.what());
    }
    slot.end = Clock::now();
    slot.units = units;
    slot.amount = amount;
    slot.stopped = stopped;
    if (!slot.error.empty())
      return;
    try {
      slot.error = OneLine(workload.Verify());
    } catch (const std::exception& error) {
      slot.error = OneLine(error.what());
    }
  }

  const WorkloadDefinition& definition_;
  const unsigned threads_;
  const Clock::duration budget_;
  const std::atomic<bool>* const stop_;
  std::vector<ThreadSlot> slots_;
  std::atomic<bool> setup_failed_{false};
  Clock::time_point start_;
  Clock::time_point deadline_;
  std::barrier<StartClock> start_line_;
  std::mutex mutex_;
  std::condition_variable ended_;
  unsigned finished_ = 0;
};

std::vector<const WorkloadDefinition*> Resolve(const std::vector<std::string>& names) {
  std::vector<const WorkloadDefinition*> definitions;
  if (names.empty()) {
    for (const WorkloadDefinition& definition : AllWorkloads())
      definitions.push_back(&definition);
    return definitions;
  }
  for (const std::string& name : names) {
    const WorkloadDefinition* definition = FindWorkload(name);
    if (definition == nullptr)
      throw std::invalid_argument("unknown workload: " + name);
    if (std::find(definitions.begin(), definitions.end(), definition) == definitions.end()) {
      definitions.push_back(definition);
    }
  }
  return definitions;
}

}  // namespace

RunResult RunWorkloads(const RunSettings& settings) {
  const std::vector<const WorkloadDefinition*> definitions = Resolve(settings.workloads);
  if (!(settings.seconds_per_phase > 0) || !std::isfinite(settings.seconds_per_phase)) {
    throw std::invalid_argument("the time per phase must be a positive number of seconds");
  }
  const unsigned multi_threads = ResolveThreadCount(settings.threads);
  auto stopping = [&settings] { return settings.stop != nullptr && settings.stop->load(); };
  const double phases = 2.0 * static_cast<double>(definitions.size());

  RunResult run;
  for (size_t index = 0; index < definitions.size(); ++index) {
    const WorkloadDefinition* definition = definitions[index];
    if (stopping()) {
      run.complete = false;
      break;
    }
    WorkloadResult& workload = run.workloads.emplace_back();
    workload.name = definition->name;
    workload.unit = definition->unit;
    for (const Phase phase : {Phase::kSingle, Phase::kMulti}) {
      if (phase == Phase::kMulti && stopping()) {
        run.complete = false;
        break;
      }
      // Phases before this one, whether they ran or a failure skipped them.
      const double phases_done = 2.0 * static_cast<double>(index) + (phase == Phase::kMulti);
      auto report = [&](double elapsed) {
        if (!settings.progress)
          return;
        const double part = std::min(elapsed / settings.seconds_per_phase, 1.0);
        settings.progress({definition->name, phase, (phases_done + part) / phases});
      };
      report(0);
      PhaseRunner runner(*definition, phase == Phase::kSingle ? 1 : multi_threads,
                         settings.seconds_per_phase, settings.stop);
      PhaseOutcome outcome = runner.Run(report);
      if (!outcome.failure.empty()) {
        workload.failure = outcome.failure;
        break;
      }
      if (outcome.stopped) {
        run.complete = false;
        break;
      }
      (phase == Phase::kSingle ? workload.single : workload.multi) = outcome.result;
    }
    if (!run.complete)
      break;
  }
  if (run.complete && settings.progress && !definitions.empty()) {
    settings.progress({definitions.back()->name, Phase::kMulti, 1.0});
  }

  std::vector<double> single_scores, multi_scores;
  for (const WorkloadResult& workload : run.workloads) {
    if (workload.failure)
      continue;
    if (workload.single)
      single_scores.push_back(workload.single->score);
    if (workload.multi)
      multi_scores.push_back(workload.multi->score);
  }
  run.single_score = internal::GeometricMean(single_scores);
  run.multi_score = internal::GeometricMean(multi_scores);
  return run;
}

}  // namespace pacemeter::benchmark
