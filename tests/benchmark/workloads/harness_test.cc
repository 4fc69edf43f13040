// The harness: one phase on one or several threads, its samples, the stop
// flag, a failed check, pinning and the watch. Linked with the workloads'
// fault variant, so a test can make one workload fail.
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "benchmark/workloads/harness.h"
#include "benchmark/workloads/workload.h"
#include "tests/support/fault_env.h"

namespace pacemeter::benchmark {
namespace {

constexpr unsigned kSamples = 3;
constexpr double kShortSample = 0.01;

PhaseSettings Settings(std::string workload, unsigned threads = 1) {
  PhaseSettings settings;
  settings.workload = std::move(workload);
  settings.threads = threads;
  settings.samples = kSamples;
  settings.sample_seconds = kShortSample;
  return settings;
}

double MedianOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Every sample is a throughput near the phase's own average, the phase's
// figure is their median, the score follows from it: against one reference
// thread on one thread, against all the reference machine's on more.
void ExpectConsistent(const PhaseResult& phase, std::string_view workload) {
  EXPECT_GE(phase.units, phase.threads);  // every thread ran at least one unit
  EXPECT_GT(phase.amount, 0);
  EXPECT_GE(phase.seconds, kSamples * kShortSample * 0.99);
  ASSERT_EQ(phase.samples.size(), kSamples);
  for (const double sample : phase.samples)
    EXPECT_GT(sample, 0);
  EXPECT_DOUBLE_EQ(phase.throughput, MedianOf(phase.samples));
  const WorkloadDefinition& definition = *FindWorkload(workload);
  const double reference =
      phase.threads > 1 ? definition.reference_multi_throughput : definition.reference_throughput;
  EXPECT_DOUBLE_EQ(phase.score, phase.throughput / reference * 1000);
}

TEST(HarnessTest, MeasuresAPhaseOnOneAndOnSeveralThreads) {
  for (const unsigned threads : {1u, 3u}) {
    for (const char* name : {"nbody", "sha1"}) {
      SCOPED_TRACE(std::string(name) + " on " + std::to_string(threads));
      const PhaseOutcome outcome = MeasurePhase(Settings(name, threads));
      EXPECT_EQ(outcome.failure, "");
      EXPECT_FALSE(outcome.stopped);
      ASSERT_TRUE(outcome.result);
      EXPECT_EQ(outcome.result->threads, threads);
      ExpectConsistent(*outcome.result, name);
      if (std::string_view(name) == "nbody") {
        // nbody's unit is 1000 steps.
        EXPECT_DOUBLE_EQ(outcome.result->amount,
                         1000.0 * static_cast<double>(outcome.result->units));
      }
    }
  }
}

TEST(HarnessTest, RefusesBadSettingsBeforeRunningAnything) {
  for (const char* name : {"bogus", "", "NBODY"})
    EXPECT_THROW((void)MeasurePhase(Settings(name)), std::invalid_argument) << name;
  for (const double seconds : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
    PhaseSettings settings = Settings("nbody");
    settings.sample_seconds = seconds;
    EXPECT_THROW((void)MeasurePhase(settings), std::invalid_argument) << seconds;
  }
  for (const unsigned samples : {0u, kMaxSamples + 1}) {
    PhaseSettings settings = Settings("nbody");
    settings.samples = samples;
    EXPECT_THROW((void)MeasurePhase(settings), std::invalid_argument) << samples;
  }
  EXPECT_THROW((void)MeasurePhase(Settings("nbody", 0)), std::invalid_argument);
}

TEST(HarnessTest, AFailedCheckIsTheOutcomesReason) {
  test::ScopedFaultWorkload fault("json");
  const PhaseOutcome outcome = MeasurePhase(Settings("json", 2));
  EXPECT_FALSE(outcome.result);
  EXPECT_TRUE(outcome.failure.starts_with("thread 1: dump differs from the document at byte "))
      << outcome.failure;
  // Another workload is not touched by the switch.
  EXPECT_TRUE(MeasurePhase(Settings("nbody")).result);
}

// A phase of a minute ends within the units in flight once `stop` is set
// (here by the first report made while it runs).
TEST(HarnessTest, StopEndsARunningPhase) {
  std::atomic<bool> stop = false;
  PhaseSettings settings = Settings("nbody", 2);
  settings.samples = 1;
  settings.sample_seconds = 60;
  settings.stop = &stop;
  settings.waiting = [&stop](double) { stop = true; };
  const auto started = std::chrono::steady_clock::now();
  const PhaseOutcome outcome = MeasurePhase(settings);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
  EXPECT_TRUE(outcome.stopped);
  EXPECT_FALSE(outcome.result);
  EXPECT_EQ(outcome.failure, "");
}

// Units longer than a sample: a sample in which no unit ended is merged with
// the next, never given a made-up rate, so the samples still differ as the
// units' rates do and none is zero.
TEST(HarnessTest, SamplesShorterThanAUnitAreMergedWithTheirNeighbour) {
  PhaseSettings settings = Settings("bzip2");  // a unit takes about 3 ms
  settings.samples = 40;
  settings.sample_seconds = 0.0005;
  const PhaseOutcome outcome = MeasurePhase(settings);
  ASSERT_TRUE(outcome.result);
  const std::vector<double>& samples = outcome.result->samples;
  ASSERT_EQ(samples.size(), 40u);
  for (const double sample : samples)
    EXPECT_GT(sample, 0);
  // Neighbours merged into one span share its rate: runs of equal values.
  size_t equal_neighbours = 0;
  for (size_t i = 1; i < samples.size(); ++i)
    equal_neighbours += samples[i] == samples[i - 1];
  EXPECT_GT(equal_neighbours, 0u);
}

// Each thread runs on the processor it was given; one that does not exist
// leaves the phase unpinned, saying why, and measured all the same.
TEST(HarnessTest, ThreadsArePinnedAsAsked) {
  const std::vector<int> usable = UsableProcessors();
  ASSERT_FALSE(usable.empty());
  struct WhereWatch : PhaseWatch {
    void Started() override { processor = sched_getcpu(); }
    std::optional<PhaseLoad> Ended(unsigned) override { return std::nullopt; }
    int processor = -1;
  } watch;
  PhaseSettings settings = Settings("nbody");
  settings.processors = {usable.back()};
  settings.watch = &watch;
  const PhaseOutcome pinned = MeasurePhase(settings);
  EXPECT_EQ(pinned.pinning, "");
  EXPECT_EQ(watch.processor, usable.back());

  settings.processors = {CPU_SETSIZE + 5};
  const PhaseOutcome unpinned = MeasurePhase(settings);
  EXPECT_NE(unpinned.pinning, "");
  EXPECT_TRUE(unpinned.result);
}

// The watch sees the phase begin and end once, from the phase's threads,
// and what it says is the phase's load.
TEST(HarnessTest, TheWatchSeesThePhase) {
  struct CountingWatch : PhaseWatch {
    void Started() override { ++started; }
    std::optional<PhaseLoad> Ended(unsigned threads) override {
      ++ended;
      return PhaseLoad{.own_share = 1.0 / threads};
    }
    std::atomic<int> started = 0, ended = 0;
  } watch;
  PhaseSettings settings = Settings("sha1", 2);
  settings.watch = &watch;
  const PhaseOutcome outcome = MeasurePhase(settings);
  EXPECT_EQ(watch.started, 1);
  EXPECT_EQ(watch.ended, 1);
  ASSERT_TRUE(outcome.result && outcome.result->load);
  EXPECT_EQ(outcome.result->load->own_share, 0.5);
}

TEST(HarnessTest, ThreadCountsFollowTheUsableProcessors) {
  EXPECT_EQ(ScalingCounts(1), (std::vector<unsigned>{1}));
  EXPECT_EQ(ScalingCounts(4), (std::vector<unsigned>{1, 2, 4}));
  EXPECT_EQ(ScalingCounts(6), (std::vector<unsigned>{1, 2, 4, 6}));
  EXPECT_EQ(ResolveThreadCount(3), 3u);
  // Under an affinity mask of one processor the default is one thread.
  cpu_set_t saved;
  ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(UsableProcessors().front(), &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  EXPECT_EQ(ResolveThreadCount(0), 1u);
  EXPECT_EQ(UsableProcessors().size(), 1u);
  ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
  EXPECT_EQ(ResolveThreadCount(0), static_cast<unsigned>(CPU_COUNT(&saved)));
}

}  // namespace
}  // namespace pacemeter::benchmark
