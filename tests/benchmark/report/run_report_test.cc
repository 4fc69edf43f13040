#include "benchmark/report/run_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/result_fixture.h"

namespace pacemeter::benchmark {

namespace {

using test::Phase;
using test::StoppedRun;
using test::Workload;
using testing::HasSubstr;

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

TEST(RunReportTest, ScalingShowsThroughputAndEfficiencyPerThreadCount) {
  RunResult result;
  WorkloadResult sha1 = Workload("sha1", "MiB/s", Phase(1, 1000, 985), Phase(4, 3000, 2955));
  sha1.scaling = {Phase(1, 1000, 985), Phase(2, 1960, 1931), Phase(4, 3000, 2955)};
  result.workloads = {sha1, Workload("json", "MiB/s", std::nullopt, std::nullopt, "dump differs")};
  const std::string text = FormatScaling(result);
  EXPECT_EQ(text,
            "\nScaling (throughput and efficiency = throughput / (threads x 1 thread))\n"
            "  workload  threads  throughput         efficiency\n"
            "  sha1            1      1000.0  MiB/s        100%\n"
            "  sha1            2      1960.0  MiB/s         98%\n"
            "  sha1            4      3000.0  MiB/s         75%\n");
  EXPECT_THAT(FormatRunReport(result, 4), HasSubstr(text));
  EXPECT_EQ(FormatScaling(StoppedRun()), "");
}

}  // namespace

}  // namespace pacemeter::benchmark
