// Cells in real worker processes: the program's test twin started through a
// small shell wrapper that logs each start (and, for some cells, crashes,
// hangs or writes garbage instead), so the tests count the processes and
// see what becomes of each kind of death.
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "benchmark/schedule/scheduler.h"
#include "benchmark/schedule/worker.h"
#include "tests/support/fault_env.h"

namespace pacemeter::benchmark {
namespace {

namespace fs = std::filesystem;

class WorkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("pacemeter-worker-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    log_ = (dir_ / "starts").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A wrapper that logs its process id, then runs `body` (shell text that
  // sees the worker's arguments in "$*") and else becomes the real worker.
  std::string Wrapper(const std::string& body = "") {
    const std::string path = (dir_ / "worker.sh").string();
    std::ofstream script(path);
    script << "#!/bin/sh\necho $$ >> '" << log_ << "'\n"
           << body << "\nexec '" << FAULT_PROGRAM_PATH << "' \"$@\"\n";
    script.close();
    fs::permissions(path, fs::perms::owner_all);
    return path;
  }

  std::vector<std::string> Starts() const {
    std::ifstream in(log_);
    std::vector<std::string> pids;
    for (std::string line; std::getline(in, line);)
      pids.push_back(line);
    return pids;
  }

  static CellRequest Request(const std::string& workload, unsigned threads = 1) {
    CellRequest request;
    request.workload = workload;
    request.threads = threads;
    request.samples = 3;
    request.sample_seconds = 0.01;
    request.watch = true;
    request.deadline_seconds = 30;
    return request;
  }

  fs::path dir_;
  std::string log_;
};

// A quick run whose every cell is a process of its own.
TEST_F(WorkerTest, EveryCellOfEveryRoundIsAFreshProcess) {
  ProcessCellRunner runner(nullptr, "/bin/sh", {Wrapper()});
  PlanRequest request{.workloads = {"sha1", "nbody"}, .threads = 2, .quick = true};
  const RunPlan plan = PlanRun(request);
  const ScheduledRun run = RunRounds(plan, runner, {});
  ASSERT_TRUE(run.results.complete);
  const std::vector<std::string> starts = Starts();
  EXPECT_EQ(starts.size(), kQuickRounds * 4);
  EXPECT_EQ(runner.started(), static_cast<int>(kQuickRounds * 4));
  EXPECT_EQ(std::set<std::string>(starts.begin(), starts.end()).size(), starts.size());
  for (const WorkloadResult& workload : run.results.workloads) {
    SCOPED_TRACE(workload.name);
    EXPECT_FALSE(workload.failure);
    ASSERT_TRUE(workload.single && workload.multi);
    EXPECT_EQ(workload.single->samples.size(), kQuickRounds);
    EXPECT_EQ(workload.multi->threads, 2);
    EXPECT_GT(workload.single->score, 0);
    // The worker watched its cell.
    EXPECT_TRUE(workload.single->load);
  }
  EXPECT_TRUE(run.schedule.pinned) << run.schedule.pinning.value_or("");
}

// Each way a worker can die is its cell's failure, with the reason.
TEST_F(WorkerTest, AWorkerThatDiesIsItsCellsFailure) {
  struct Case {
    const char* name;
    const char* body;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"killed", "kill -KILL $$", "the worker process was ended by signal 9 (SIGKILL)"},
      {"crashed", "kill -SEGV $$", "the worker process was ended by signal 11 (SIGSEGV)"},
      {"exits", "exit 3", "the worker process ended with status 3"},
      {"garbage", "echo hello; exit 0", "the worker process's report does not read: not JSON"},
      {"hangs", "exec sleep 20", "the worker process did not finish within 1 s and was killed"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    ProcessCellRunner runner(nullptr, "/bin/sh", {Wrapper(test.body)});
    CellRequest request = Request("nbody");
    request.deadline_seconds = 1;
    const auto started = std::chrono::steady_clock::now();
    const CellReply reply = runner.Run(request);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_FALSE(reply.phase);
    ASSERT_TRUE(reply.failure);
    EXPECT_TRUE(reply.failure->starts_with(test.reason)) << *reply.failure;
  }
}

// A run in which one worker is killed: that workload fails, the others are
// measured in every round.
TEST_F(WorkerTest, ARunGoesOnPastAKilledWorker) {
  ProcessCellRunner runner(
      nullptr, "/bin/sh",
      {Wrapper("case \"$*\" in *'--workload json --threads 2'*) kill -KILL $$;; esac")});
  const RunPlan plan =
      PlanRun({.workloads = {"sha1", "json", "nbody"}, .threads = 2, .quick = true});
  const ScheduledRun run = RunRounds(plan, runner, {});
  EXPECT_TRUE(run.results.complete);
  ASSERT_EQ(run.results.workloads.size(), 3u);
  EXPECT_EQ(run.results.workloads[1].failure, "the worker process was ended by signal 9 (SIGKILL)");
  for (const size_t other : {0, 2}) {
    ASSERT_TRUE(run.results.workloads[other].multi);
    EXPECT_EQ(run.results.workloads[other].multi->samples.size(), kQuickRounds);
  }
}

// The worker's own check, through the fault switch of the test twin.
TEST_F(WorkerTest, AFailedCheckComesBackAsTheReason) {
  test::ScopedFaultWorkload fault("json");
  ProcessCellRunner runner(nullptr, FAULT_PROGRAM_PATH);
  const CellReply reply = runner.Run(Request("json", 2));
  ASSERT_TRUE(reply.failure);
  EXPECT_TRUE(reply.failure->starts_with("thread 1: dump differs")) << *reply.failure;
  const CellReply other = runner.Run(Request("sha1"));
  EXPECT_FALSE(other.failure);
  EXPECT_TRUE(other.phase);
}

// A signal to the program during a worker ends the worker at once.
TEST_F(WorkerTest, AStopEndsTheWorkerInFlight) {
  std::atomic<int> stop = 0;
  ProcessCellRunner runner(&stop, FAULT_PROGRAM_PATH);
  CellRequest request = Request("nbody");
  request.sample_seconds = 30;
  std::thread signaller([&stop] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    stop = SIGTERM;
  });
  const auto started = std::chrono::steady_clock::now();
  const CellReply reply = runner.Run(request);
  signaller.join();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  EXPECT_TRUE(reply.stopped);
  EXPECT_FALSE(reply.failure);
}

TEST(WorkerArgumentsTest, ABadArgumentIsRefusedWithStatusTwo) {
  EXPECT_EQ(WorkerMain({"--workload", "bogus", "--threads", "1"}), 2);
  EXPECT_EQ(WorkerMain({"--threads", "many"}), 2);
  EXPECT_EQ(WorkerMain({"--workload"}), 2);
  EXPECT_EQ(WorkerMain({"--frobnicate", "1"}), 2);
}

}  // namespace
}  // namespace pacemeter::benchmark
