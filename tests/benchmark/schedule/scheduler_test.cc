// The rounds with fake workers: the shuffled order and its seed, the
// stopping rule (precision, budget, most rounds), failed, crashed and hung
// cells, a stop during a cell, pinning, drift, and the plan's limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "benchmark/disturbance/disturbance.h"
#include "benchmark/schedule/scheduler.h"
#include "benchmark/workloads/workload.h"

namespace pacemeter::benchmark {
namespace {

// A worker that answers from a function of the request, and remembers what
// it was asked.
class FakeRunner : public CellRunner {
 public:
  using Answer = std::function<CellReply(const CellRequest&)>;
  explicit FakeRunner(Answer answer) : answer_(std::move(answer)) {}
  CellReply Run(const CellRequest& request) override {
    requests.push_back(request);
    return answer_(request);
  }
  std::vector<CellRequest> requests;

 private:
  Answer answer_;
};

// A cell's reply with the given throughput.
CellReply Measured(const CellRequest& request, double throughput) {
  PhaseResult phase;
  phase.threads = request.threads;
  phase.units = 10;
  phase.amount = throughput * 0.3;
  phase.seconds = 0.3;
  phase.samples = {throughput, throughput, throughput};
  phase.throughput = throughput;
  phase.score = throughput / FindWorkload(request.workload)->reference_throughput * 1000;
  return CellReply{.phase = phase};
}

// Steady figures: every cell the same each round.
CellReply Steady(const CellRequest& request) {
  return Measured(request, 100.0 * request.threads);
}

// Figures that wander by ±5% with the round, never settling within ±1%.
CellReply Noisy(const CellRequest& request) {
  const double wobble = request.round % 2 == 0 ? 1.05 : 0.95;
  return Measured(request, 100.0 * request.threads * wobble);
}

RunPlan Plan(std::vector<std::string> workloads, unsigned min_rounds, unsigned max_rounds) {
  RunPlan plan;
  plan.workloads = std::move(workloads);
  plan.thread_counts = {1, 2};
  plan.min_rounds = min_rounds;
  plan.max_rounds = max_rounds;
  plan.order_seed = 12345;
  plan.budget_seconds = 0;
  return plan;
}

// The cell a request is: "sha1/2".
std::string CellName(const CellRequest& request) {
  return request.workload + "/" + std::to_string(request.threads);
}

TEST(SchedulerTest, EveryRoundRunsEveryCellOnceInTheSeedsShuffledOrder) {
  const RunPlan plan = Plan({"sha1", "json", "nbody"}, 5, 5);
  FakeRunner runner(Steady);
  const ScheduledRun run = RunRounds(plan, runner, {});
  ASSERT_EQ(runner.requests.size(), 5u * 6u);
  EXPECT_EQ(run.schedule.rounds, 5);
  EXPECT_EQ(run.schedule.order_seed, 12345);
  EXPECT_EQ(run.schedule.stop, "rounds");
  EXPECT_TRUE(run.results.complete);

  const std::vector<std::string> cells = {"sha1/1", "sha1/2",  "json/1",
                                          "json/2", "nbody/1", "nbody/2"};
  std::set<std::vector<std::string>> orders;
  for (unsigned round = 0; round < 5; ++round) {
    std::vector<std::string> ran, expected;
    for (size_t i = 0; i < 6; ++i) {
      const CellRequest& request = runner.requests[round * 6 + i];
      EXPECT_EQ(request.round, round);
      ran.push_back(CellName(request));
    }
    // The document's seed gives the order again.
    for (const size_t index : ShuffledOrder(plan.order_seed, round, 6))
      expected.push_back(cells[index]);
    EXPECT_EQ(ran, expected) << round;
    EXPECT_EQ(std::set<std::string>(ran.begin(), ran.end()).size(), 6u);
    orders.insert(ran);
  }
  EXPECT_GT(orders.size(), 1u) << "every round ran in the same order";
  EXPECT_NE(ShuffledOrder(1, 0, 12), ShuffledOrder(2, 0, 12));

  // One value a round, the score their median.
  ASSERT_EQ(run.results.workloads.size(), 3u);
  for (const WorkloadResult& workload : run.results.workloads) {
    ASSERT_TRUE(workload.single && workload.multi);
    EXPECT_EQ(workload.single->samples, std::vector<double>(5, 100.0));
    EXPECT_EQ(workload.multi->samples, std::vector<double>(5, 200.0));
    EXPECT_EQ(workload.single->units, 50);
    EXPECT_DOUBLE_EQ(workload.multi->throughput, 200.0);
  }
  EXPECT_TRUE(run.results.single_score && run.results.multi_score);
}

TEST(SchedulerTest, StopsAtThePrecisionTheBudgetOrTheMostRounds) {
  struct Case {
    const char* name;
    FakeRunner::Answer answer;
    double budget;
    const char* stop;
    int rounds;
  };
  const std::vector<Case> cases = {
      // Steady figures are within ±1% as soon as an interval exists.
      {"precise", Steady, 0, "precision", 6},
      {"noisy, no budget", Noisy, 0, "rounds", 10},
      // Each cell takes a second on the fake clock, 4 a round: after 6
      // rounds 24 s; 7 fit 30 s, an eighth would pass it.
      {"noisy, a budget", Noisy, 30, "budget", 7},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    RunPlan plan = Plan({"sha1", "nbody"}, 6, 10);
    plan.budget_seconds = test.budget;
    double now = 0;
    FakeRunner runner([&](const CellRequest& request) {
      now += 1;
      return test.answer(request);
    });
    RoundHooks hooks;
    hooks.clock = [&now] { return now; };
    const ScheduledRun run = RunRounds(plan, runner, hooks);
    EXPECT_EQ(run.schedule.stop, test.stop);
    EXPECT_EQ(run.schedule.rounds, test.rounds);
    EXPECT_EQ(runner.requests.size(), static_cast<size_t>(test.rounds * 4));
    EXPECT_EQ(PreciseEnough(run.results, plan.precision), std::string(test.stop) == "precision");
    if (std::string(test.stop) != "precision") {
      // Which scores fell short, in words: all four phases and both summaries.
      const std::vector<std::string> short_of = ShortOfPrecision(run.results, plan.precision);
      ASSERT_EQ(short_of.size(), 6u);
      for (const std::string& score : short_of)
        EXPECT_NE(score.find(" ± "), std::string::npos) << score;
    }
  }
}

// A cell that fails its check, crashes or hangs fails its workload: the
// reason is kept, its cells leave the later rounds, the others finish.
TEST(SchedulerTest, AFailedCellFailsItsWorkloadAndTheOthersFinish) {
  for (const char* reason : {"dump differs from the document at byte 7",
                             "the worker process was ended by signal 11 (SIGSEGV)",
                             "the worker process did not finish within 34 s and was killed"}) {
    SCOPED_TRACE(reason);
    FakeRunner runner([&](const CellRequest& request) {
      if (request.workload == "json" && request.threads == 2 && request.round == 1)
        return CellReply{.failure = reason};
      return Steady(request);
    });
    const ScheduledRun run = RunRounds(Plan({"sha1", "json", "nbody"}, 4, 4), runner, {});
    EXPECT_TRUE(run.results.complete);
    ASSERT_EQ(run.results.workloads.size(), 3u);
    const WorkloadResult& json = run.results.workloads[1];
    EXPECT_EQ(json.failure, reason);
    EXPECT_FALSE(json.single || json.multi);
    size_t json_cells_after = 0;
    for (const CellRequest& request : runner.requests)
      json_cells_after += request.workload == "json" && request.round > 1;
    EXPECT_EQ(json_cells_after, 0u);
    for (const size_t other : {0, 2}) {
      const WorkloadResult& workload = run.results.workloads[other];
      EXPECT_FALSE(workload.failure);
      ASSERT_TRUE(workload.single);
      EXPECT_EQ(workload.single->samples.size(), 4u);
    }
    // The summary is of the two that passed.
    EXPECT_NEAR(
        *run.results.single_score,
        std::sqrt(run.results.workloads[0].single->score * run.results.workloads[2].single->score),
        1e-9);
  }
  FakeRunner all_fail([](const CellRequest&) { return CellReply{.failure = "wrong"}; });
  const ScheduledRun failed = RunRounds(Plan({"sha1"}, 6, 10), all_fail, {});
  EXPECT_EQ(failed.schedule.stop, "failed");
  EXPECT_EQ(all_fail.requests.size(), 1u);
  EXPECT_FALSE(failed.results.single_score);
}

// A signal during a cell: the cell in flight is dropped, the rounds before
// it are kept, the run is incomplete.
TEST(SchedulerTest, AStopDuringACellKeepsWhatFinished) {
  std::atomic<int> stop = 0;
  FakeRunner runner([&](const CellRequest& request) {
    if (request.round == 2 && request.workload == "nbody") {
      stop = 2;  // SIGINT, as the handler stores it
      return CellReply{.stopped = true};
    }
    return Steady(request);
  });
  RoundHooks hooks;
  hooks.stop = &stop;
  const ScheduledRun run = RunRounds(Plan({"sha1", "nbody"}, 6, 6), runner, hooks);
  EXPECT_FALSE(run.results.complete);
  EXPECT_EQ(run.schedule.stop, "stopped");
  EXPECT_EQ(run.schedule.rounds, 2);
  ASSERT_EQ(run.results.workloads.size(), 2u);
  for (const WorkloadResult& workload : run.results.workloads) {
    EXPECT_FALSE(workload.failure);
    ASSERT_TRUE(workload.single);
    EXPECT_GE(workload.single->samples.size(), 2u);
  }
  // Nothing ran after the stop.
  EXPECT_EQ(runner.requests.back().workload, "nbody");
  EXPECT_EQ(runner.requests.back().round, 2u);

  // A stop in the first cell of the first round: every workload is listed,
  // none ran, and the document keeps them so; none counts as run.
  std::atomic<int> early = 0;
  FakeRunner first_cell([&](const CellRequest&) {
    early = 2;
    return CellReply{.stopped = true};
  });
  RoundHooks early_hooks;
  early_hooks.stop = &early;
  RunDocument stopped;
  stopped.time = "2026-12-14T04:00:00Z";
  stopped.results =
      RunRounds(Plan({"sha1", "nbody", "json"}, 6, 6), first_cell, early_hooks).results;
  ASSERT_EQ(stopped.results.workloads.size(), 3u);
  for (const WorkloadResult& workload : stopped.results.workloads) {
    EXPECT_FALSE(workload.single || workload.multi || workload.failure) << workload.name;
    EXPECT_EQ(workload.unit, FindWorkload(workload.name)->unit);
  }
  EXPECT_TRUE(WorkloadsRun(stopped).empty());
  EXPECT_EQ(ReadRunDocument(ParseRunJson(DumpJson(WriteRunDocument(stopped)))).results,
            stopped.results);
}

TEST(SchedulerTest, SingleThreadedCellsMoveFromProcessorToProcessor) {
  RunPlan plan = Plan({"sha1"}, 4, 4);
  plan.processors = {3, 5};
  FakeRunner runner(Steady);
  const ScheduledRun pinned = RunRounds(plan, runner, {});
  for (const CellRequest& request : runner.requests) {
    if (request.threads == 1)
      EXPECT_EQ(request.processors, std::vector<int>{request.round % 2 ? 5 : 3});
    else
      EXPECT_EQ(request.processors, (std::vector<int>{3, 5}));
  }
  EXPECT_TRUE(pinned.schedule.pinned);
  EXPECT_EQ(pinned.schedule.processors, (std::vector<int64_t>{3, 5}));

  FakeRunner refused([](const CellRequest& request) {
    CellReply reply = Steady(request);
    reply.pinning = "processor 5: Invalid argument";
    return reply;
  });
  const ScheduledRun unpinned = RunRounds(plan, refused, {});
  EXPECT_FALSE(unpinned.schedule.pinned);
  EXPECT_EQ(unpinned.schedule.pinning, "processor 5: Invalid argument");
  EXPECT_TRUE(unpinned.results.complete);
}

// Round values that move with time are told apart from noise: a drift
// larger than the interval is a disturbance of its own kind, in words.
TEST(SchedulerTest, DriftIsToldApartFromNoise) {
  struct Case {
    const char* name;
    std::vector<double> rounds;
    bool drifted;
  };
  const std::vector<Case> cases = {
      {"flat noise", {1000, 1003, 998, 1001, 999, 1002, 1000, 997, 1001, 1003, 999, 1000}, false},
      {"a 1% monotone fall in noise",
       {1000, 999.5, 998.4, 997.9, 997.6, 996, 995.7, 994.2, 993.8, 992.1, 991.5, 990},
       true},
      {"a step down by 10%",
       {1000, 1001, 999, 1000, 1002, 998, 900, 901, 899, 900, 902, 898},
       true},
      {"one wild round",
       {1000, 1001, 999, 1000, 1002, 600, 1000, 999, 1001, 1000, 1002, 998},
       false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    FakeRunner runner([&](const CellRequest& request) {
      return Measured(request, test.rounds[request.round] * request.threads);
    });
    RunPlan plan = Plan({"nbody"}, 12, 12);
    const ScheduledRun run = RunRounds(plan, runner, {});
    const PhaseResult& single = *run.results.workloads[0].single;
    ASSERT_TRUE(single.drift);
    const std::vector<const PhaseResult*> drifted = DriftedPhases(run.results);
    EXPECT_EQ(std::find(drifted.begin(), drifted.end(), &single) != drifted.end(), test.drifted)
        << single.drift->change << " p " << single.drift->p_value;
    const RunDisturbance judged = JudgeRun(run.results);
    EXPECT_EQ(judged.disturbed(), test.drifted);
    if (test.drifted) {
      EXPECT_LT(single.drift->change, 0);
      EXPECT_NE(judged.Summary().find("single-threaded scores fell"), std::string::npos)
          << judged.Summary();
      EXPECT_NE(judged.Summary().find("the machine's speed changed during the run"),
                std::string::npos);
    }
  }
}

// A phase's load is judged over all its rounds: a moment of steal in one
// round of ten does not mark it, a busy machine through every round does.
TEST(SchedulerTest, ALoadIsJudgedOverAllRounds) {
  struct Case {
    const char* name;
    std::function<PhaseLoad(unsigned round)> load;
    bool disturbed;
  };
  const std::vector<Case> cases = {
      {"quiet",
       [](unsigned) {
         return PhaseLoad{.own_share = 0.99, .other_share = 0.01, .steal_share = 0.0};
       },
       false},
      {"steal in one round",
       [](unsigned round) {
         return PhaseLoad{
             .own_share = 0.97, .other_share = 0.0, .steal_share = round == 3 ? 0.2 : 0.0};
       },
       false},
      {"busy throughout",
       [](unsigned) {
         return PhaseLoad{.own_share = 0.55, .other_share = 0.45, .steal_share = 0.0};
       },
       true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    FakeRunner runner([&](const CellRequest& request) {
      CellReply reply = Steady(request);
      reply.phase->load = test.load(request.round);
      return reply;
    });
    const ScheduledRun run = RunRounds(Plan({"nbody"}, 10, 10), runner, {});
    const PhaseResult& single = *run.results.workloads[0].single;
    ASSERT_TRUE(single.load);
    EXPECT_EQ(single.load->disturbance.has_value(), test.disturbed)
        << single.load->disturbance.value_or("");
    EXPECT_EQ(JudgeRun(run.results).disturbed(), test.disturbed);
  }
}

TEST(SchedulerTest, ThePlanFollowsTheRequest) {
  const RunPlan full = PlanRun({.threads = 2});
  EXPECT_EQ(full.workloads.size(), AllWorkloads().size());
  EXPECT_EQ(full.thread_counts, (std::vector<unsigned>{1, 2}));
  EXPECT_EQ(full.min_rounds, kMinRounds);
  EXPECT_EQ(full.max_rounds, kMaxRounds);
  EXPECT_EQ(full.budget_seconds, kBudgetSeconds);
  EXPECT_LT(full.order_seed, uint64_t{1} << 63);

  const RunPlan quick =
      PlanRun({.workloads = {"nbody", "sha1", "nbody"}, .threads = 2, .quick = true});
  EXPECT_EQ(quick.workloads, (std::vector<std::string>{"nbody", "sha1"}));
  EXPECT_EQ(quick.min_rounds, kQuickRounds);
  EXPECT_EQ(quick.max_rounds, kQuickRounds);
  EXPECT_EQ(quick.sample_seconds, kQuickSampleSeconds);

  // A budget the fewest rounds would overrun shortens the samples to fit it.
  const RunPlan tight = PlanRun({.workloads = {"nbody"}, .threads = 2, .time = 2.0});
  EXPECT_LT(tight.sample_seconds, kCellSampleSeconds);
  EXPECT_LE(tight.CellSeconds() * static_cast<double>(tight.cells() * tight.min_rounds),
            2.0 + 1e-9);
  // One that even the shortest samples overrun is refused, naming the least.
  try {
    (void)PlanRun({.threads = 2, .time = 1.0});
    ADD_FAILURE() << "a budget of 1 s for 72 cells was taken";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("too short"), std::string::npos) << error.what();
  }
  EXPECT_THROW((void)PlanRun({.workloads = {"bogus"}}), std::invalid_argument);
  EXPECT_THROW((void)PlanRun({.precision = 0.0}), std::invalid_argument);
  EXPECT_THROW((void)PlanRun({.samples = kMaxSamples + 1}), std::invalid_argument);
}

}  // namespace
}  // namespace pacemeter::benchmark
