#include "benchmark/report/run_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pacemeter::benchmark {

namespace {

using testing::HasSubstr;

PhaseResult Phase(unsigned threads, double throughput, double score) {
  return {.threads = threads,
          .units = 40,
          .amount = throughput * 0.5,
          .seconds = 0.5,
          .throughput = throughput,
          .score = score};
}

WorkloadResult Workload(std::string name,
                        std::string unit,
                        std::optional<PhaseResult> single,
                        std::optional<PhaseResult> multi,
                        std::optional<std::string> failure = std::nullopt) {
  WorkloadResult workload;
  workload.name = std::move(name);
  workload.unit = std::move(unit);
  workload.single = single;
  workload.multi = multi;
  workload.failure = std::move(failure);
  return workload;
}

// sha1 passed, bzip2 failed with a reason that holds an escape sequence,
// nbody was stopped before its multi-threaded phase.
RunResult StoppedRun() {
  RunResult result;
  result.workloads = {
      Workload("sha1", "MiB/s", Phase(1, 1015.25, 1002.3), Phase(2, 2010.5, 1980.14)),
      Workload("bzip2", "MiB/s", Phase(1, 20, 990), std::nullopt,
               "round trip differs at byte 12\x1b[2J"),
      Workload("nbody", "steps/s", Phase(1, 300000, 1010), std::nullopt),
  };
  result.single_score = 1006.1;
  result.multi_score = 1980.14;
  result.complete = false;
  return result;
}

TEST(RunReportTest, TextTable) {
  const std::string text = FormatRunReport(StoppedRun(), 2);
  EXPECT_THAT(text, HasSubstr("Throughput (2 threads)"));
  // Scores are right-aligned under their headings, one decimal.
  EXPECT_THAT(text,
              testing::ContainsRegex("\nsha1  +1002\\.3  +1980\\.1  +1015\\.2 MiB/s +2010\\.5 "
                                     "MiB/s +passed\n"));
  // A failed workload shows no figures, and why it failed, escaped.
  EXPECT_THAT(text, testing::ContainsRegex("\nbzip2 +- +- +- +- +failed: round trip differs at "
                                           "byte 12\\\\x1b\\[2J\n"));
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
  EXPECT_THAT(
      text, testing::ContainsRegex("\nnbody +1010\\.0 +- +300000\\.0 steps/s +- +not finished\n"));
  EXPECT_THAT(text,
              HasSubstr("Score (geometric mean): single-threaded 1006.1, multi-threaded 1980.1\n"));
  EXPECT_THAT(text, HasSubstr("Failed: bzip2 (left out of the score)\n"));
  EXPECT_THAT(text, HasSubstr("Incomplete:"));
}

TEST(RunReportTest, TextOfARunWithoutScores) {
  RunResult result;
  result.workloads = {Workload("sha1", "MiB/s", std::nullopt, std::nullopt, "digest wrong")};
  const std::string text = FormatRunReport(result, 1);
  EXPECT_THAT(text, HasSubstr("Throughput (1 thread) "));
  EXPECT_THAT(text, HasSubstr("Score: none, no workload passed\n"));
  EXPECT_THAT(text, testing::Not(HasSubstr("Incomplete")));
}

}  // namespace

}  // namespace pacemeter::benchmark
