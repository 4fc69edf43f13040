// Several processes saving into one results database at the same moment:
// every run lands, nothing is corrupted.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "benchmark/results/results_store.h"
#include "tests/support/test_util.h"

// The test's own environment, handed unchanged to each spawned saver.
extern char** environ;

namespace pacemeter::benchmark {
namespace {

// Three savers per round over four rounds, each saving four runs, so the database should end with
// 3 x 4 x 4 = 48 runs.
constexpr int kSavers = 3;
constexpr int kRunsEach = 4;
constexpr int kRounds = 4;

TEST(ResultsConcurrencyTest, ProcessesSavingAtOnceAllLand) {
  if (const std::string why = test::WhyBuiltProgramsCannotRun(); !why.empty())
    GTEST_SKIP() << why;
  test::TempDir dir;
  // The first round also creates the database from nothing, in all savers at once.
  std::string database = (dir.path() / "new/results.db").string();
  std::set<int64_t> expected_scores;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    // O_CLOEXEC keeps the original pipe descriptors out of the savers; only the copies made on
    // their stdin and stdout survive the spawn.
    int release[2], ready[2];
    ASSERT_EQ(pipe2(release, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(ready, O_CLOEXEC), 0);
    std::vector<pid_t> savers;
    for (int saver = 0; saver < kSavers; ++saver) {
      // Seeds run from 1 to 12 with no repeats, and each saver is expected to store single scores
      // seed*1000 to seed*1000+3; seed 5, for example, gives 5000 to 5003.
      int seed = round * kSavers + saver + 1;
      std::string seed_text = std::to_string(seed), count_text = std::to_string(kRunsEach);
      for (int i = 0; i < kRunsEach; ++i)
        expected_scores.insert(seed * 1000 + i);
      posix_spawn_file_actions_t actions;
      posix_spawn_file_actions_init(&actions);
      posix_spawn_file_actions_adddup2(&actions, release[0], STDIN_FILENO);
      posix_spawn_file_actions_adddup2(&actions, ready[1], STDOUT_FILENO);
      std::string program = RESULTS_SAVER_PATH;
      char* argv[] = {program.data(), database.data(), seed_text.data(), count_text.data(),
                      nullptr};
      pid_t pid = 0;
      ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ), 0);
      posix_spawn_file_actions_destroy(&actions);
      savers.push_back(pid);
    }
    // With the parent's write end of ready closed, a saver that dies early makes read return 0 and
    // fail the assertion instead of blocking forever.
    close(release[0]);
    close(ready[1]);
    // Every saver is waiting at the barrier before any is let go.
    for (int saver = 0; saver < kSavers; ++saver) {
      char byte = 0;
      ASSERT_EQ(read(ready[0], &byte, 1), 1);
    }
    close(ready[0]);
    // This was the last write end of release, so every saver reading stdin sees end of file at the
    // same moment.
    close(release[1]);
    for (pid_t pid : savers) {
      int status = -1;
      ASSERT_EQ(waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "saver status " << status;
    }
  }

  ResultsStore store(database);
  // The limit of 1000 is far above the 48 runs expected, so History should return every stored
  // run.
  std::vector<StoredRun> runs = store.History(1000);
  std::set<int64_t> scores;
  for (const StoredRun& run : runs)
    scores.insert(static_cast<int64_t>(*run.single_score));
  // A lost run shows as a missing score and a duplicated one as an extra row, so the count and the
  // set are checked together.
  EXPECT_EQ(runs.size(), static_cast<size_t>(kRounds * kSavers * kRunsEach));
  EXPECT_EQ(scores, expected_scores);
}

}  // namespace
}  // namespace pacemeter::benchmark
