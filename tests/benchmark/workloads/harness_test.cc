// The harness: phases on one and on several threads, the stop flag, failed
// workloads, the summary scores and the progress it reports. Linked with the
// workloads' fault variant, so a test can make one workload fail.
#include <gtest/gtest.h>

#include <algorithm>

#include <atomic>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "benchmark/workloads/harness.h"
#include "benchmark/workloads/workload.h"
#include "tests/support/fault_env.h"

namespace pacemeter::benchmark {
namespace {

constexpr unsigned kSamples = 3;
constexpr double kShortSample = 0.01;

RunSettings Settings(std::vector<std::string> workloads, unsigned threads = 2) {
  RunSettings settings;
  settings.workloads = std::move(workloads);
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
// figure is their median, the score follows from it.
void ExpectConsistent(const PhaseResult& phase, std::string_view workload) {
  EXPECT_GE(phase.units, phase.threads);  // every thread ran at least one unit
  EXPECT_GT(phase.amount, 0);
  EXPECT_GE(phase.seconds, kSamples * kShortSample * 0.99);
  ASSERT_EQ(phase.samples.size(), kSamples);
  for (const double sample : phase.samples)
    EXPECT_GT(sample, 0);
  EXPECT_DOUBLE_EQ(phase.throughput, MedianOf(phase.samples));
  EXPECT_DOUBLE_EQ(phase.score,
                   phase.throughput / FindWorkload(workload)->reference_throughput * 1000);
}

TEST(HarnessTest, RunsASingleAndAMultiThreadedPhasePerWorkload) {
  const RunResult run = RunWorkloads(Settings({"nbody", "sha1"}, 3));
  EXPECT_TRUE(run.complete);
  ASSERT_EQ(run.workloads.size(), 2u);
  for (const WorkloadResult& workload : run.workloads) {
    SCOPED_TRACE(workload.name);
    EXPECT_EQ(workload.failure, std::nullopt);
    EXPECT_EQ(workload.unit, FindWorkload(workload.name)->unit);
    ASSERT_TRUE(workload.single && workload.multi);
    EXPECT_EQ(workload.single->threads, 1u);
    EXPECT_EQ(workload.multi->threads, 3u);
    ExpectConsistent(*workload.single, workload.name);
    ExpectConsistent(*workload.multi, workload.name);
  }
  EXPECT_EQ(run.workloads[0].name, "nbody");
  // nbody's unit is 1000 steps.
  EXPECT_DOUBLE_EQ(run.workloads[0].multi->amount,
                   1000.0 * static_cast<double>(run.workloads[0].multi->units));
  ASSERT_TRUE(run.single_score && run.multi_score);
  EXPECT_NEAR(*run.single_score,
              std::sqrt(run.workloads[0].single->score * run.workloads[1].single->score),
              1e-9 * *run.single_score);
  EXPECT_NEAR(*run.multi_score,
              std::sqrt(run.workloads[0].multi->score * run.workloads[1].multi->score),
              1e-9 * *run.multi_score);
}

TEST(HarnessTest, EmptyListRunsEveryWorkloadAndRepeatedNamesRunOnce) {
  RunSettings all = Settings({}, 1);
  all.samples = 1;
  all.sample_seconds = 0.005;
  std::vector<std::string> names;
  for (const WorkloadResult& workload : RunWorkloads(all).workloads)
    names.push_back(workload.name);
  EXPECT_EQ(names, (std::vector<std::string>{"sha1", "bzip2", "sqlite", "json", "text", "nbody"}));

  EXPECT_EQ(RunWorkloads(Settings({"nbody", "nbody"}, 1)).workloads.size(), 1u);
}

TEST(HarnessTest, RefusesBadSettingsBeforeRunningAnything) {
  for (const RunSettings& settings :
       {Settings({"nbody", "bogus"}), Settings({""}), Settings({"NBODY"})}) {
    RunSettings watched = settings;
    bool ran = false;
    watched.progress = [&ran](const Progress&) { ran = true; };
    EXPECT_THROW((void)RunWorkloads(watched), std::invalid_argument);
    EXPECT_FALSE(ran);
  }
  for (const double seconds : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
    RunSettings settings = Settings({"nbody"});
    settings.sample_seconds = seconds;
    EXPECT_THROW((void)RunWorkloads(settings), std::invalid_argument) << seconds;
  }
  for (const unsigned samples : {0u, kMaxSamples + 1}) {
    RunSettings settings = Settings({"nbody"});
    settings.samples = samples;
    EXPECT_THROW((void)RunWorkloads(settings), std::invalid_argument) << samples;
  }
}

TEST(HarnessTest, FailedWorkloadIsReportedAndLeftOutOfTheScores) {
  test::ScopedFaultWorkload fault("json");
  const RunResult run = RunWorkloads(Settings({"sha1", "json", "nbody"}));
  EXPECT_TRUE(run.complete);
  ASSERT_EQ(run.workloads.size(), 3u);
  const WorkloadResult& json = run.workloads[1];
  ASSERT_TRUE(json.failure);
  EXPECT_TRUE(json.failure->starts_with("dump differs from the document at byte "))
      << *json.failure;
  EXPECT_FALSE(json.single);
  EXPECT_FALSE(json.multi);
  // The workloads around it still ran and count.
  for (const WorkloadResult* passed : {&run.workloads[0], &run.workloads[2]}) {
    SCOPED_TRACE(passed->name);
    EXPECT_EQ(passed->failure, std::nullopt);
    EXPECT_TRUE(passed->single && passed->multi);
  }
  ASSERT_TRUE(run.single_score && run.multi_score);
  EXPECT_NEAR(*run.single_score,
              std::sqrt(run.workloads[0].single->score * run.workloads[2].single->score),
              1e-9 * *run.single_score);

  test::ScopedFaultWorkload all_fail("nbody");
  const RunResult failed = RunWorkloads(Settings({"nbody"}));
  EXPECT_TRUE(failed.workloads[0].failure);
  EXPECT_FALSE(failed.single_score);
  EXPECT_FALSE(failed.multi_score);
}

TEST(HarnessTest, StopAtAPhaseStartKeepsWhatFinished) {
  std::atomic<bool> stop = false;
  RunSettings settings = Settings({"nbody", "sha1", "json"});
  settings.stop = &stop;
  settings.progress = [&stop](const Progress& progress) {
    if (progress.workload == "sha1" && progress.phase == Phase::kMulti)
      stop = true;
  };
  const RunResult run = RunWorkloads(settings);
  EXPECT_FALSE(run.complete);
  ASSERT_EQ(run.workloads.size(), 2u);  // json never began
  EXPECT_TRUE(run.workloads[0].single && run.workloads[0].multi);
  EXPECT_TRUE(run.workloads[1].single);
  EXPECT_FALSE(run.workloads[1].multi);
  EXPECT_EQ(run.workloads[1].failure, std::nullopt);
  ASSERT_TRUE(run.single_score && run.multi_score);
  EXPECT_NEAR(*run.single_score,
              std::sqrt(run.workloads[0].single->score * run.workloads[1].single->score),
              1e-9 * *run.single_score);
  EXPECT_NEAR(*run.multi_score, run.workloads[0].multi->score, 1e-9 * *run.multi_score);
}

// A phase of a minute ends within the units in flight once `stop` is set
// (here by the first progress report made while it runs).
TEST(HarnessTest, StopEndsARunningPhase) {
  std::atomic<bool> stop = false;
  RunSettings settings = Settings({"nbody", "sha1"});
  settings.samples = 1;
  settings.sample_seconds = 60;
  settings.stop = &stop;
  settings.progress = [&stop](const Progress& progress) {
    if (progress.fraction > 0)
      stop = true;
  };
  const auto started = std::chrono::steady_clock::now();
  const RunResult run = RunWorkloads(settings);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
  EXPECT_FALSE(run.complete);
  ASSERT_EQ(run.workloads.size(), 1u);
  EXPECT_FALSE(run.workloads[0].single);
  EXPECT_FALSE(run.workloads[0].multi);
  EXPECT_EQ(run.workloads[0].failure, std::nullopt);
  EXPECT_FALSE(run.single_score);
}

TEST(HarnessTest, ProgressRisesThroughEveryPhaseToOne) {
  std::vector<Progress> seen;
  std::vector<std::string> names;
  RunSettings settings = Settings({"sha1", "nbody"});
  settings.samples = 2;
  settings.sample_seconds = 0.125;  // long enough for reports while a phase runs
  const std::thread::id caller = std::this_thread::get_id();
  settings.progress = [&](const Progress& progress) {
    EXPECT_EQ(std::this_thread::get_id(), caller);
    seen.push_back(progress);
    names.emplace_back(progress.workload);
  };
  (void)RunWorkloads(settings);
  ASSERT_GE(seen.size(), 5u);
  EXPECT_EQ(seen.front().fraction, 0);
  EXPECT_EQ(seen.back().fraction, 1);
  bool inside_a_phase = false;
  for (size_t i = 1; i < seen.size(); ++i) {
    EXPECT_GE(seen[i].fraction, seen[i - 1].fraction) << i;
    EXPECT_LE(seen[i].fraction, 1);
    const double phase_start =
        (names[i] == "nbody" ? 0.5 : 0) + (seen[i].phase == Phase::kMulti ? 0.25 : 0);
    if (seen[i].fraction > phase_start && seen[i].fraction < phase_start + 0.25) {
      inside_a_phase = true;
    }
  }
  EXPECT_TRUE(inside_a_phase);
  EXPECT_EQ(names.front(), "sha1");
  EXPECT_EQ(names.back(), "nbody");
}

// A scaling run measures every step, its first and last also as the
// single- and multi-threaded phases.
TEST(HarnessTest, ScalingRunsEveryThreadCount) {
  EXPECT_EQ(ScalingCounts(1), (std::vector<unsigned>{1}));
  EXPECT_EQ(ScalingCounts(4), (std::vector<unsigned>{1, 2, 4}));
  EXPECT_EQ(ScalingCounts(6), (std::vector<unsigned>{1, 2, 4, 6}));
  RunSettings settings = Settings({"nbody"}, 3);
  settings.scaling = true;
  const RunResult run = RunWorkloads(settings);
  ASSERT_EQ(run.workloads.size(), 1u);
  const WorkloadResult& nbody = run.workloads[0];
  ASSERT_EQ(nbody.scaling.size(), 3u);
  for (size_t i = 0; i < nbody.scaling.size(); ++i) {
    EXPECT_EQ(nbody.scaling[i].threads, std::vector<int64_t>({1, 2, 3})[i]);
    ExpectConsistent(nbody.scaling[i], "nbody");
  }
  EXPECT_EQ(nbody.single, nbody.scaling.front());
  EXPECT_EQ(nbody.multi, nbody.scaling.back());
}

// The watch sees each phase begin and end once, from the phase's threads,
// and what it says is the phase's load.
TEST(HarnessTest, TheWatchSeesEveryPhase) {
  struct CountingWatch : PhaseWatch {
    void Started() override { ++started; }
    std::optional<PhaseLoad> Ended(unsigned threads) override {
      ++ended;
      return PhaseLoad{.own_share = 1.0 / threads};
    }
    std::atomic<int> started = 0, ended = 0;
  } watch;
  RunSettings settings = Settings({"sha1", "nbody"}, 2);
  settings.watch = &watch;
  const RunResult run = RunWorkloads(settings);
  EXPECT_EQ(watch.started, 4);
  EXPECT_EQ(watch.ended, 4);
  for (const WorkloadResult& workload : run.workloads) {
    ASSERT_TRUE(workload.single && workload.single->load);
    EXPECT_EQ(workload.single->load->own_share, 1.0);
    ASSERT_TRUE(workload.multi && workload.multi->load);
    EXPECT_EQ(workload.multi->load->own_share, 0.5);
  }
}

TEST(HarnessTest, ThreadCountZeroMeansOnePerLogicalProcessor) {
  EXPECT_EQ(ResolveThreadCount(3), 3u);
  const unsigned processors = std::thread::hardware_concurrency();
  EXPECT_EQ(ResolveThreadCount(0), processors > 0 ? processors : ResolveThreadCount(0));
  EXPECT_GE(ResolveThreadCount(0), 1u);
}

TEST(HarnessTest, GeometricMean) {
  EXPECT_FALSE(internal::GeometricMean({}));
  EXPECT_DOUBLE_EQ(*internal::GeometricMean({5}), 5);
  EXPECT_DOUBLE_EQ(*internal::GeometricMean({100, 400}), 200);
  EXPECT_NEAR(*internal::GeometricMean({1, 10, 100}), 10, 1e-12);
}

}  // namespace
}  // namespace pacemeter::benchmark
