#include "benchmark/workloads/harness.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <barrier>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "benchmark/statistics/statistics.h"
#include "benchmark/workloads/workload.h"

namespace pacemeter::benchmark {

std::vector<unsigned> ScalingCounts(unsigned processors) {
  std::vector<unsigned> counts;
  for (unsigned count = 1; count < processors; count *= 2)
    counts.push_back(count);
  counts.push_back(std::max(processors, 1u));
  return counts;
}

double PhaseSeconds(unsigned samples, double sample_seconds) {
  return sample_seconds * (samples + kWarmupShare);
}

std::vector<int> UsableProcessors() {
  std::vector<int> processors;
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0)
    return processors;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &set))
      processors.push_back(cpu);
  }
  return processors;
}

unsigned ResolveThreadCount(unsigned requested) {
  if (requested != 0)
    return requested;
  // The processors this process may use: under taskset or a cpuset fewer
  // than are online, and a thread more than those only waits for its turn.
  if (const std::vector<int> usable = UsableProcessors(); !usable.empty())
    return static_cast<unsigned>(usable.size());
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<unsigned>(online) : 1;
}

namespace {

using Clock = std::chrono::steady_clock;

// What one thread of a phase did. Each slot has cache lines of its own, and
// a thread writes it only after its last unit, so the threads never share a
// line while they are measured.
struct alignas(64) ThreadSlot {
  uint64_t units = 0;  // measured units, warm-up left out
  double amount = 0;
  // Per sample: the amount of the units that ended in it, and the time the
  // last of them ended (the thread's own sample runs from the end of its
  // previous one to there).
  std::vector<double> sample_amounts;
  std::vector<Clock::time_point> sample_ends;
  Clock::time_point measured_from;  // the end of the last warm-up unit
  Clock::time_point end;
  bool stopped = false;  // left before the deadline because of `stop`
  std::string error;
  std::string pinning;  // why the thread could not be pinned
};

// A reason on one line, whatever an exception's text held.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

double Seconds(Clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

Clock::duration Duration(double seconds) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// One phase: its threads prepare their workloads, meet at a start line, run
// units through a warm-up and then `samples` timed samples back to back, and
// verify their results. A unit belongs to the sample in which it ends, and
// each thread's rate in a sample is its amount over its own span, so no
// unit is ever cut in two.
class PhaseRunner {
 public:
  PhaseRunner(const WorkloadDefinition& definition, const PhaseSettings& settings)
      : definition_(definition),
        threads_(settings.threads),
        samples_(settings.samples),
        warmup_(Duration(settings.sample_seconds * kWarmupShare)),
        sample_length_(Duration(settings.sample_seconds)),
        stop_(settings.stop),
        watch_(settings.watch),
        processors_(settings.processors),
        slots_(settings.threads),
        // The last thread to arrive starts the clock, before any is released.
        start_line_(settings.threads, StartClock{this}) {}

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
        ++measured_;
      }
    }
    const Clock::time_point launched = Clock::now();
    {
      std::unique_lock lock(mutex_);
      while (finished_ < threads_) {
        if (ended_.wait_for(lock, std::chrono::milliseconds(100)) == std::cv_status::timeout) {
          lock.unlock();
          if (waiting)
            waiting(Seconds(Clock::now() - launched));
          lock.lock();
        }
      }
    }
    for (std::thread& worker : workers)
      worker.join();

