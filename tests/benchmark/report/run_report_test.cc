#include "benchmark/report/run_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "benchmark/report/text_table.h"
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

// A workload a stopped run never reached is listed as not run, in the text
// and in CSV, and changes no score.
TEST(RunReportTest, AWorkloadNeverReachedIsNotRun) {
  RunResult result = StoppedRun();
  const std::string before = FormatRunReport(result, 2);
  result.workloads.push_back(Workload("json", "MiB/s", std::nullopt, std::nullopt));
  const std::string text = FormatRunReport(result, 2);
  EXPECT_THAT(text, testing::ContainsRegex("\njson +- +- +- +- +not run\n"));
  EXPECT_THAT(FormatRunCsv(result, 2), HasSubstr("\r\njson,MiB/s,,,,,2,,,,,not run,"));
  EXPECT_EQ(text.substr(text.find("Score (")), before.substr(before.find("Score (")));
}

// Beside the summary, a sub-score for each category the run has; none
// where it has only one.
TEST(RunReportTest, SubScoresByCategory) {
  RunResult result = StoppedRun();
  result.workloads[0].category = "integer";
  result.workloads[1].category = "integer";
  result.workloads[2].category = "floating_point";
  const std::string text = FormatRunReport(result, 2);
  EXPECT_THAT(text, HasSubstr("\n  Integer workloads: single-threaded 1002.3, multi-threaded "
                              "1980.1\n  Floating point workloads: single-threaded 1010.0, "
                              "multi-threaded -\n"));
  const std::string csv = FormatRunCsv(result, 2);
  EXPECT_THAT(csv, HasSubstr("\r\nsummary_integer,,1002.3,"));
  EXPECT_THAT(csv, HasSubstr("\r\nsummary_floating_point,,1010,"));
  result.workloads[2].category = "integer";
  EXPECT_THAT(FormatRunReport(result, 2), testing::Not(HasSubstr("workloads:")));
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

// One thread in both phases: one score and one throughput column, one
// summary score.
TEST(RunReportTest, OneThreadShowsOneColumnOfEach) {
  RunResult result;
  result.workloads = {Workload("sha1", "MiB/s", Phase(1, 1015.25, 1002.3), Phase(1, 1010, 997))};
  result.single_score = 1002.3;
  result.multi_score = 997;
  EXPECT_EQ(FormatRunReport(result, 1),
            "Workload   Score  Throughput (1 thread)  Result\n"
            "sha1      1002.3  1015.2 MiB/s           passed\n"
            "\n"
            "Score (geometric mean, 1 thread): 1002.3\n");
}

// In colour the failures are red and the incomplete note yellow; the
// columns stay where they were.
TEST(RunReportTest, ColourMarksFailuresWithoutMovingColumns) {
  const std::string plain = FormatRunReport(StoppedRun(), 2);
  const std::string colour = FormatRunReport(StoppedRun(), 2, /*colour=*/true);
  EXPECT_THAT(colour, testing::ContainsRegex("\nbzip2 +- +- +- +- +\x1b\\[31mfailed: round trip "
                                             "differs at byte 12\\\\x1b\\[2J\x1b\\[0m\n"));
  EXPECT_THAT(colour, HasSubstr("\x1b[31mFailed: bzip2 (left out of the score)\x1b[0m\n"));
  EXPECT_THAT(colour, HasSubstr("\x1b[33mIncomplete: the run was stopped"));
  std::string stripped = colour;
  for (const char* code : {"\x1b[31m", "\x1b[33m", "\x1b[0m"}) {
    for (size_t at; (at = stripped.find(code)) != std::string::npos;)
      stripped.erase(at, std::string_view(code).size());
  }
  EXPECT_EQ(stripped, plain);
}

TEST(RunReportTest, CsvOfTheTable) {
  RunResult result = StoppedRun();
  result.workloads[1].failure = "round trip, \"byte\" 12";
  EXPECT_EQ(FormatRunCsv(result, 2),
            "workload,unit,single_score,single_low,single_high,single_throughput,multi_threads,"
            "multi_score,multi_low,multi_high,multi_throughput,result,failure,single_coverage,"
            "multi_coverage,single_disturbance,multi_disturbance\r\n"
            "sha1,MiB/s,1002.3,,,1015.25,2,1980.14,,,2010.5,passed,,,,,\r\n"
            "bzip2,MiB/s,,,,,2,,,,,failed,\"round trip, \"\"byte\"\" 12\",,,,\r\n"
            "nbody,steps/s,1010,,,300000,2,,,,,not finished,,,,,\r\n"
            "summary,,1006.1,,,,2,1980.14,,,,not finished,,,,,\r\n");
}

// What the text says beyond the table is in the CSV too: each interval's
// coverage, what disturbed a phase and the run, and a scaling run's steps.
TEST(RunReportTest, CsvCarriesCoverageDisturbanceAndScaling) {
  RunResult result;
  WorkloadResult& sha1 = result.workloads.emplace_back();
  sha1.name = "sha1";
  sha1.unit = "MiB/s";
  PhaseResult one{.threads = 1,
                  .units = 9,
                  .amount = 9,
                  .seconds = 1,
                  .throughput = 100,
                  .score = 1000,
                  .samples = {99, 100, 101}};
  PhaseResult two = one;
  two.threads = 2;
  two.load = PhaseLoad{.own_share = 0.5, .disturbance = "other processes took 41%"};
  sha1.single = one;
  sha1.multi = two;
  sha1.scaling = {one, two};
  result.single_score = 1000;
  result.multi_score = 1000;
  const std::string csv = FormatRunCsv(result, 2);
  // Three rounds: [min, max] holds the median with 75%.
  EXPECT_NE(csv.find("\r\nsha1,MiB/s,1000,990,1010,100,2,1000,990,1010,100,passed,,0.75,0.75,,"
                     "other processes took 41%\r\n"),
            std::string::npos)
      << csv;
  EXPECT_THAT(csv, testing::ContainsRegex("\r\nsummary,,1000,990[.0-9]*,10(09|10)[.0-9]*,,2,1000,"
                                          "[.0-9]+,[.0-9]+,,,,0.75,0.75,1 of 1 multi-threaded "
                                          "phases: the benchmark's threads got only 50%"));
  EXPECT_NE(csv.find("\r\nsummary,,"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\r\nsha1,MiB/s,,,,,2,1000,990,1010,100,scaling step,,,0.75,,"
                     "other processes took 41%\r\n"),
            std::string::npos)
      << csv;
  EXPECT_NE(csv.find("\r\nsha1,MiB/s,,,,,1,1000,990,1010,100,scaling step,,,0.75,,\r\n"),
            std::string::npos)
      << csv;
}

TEST(RunReportTest, CsvRecordQuotesWhatRfc4180Asks) {
  const struct {
    std::vector<CsvField> fields;
    std::string expected;
  } kCases[] = {
      {{"a", "b"}, "a,b\r\n"},
      {{"", ""}, ",\r\n"},
      {{"a,b"}, "\"a,b\"\r\n"},
      {{"say \"hi\""}, "\"say \"\"hi\"\"\"\r\n"},
      {{"caf\xe9"}, "caf\\xe9\r\n"},  // made valid UTF-8
      // No control character reaches the reader raw: not a terminal's
      // escape sequence (OSC 52 sets the clipboard), nor a line break.
      {{"a\x1b]52;c;ZXZpbA==\a", "\x1b[2J\x7f\xc2\x9b"},
       "a\\x1b]52;c;ZXZpbA==\\x07,\\x1b[2J\\x7f\\xc2\\x9b\r\n"},
      {{"two\nlines", "cr\r"}, "two\\x0alines,cr\\x0d\r\n"},
      // Format characters are text.
      {{"a\u202eb"}, "a\u202eb\r\n"},
      // What a spreadsheet would run as a formula is made text.
      {{"=HYPERLINK(\"http://x\",\"y\")"}, "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"\r\n"},
      {{"=cmd|' /C calc'!A0", "+1", "-2+3", "@SUM(A1)"},
       "'=cmd|' /C calc'!A0,'+1,'-2+3,'@SUM(A1)\r\n"},
      {{"\tx", "\rx"}, "'\\x09x,'\\x0dx\r\n"},
      {{"a=1", "x-y"}, "a=1,x-y\r\n"},
      // The program's own numbers stay numbers.
      {{CsvNumber(-0.5), CsvNumber(1002.25), CsvNumber(std::nullopt)}, "-0.5,1002.25,\r\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(CsvRecord(c.fields), c.expected);
  }
}

}  // namespace

}  // namespace pacemeter::benchmark
