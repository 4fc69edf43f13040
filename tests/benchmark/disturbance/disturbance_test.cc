#include "benchmark/disturbance/disturbance.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pacemeter::benchmark {

namespace {

// ---- Judging ---------------------------------------------------------------------

LoadFigures QuietLoad() {
  LoadFigures load;
  load.threads = 1;
  load.wall_seconds = 1;
  load.own_share = 1.0;
  load.other_share = 0.0;
  load.steal_share = 0.0;
  load.throttle_events = 0;
  load.clock_drop = 0.0;
  return load;
}

TEST(JudgeLoadTest, EachFigureAgainstItsThreshold) {
  struct Case {
    LoadFigures load;
    std::string sentence;  // "" for undisturbed
  };
  auto with = [](auto member, auto value) {
    LoadFigures load = QuietLoad();
    load.*member = value;
    return load;
  };
  const Case kCases[] = {
      {QuietLoad(), ""},
      {with(&LoadFigures::own_share, kMinOwnShare), ""},
      {with(&LoadFigures::own_share, 0.8999),
       "the benchmark's threads got only 90% of their processor time"},
      {with(&LoadFigures::own_share, 0.62),
       "the benchmark's threads got only 62% of their processor time"},
      {with(&LoadFigures::other_share, kMaxOtherShare), ""},
      {with(&LoadFigures::other_share, 0.41), "other processes took 41% of the processor time"},
      {with(&LoadFigures::steal_share, kMaxStealShare), ""},
      {with(&LoadFigures::steal_share, 0.12), "the hypervisor took 12% (steal)"},
      {with(&LoadFigures::throttle_events, uint64_t{1}), "the processor throttled (1 event)"},
      {with(&LoadFigures::throttle_events, uint64_t{3}), "the processor throttled (3 events)"},
      {with(&LoadFigures::clock_drop, kMaxClockDrop), ""},
      {with(&LoadFigures::clock_drop, 0.18), "the clock ran 18% below its maximum"},
  };
  for (const Case& c : kCases) {
    const Disturbance judged = JudgeLoad(c.load);
    EXPECT_EQ(judged.Sentence(), c.sentence);
    EXPECT_EQ(judged.disturbed(), !c.sentence.empty()) << c.sentence;
    EXPECT_TRUE(judged.unknown.empty());
  }
}

TEST(JudgeLoadTest, SeveralFindingsInOrder) {
  LoadFigures load = QuietLoad();
  load.own_share = 0.58;
  load.other_share = 0.41;
  load.clock_drop = 0.2;
  load.clock_drop_from_base = true;
  const Disturbance judged = JudgeLoad(load);
  ASSERT_EQ(judged.findings.size(), 3u);
  EXPECT_EQ(judged.findings[0].cause, DisturbanceCause::kOwnShare);
  EXPECT_EQ(judged.findings[1].cause, DisturbanceCause::kOtherProcesses);
  EXPECT_EQ(judged.findings[2].cause, DisturbanceCause::kClockDrop);
  EXPECT_EQ(judged.Sentence(),
            "the benchmark's threads got only 58% of their processor time; other processes "
            "took 41% of the processor time; the clock ran 20% below its base clock");
}

TEST(JudgeLoadTest, UnknownFiguresAreNamedAndNeverDisturb) {
  LoadFigures load;
  const Disturbance judged = JudgeLoad(load);
  EXPECT_FALSE(judged.disturbed());
  EXPECT_EQ(judged.unknown, (std::vector<std::string>{"the own share", "the other processes' share",
                                                      "steal", "throttling", "the clock"}));
}

TEST(JudgeLoadTest, ThresholdsOfTheCaller) {
  LoadFigures load = QuietLoad();
  load.other_share = 0.07;
  load.throttle_events = 2;
  EXPECT_TRUE(JudgeLoad(load).disturbed());
  DisturbanceThresholds lenient;
  lenient.max_throttle_events = 2;
  EXPECT_FALSE(JudgeLoad(load, lenient).disturbed());
  DisturbanceThresholds strict = lenient;
  strict.max_other_share = 0.05;
  EXPECT_EQ(JudgeLoad(load, strict).Sentence(), "other processes took 7% of the processor time");
}

TEST(WorstLoadFiguresTest, TheWorstOfEachFigure) {
  LoadFigures single = QuietLoad();
  single.own_share = 0.95;
  single.throttle_events = 2;
  single.clock_drop = 0.3;
  single.clock_drop_from_base = true;
  LoadFigures multi = QuietLoad();
  multi.threads = 2;
  multi.other_share = 0.2;
  multi.throttle_events = 1;
  multi.clock_drop = 0.05;
  LoadFigures unknowns;  // a phase on which nothing could be read
  unknowns.threads = 1;
  unknowns.wall_seconds = 1;
  const std::vector<LoadFigures> phases = {single, multi, unknowns};

  const LoadFigures worst = WorstLoadFigures(phases);
  EXPECT_EQ(worst.threads, 2u);
  EXPECT_EQ(worst.wall_seconds, 3);
  EXPECT_EQ(worst.own_share, 0.95);
  EXPECT_EQ(worst.other_share, 0.2);
  EXPECT_EQ(worst.steal_share, 0.0);
  EXPECT_EQ(worst.throttle_events, 3u);
  EXPECT_EQ(worst.clock_drop, 0.3);
  EXPECT_TRUE(worst.clock_drop_from_base);

  EXPECT_EQ(WorstLoadFigures(std::vector<LoadFigures>{unknowns}), unknowns);
  EXPECT_EQ(WorstLoadFigures({}), LoadFigures());
}

// ---- Drift over a run --------------------------------------------------------

// A run of 14 workloads, both phases of each steady (rounds within 0.2%)
// but with the trend records given: the phases' trends are tested together.
RunResult RunWithTrends(const std::function<PhaseDrift(int phase)>& drift) {
  RunResult run;
  for (int w = 0; w < 14; ++w) {
    WorkloadResult& workload = run.workloads.emplace_back();
    workload.name = "w" + std::to_string(w);
    for (int kind = 0; kind < 2; ++kind) {
      PhaseResult phase{.threads = kind + 1, .throughput = 1000, .score = 1000};
      for (int round = 0; round < 11; ++round)
        phase.samples.push_back(1000 + (round % 3) - 1);
      phase.drift = drift(2 * w + kind);
      (kind == 0 ? workload.single : workload.multi) = phase;
    }
  }
  return run;
}

TEST(DriftedPhasesTest, TheRunsPhasesAreTestedTogether) {
  struct Case {
    const char* name;
    std::function<PhaseDrift(int)> drift;
    size_t drifted;
  };
  const std::vector<Case> cases = {
      // 0.005 would count alone, but one phase in 28 gets there by chance.
      {"one phase at p 0.005 among steady ones",
       [](int phase) {
         return PhaseDrift{-0.05, phase == 3 ? 0.005 : 0.4};
       },
       0},
      {"every phase at p 0.005: the machine changed",
       [](int) {
         return PhaseDrift{-0.05, 0.005};
       },
       28},
      {"one phase at p 1e-6",
       [](int phase) {
         return PhaseDrift{-0.05, phase == 3 ? 1e-6 : 0.4};
       },
       1},
      {"a significant trend inside its interval",
       [](int phase) {
         return PhaseDrift{-0.0001, phase == 3 ? 1e-6 : 0.4};
       },
       0},
      {"no trend anywhere",
       [](int) {
         return PhaseDrift{0.001, 1.0};
       },
       0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const RunResult run = RunWithTrends(test.drift);
    EXPECT_EQ(DriftedPhases(run).size(), test.drifted);
    const RunDisturbance judged = JudgeRun(run);
    EXPECT_EQ(judged.disturbed(), test.drifted > 0);
    EXPECT_EQ(judged.single.drifted.size() + judged.multi.drifted.size(), test.drifted);
  }
  // One phase alone is its own test.
  RunResult one;
  one.workloads.push_back(RunWithTrends([](int) { return PhaseDrift{-0.05, 0.005}; }).workloads[0]);
  one.workloads[0].multi.reset();
  EXPECT_EQ(DriftedPhases(one).size(), 1u);
}

}  // namespace

}  // namespace pacemeter::benchmark