    PhaseOutcome outcome;
    outcome.failure = spawn_error;
    PhaseResult measured;
    measured.threads = threads_;
    Clock::time_point first_start = Clock::time_point::max();
    Clock::time_point last_end = Clock::time_point::min();
    for (unsigned i = 0; i < threads_; ++i) {
      const ThreadSlot& slot = slots_[i];
      if (outcome.pinning.empty() && !slot.pinning.empty())
        outcome.pinning = slot.pinning;
      if (outcome.failure.empty() && !slot.error.empty()) {
        outcome.failure =
            threads_ > 1 ? "thread " + std::to_string(i + 1) + ": " + slot.error : slot.error;
      }
      outcome.stopped = outcome.stopped || slot.stopped;
      measured.units += static_cast<int64_t>(slot.units);
      measured.amount += slot.amount;
      first_start = std::min(first_start, slot.measured_from);
      last_end = std::max(last_end, slot.end);
    }
    if (!outcome.failure.empty() || outcome.stopped)
      return outcome;
    PhaseResult& result = outcome.result.emplace(measured);
    result.seconds = std::max(Seconds(last_end - first_start), 0.0);
    result.samples = SampleThroughputs();
    result.throughput = Median(result.samples);
    result.score = ScoreOf(definition_, result.throughput, threads_ > 1);
    result.load = load_;
    return outcome;
  }

 private:
  struct StartClock {
    PhaseRunner* runner;
    void operator()() noexcept {
      runner->start_ = Clock::now();
      runner->measure_from_ = runner->start_ + runner->warmup_;
      runner->deadline_ = runner->measure_from_ + runner->sample_length_ * runner->samples_;
    }
  };

  // The phase's throughput in each sample: the sum of the threads' rates. A
  // sample in which none of a thread's units ended (a unit longer than the
  // sample) is no sample of that thread on its own: it is merged with the
  // next one, in which the unit that spans both ended, and the thread's rate
  // over the merged span counts in each of them. The last sample always has
  // a unit's end, since the loop ends at the first unit past the deadline.
  std::vector<double> SampleThroughputs() const {
    std::vector<double> throughputs(samples_, 0.0);
    for (const ThreadSlot& slot : slots_) {
      Clock::time_point from = slot.measured_from;
      unsigned first = 0;  // the first sample of the span not yet counted
      for (unsigned k = 0; k < samples_; ++k) {
        if (!(slot.sample_amounts[k] > 0))
          continue;
        const double span = Seconds(slot.sample_ends[k] - from);
        const double rate = span > 0 ? slot.sample_amounts[k] / span : 0;
        for (unsigned j = first; j <= k; ++j)
          throughputs[j] += rate;
        from = slot.sample_ends[k];
        first = k + 1;
      }
    }
    return throughputs;
  }

  void Work(unsigned index) {
    ThreadSlot& slot = slots_[index];
    if (!processors_.empty())
      slot.pinning = Pin(processors_[index % processors_.size()]);
    slot.sample_amounts.assign(samples_, 0.0);
    slot.sample_ends.assign(samples_, Clock::time_point());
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
    if (workload && !setup_failed_) {
      if (index == 0 && watch_ != nullptr)
        watch_->Started();
      Measure(*workload, slot);
    }
    MeasuredOne();
    if (workload && slot.error.empty()) {
      try {
        slot.error = OneLine(workload->Verify());
      } catch (const std::exception& error) {
        slot.error = OneLine(error.what());
      }
    }
    workload.reset();  // its clean-up is not measured either
    {
      std::lock_guard lock(mutex_);
      ++finished_;
    }
    ended_.notify_one();
  }

  // Pins the calling thread to `processor`; "" or why not.
  static std::string Pin(int processor) {
    if (processor < 0 || processor >= CPU_SETSIZE)
      return "processor " + std::to_string(processor) + " does not exist";
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(processor, &set);
    const int code = pthread_setaffinity_np(pthread_self(), sizeof set, &set);
    if (code != 0)
      return "processor " + std::to_string(processor) + ": " + std::strerror(code);
    return "";
  }

  // The last thread to end its measured loop tells the watch, before any
  // verification runs.
  void MeasuredOne() {
    std::lock_guard lock(mutex_);
    if (++measured_ == threads_ && watch_ != nullptr && !setup_failed_) {
      try {
        load_ = watch_->Ended(threads_);
      } catch (const std::exception&) {
        load_.reset();  // no load figures; the phase itself stands
      }
    }
  }

  void Measure(Workload& workload, ThreadSlot& slot) {
    const Clock::time_point measure_from = measure_from_;
    const Clock::time_point deadline = deadline_;
    const Clock::duration length = sample_length_;
    uint64_t units = 0;
    double amount = 0;
    bool stopped = false;
    Clock::time_point now = start_;
    slot.measured_from = start_;
    try {
      do {
        if (stop_ != nullptr && stop_->load(std::memory_order_relaxed)) {
          stopped = true;
          break;
        }
        const double done = workload.RunUnit();
        now = Clock::now();
        if (now < measure_from) {
          slot.measured_from = now;  // still warming up
          continue;
        }
        const auto sample = std::min<int64_t>((now - measure_from) / length, samples_ - 1);
        slot.sample_amounts[static_cast<size_t>(sample)] += done;
        slot.sample_ends[static_cast<size_t>(sample)] = now;
        amount += done;
        ++units;
      } while (now < deadline);
    } catch (const std::exception& error) {
      slot.error = OneLine(error.what());
    }
    slot.end = now;
    slot.units = units;
    slot.amount = amount;
    slot.stopped = stopped;
  }

  const WorkloadDefinition& definition_;
  const unsigned threads_;
  const unsigned samples_;
  const Clock::duration warmup_;
  const Clock::duration sample_length_;
  const std::atomic<bool>* const stop_;
  PhaseWatch* const watch_;
  const std::vector<int> processors_;
  std::vector<ThreadSlot> slots_;
  std::atomic<bool> setup_failed_{false};
  Clock::time_point start_;
  Clock::time_point measure_from_;
  Clock::time_point deadline_;
  std::barrier<StartClock> start_line_;
  std::mutex mutex_;
  std::condition_variable ended_;
  unsigned finished_ = 0;
  unsigned measured_ = 0;
  std::optional<PhaseLoad> load_;
};

}  // namespace

PhaseOutcome MeasurePhase(const PhaseSettings& settings) {
  const WorkloadDefinition* definition = FindWorkload(settings.workload);
  if (definition == nullptr)
    throw std::invalid_argument("unknown workload: " + settings.workload);
  if (!(settings.sample_seconds > 0) || !std::isfinite(settings.sample_seconds))
    throw std::invalid_argument("the time of a sample must be a positive number of seconds");
  if (settings.samples < 1 || settings.samples > kMaxSamples)
    throw std::invalid_argument("the samples of a phase must be 1 to " +
                                std::to_string(kMaxSamples));
  if (settings.threads < 1)
    throw std::invalid_argument("a phase runs on one thread or more");
  PhaseRunner runner(*definition, settings);
  return runner.Run(settings.waiting);
}

}  // namespace pacemeter::benchmark
