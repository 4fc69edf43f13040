/*
 * Tests rescoring of stored runs, where a phase's score is its throughput divided by a reference,
 * times 1000. The single-thread reference applies on one thread and the multi-thread one on more.
 * For documents of formats 1 to 3, RescoreRun recomputes scores, categories and the geometric-mean
 * summaries and returns true. A document from the fixture's default settings comes back unchanged,
 * with false. Every document is built by ReadRunDocument from test::ResultObject.
 */
#include "benchmark/workloads/scoring.h"

#include <gtest/gtest.h>

#include <cmath>

#include "benchmark/workloads/workload.h"
#include "tests/support/result_fixture.h"

namespace pacemeter::benchmark {
namespace {

// Returns the divisor a score uses, the multi-thread one when multi is set; name must be a
// registered workload.
double Reference(const char* name, bool multi) {
  const WorkloadDefinition& workload = *FindWorkload(name);
  return multi ? workload.reference_multi_throughput : workload.reference_throughput;
}

// The reference machine scores 1000 in both phases: a multi-threaded
// reference is that machine's throughput on all its threads, not twice one.
TEST(ScoringTest, EveryWorkloadHasBothReferencesAndACategory) {
  for (const WorkloadDefinition& workload : AllWorkloads()) {
    SCOPED_TRACE(workload.name);
    EXPECT_GT(workload.reference_throughput, 0);
    EXPECT_GT(workload.reference_multi_throughput, workload.reference_throughput);
    // Scoring the reference throughput itself gives exactly 1000 in either phase, since throughput
    // over reference is 1.
    EXPECT_DOUBLE_EQ(ScoreOf(workload, workload.reference_throughput, false), 1000);
    EXPECT_DOUBLE_EQ(ScoreOf(workload, workload.reference_multi_throughput, true), 1000);
    const std::string_view category = CategoryName(workload.category);
    EXPECT_TRUE(category == kIntegerCategory || category == kFloatingPointCategory);
  }
}

TEST(ScoringTest, OlderDocumentsAreScoredAgainFromTheirThroughputs) {
  for (const int format : {1, 2, 3}) {
    SCOPED_TRACE(format);
    // The fixture's workloads start with sha1 and then nbody, which the indexes below rely on.
    RunDocument run = ReadRunDocument(test::ResultObject({.format = format}));
    // A workload this program does not know keeps what it had.
    WorkloadResult& unknown = run.results.workloads.emplace_back();
    unknown.name = "future";
    // With no definition to score against, its stored score of 777 must pass through unchanged and
    // still count in the summary.
    unknown.single = test::Phase(1, 50, 777);
    ASSERT_TRUE(RescoreRun(run));
    EXPECT_TRUE(run.rescored);

    const WorkloadResult& sha1 = run.results.workloads[0];
    const WorkloadResult& nbody = run.results.workloads[1];
    EXPECT_EQ(sha1.category, "integer");
    EXPECT_EQ(nbody.category, "floating_point");
    EXPECT_EQ(unknown.category, std::nullopt);
    EXPECT_NEAR(sha1.single->score, 1015.0 / Reference("sha1", false) * 1000, 1e-6);
    EXPECT_NEAR(sha1.multi->score, 2000.0 / Reference("sha1", true) * 1000, 1e-6);
    EXPECT_NEAR(nbody.single->score, 12.5 / Reference("nbody", false) * 1000, 1e-6);
    EXPECT_DOUBLE_EQ(run.results.workloads[2].single->score, 777);
    // The summaries follow the new scores (geometric means).
    EXPECT_NEAR(*run.results.single_score,
                std::cbrt(sha1.single->score * nbody.single->score * 777), 1e-6);
    // The multi summary equals sha1's multi score alone, so sha1's is the only multi score
    // counted.
    EXPECT_DOUBLE_EQ(*run.results.multi_score, sha1.multi->score);
    // The samples keep their place around the new score.
    if (format >= 2) {
      // Index 1 of the score samples is the one that must land exactly on the new score.
      const std::vector<double> samples = ScoreSamples(*sha1.multi);
      EXPECT_DOUBLE_EQ(samples[1], sha1.multi->score);
    }
  }
}

TEST(ScoringTest, ScalingStepsAboveOneThreadCountAgainstAllReferenceThreads) {
  RunDocument run = ReadRunDocument(test::ResultObject({.format = 3}));
  WorkloadResult& sha1 = run.results.workloads[0];
  // Only the one-thread step uses the single reference; 1900 on two threads is divided by the
  // multi reference, not twice the single.
  sha1.scaling = {test::Phase(1, 1000, 1), test::Phase(2, 1900, 1), test::Phase(4, 3000, 1)};
  ASSERT_TRUE(RescoreRun(run));
  EXPECT_NEAR(sha1.scaling[0].score, 1000 / Reference("sha1", false) * 1000, 1e-6);
  EXPECT_NEAR(sha1.scaling[1].score, 1900 / Reference("sha1", true) * 1000, 1e-6);
  EXPECT_NEAR(sha1.scaling[2].score, 3000 / Reference("sha1", true) * 1000, 1e-6);
}

TEST(ScoringTest, TodaysDocumentsAreLeftAlone) {
  RunDocument run = ReadRunDocument(test::ResultObject());
  // The copy lets the test check that a false return also means no field changed.
  const RunDocument before = run;
  EXPECT_FALSE(RescoreRun(run));
  EXPECT_EQ(run, before);
}

}  // namespace
}  // namespace pacemeter::benchmark
