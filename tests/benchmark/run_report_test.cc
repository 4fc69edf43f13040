/*
 * Tests the text report and the JSON document of a benchmark run. Phase and Workload build results
 * with fixed figures, and StoppedRun is a run with one passed, one failed and one unfinished
 * workload. TextTable checks how the text shows each of the three. DocumentShape dumps the run to
 * JSON, parses it back, and checks key order and values. The remaining tests cover a run with
 * nothing to score and IsoUtcTime.
 */
#include "benchmark/run_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <jansson.h>

#include "benchmark/json_values.h"

namespace pacemeter::benchmark {

namespace {

using testing::HasSubstr;

// Seconds are 0.5 and amount is half the throughput, so amount over seconds equals the given
// throughput. For example 2010.5 gives amount 1005.25, as DocumentShape checks.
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
                        std::string failure = "") {
  // An empty failure means the workload did not fail; DocumentShape shows it written as JSON null.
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
  // Close to the geometric mean of the passed single scores, sqrt(1002.3 × 1010) ≈ 1006.14. Failed
  // bzip2's 990 is not in it, and only sha1 has a multi score.
  result.single_score = 1006.1;
  result.multi_score = 1980.14;
  result.complete = false;
  return result;
}

TEST(RunReportTest, TextTable) {
  // The thread count is passed apart from the results and appears in the heading.
  const std::string text = FormatRunReport(StoppedRun(), 2);
  // Figures show one decimal, and 1015.25 prints as 1015.2, so an exact tie is not rounded up.
  EXPECT_THAT(text, HasSubstr("Throughput (2 threads)"));
  // Scores are right-aligned under their headings, one decimal.
  EXPECT_THAT(text,
              testing::ContainsRegex("\nsha1  +1002\\.3  +1980\\.1  +1015\\.2 MiB/s +2010\\.5 "
                                     "MiB/s +passed\n"));
  // A failed workload shows no figures, and why it failed, escaped.
  EXPECT_THAT(text, testing::ContainsRegex("\nbzip2 +- +- +- +- +failed: round trip differs at "
                                           "byte 12\\\\x1b\\[2J\n"));
  // No raw escape byte reaches the text; the failure reason shows it as the characters \x1b.
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
  // nbody has a single phase, no multi phase and no failure, so it reads "not finished" rather
  // than failed.
  EXPECT_THAT(
      text, testing::ContainsRegex("\nnbody +1010\\.0 +- +300000\\.0 steps/s +- +not finished\n"));
  EXPECT_THAT(text,
              HasSubstr("Score (geometric mean): single-threaded 1006.1, multi-threaded 1980.1\n"));
  EXPECT_THAT(text, HasSubstr("Failed: bzip2 (left out of the score)\n"));
  EXPECT_THAT(text, HasSubstr("Incomplete:"));
}

TEST(RunReportTest, TextOfARunWithoutScores) {
  // A default RunResult counts as complete, so no "Incomplete" line appears even though nothing
  // passed.
  RunResult result;
  result.workloads = {Workload("sha1", "MiB/s", std::nullopt, std::nullopt, "digest wrong")};
  const std::string text = FormatRunReport(result, 1);
  // One thread takes the singular "thread".
  EXPECT_THAT(text, HasSubstr("Throughput (1 thread) "));
  EXPECT_THAT(text, HasSubstr("Score: none, no workload passed\n"));
  EXPECT_THAT(text, testing::Not(HasSubstr("Incomplete")));
}

TEST(RunReportTest, DocumentShape) {
  SystemReport system;
  system.entries = {
      {.id = 12, .key = "sysinfo_threads", .label = "threads", .integer = 2, .text = "2"}};
  system.topology = "1 processor, 2 cores";
  system.features = {{"sse2", true}, {"avx512f", false}};
  system.machine_identifier = "ab";
  const RunHeader header{
      .version = "0.1.0", .architecture = "x86_64", .time = "2026-12-13T04:12:33Z", .threads = 2};
  const JsonObject document =
      JsonObject::Parse(DumpDocument(RunDocument(header, system, StoppedRun())));

  // ElementsAre also checks order, so the document's keys must come out in exactly this sequence.
  EXPECT_THAT(document.Keys(), testing::ElementsAre("format", "program", "time", "complete",
                                                    "threads", "system", "topology", "features",
                                                    "machine_identifier", "workloads", "scores"));
  EXPECT_EQ(document.Get("format").AsInt64(), 1);
  const JsonObject program = document.Get("program").AsObject();
  EXPECT_EQ(program.Get("name").AsString(), "pacemeter");
  EXPECT_EQ(program.Get("version").AsString(), "0.1.0");
  EXPECT_EQ(program.Get("architecture").AsString(), "x86_64");
  EXPECT_EQ(document.Get("time").AsString(), "2026-12-13T04:12:33Z");
  EXPECT_FALSE(document.Get("complete").AsBool());
  EXPECT_EQ(document.Get("threads").AsInt64(), 2);
  EXPECT_EQ(document.Get("system").AsArray().At(0).AsObject().Get("integer").AsInt64(), 2);

  const JsonArray workloads = document.Get("workloads").AsArray();
  ASSERT_EQ(workloads.size(), 3u);
  const JsonObject sha1 = workloads.At(0).AsObject();
  EXPECT_THAT(sha1.Keys(), testing::ElementsAre("name", "unit", "failure", "single", "multi"));
  EXPECT_EQ(sha1.Get("name").AsString(), "sha1");
  EXPECT_EQ(sha1.Get("unit").AsString(), "MiB/s");
  // An empty failure becomes JSON null, not an empty string.
  EXPECT_TRUE(json_is_null(sha1.Get("failure").get()));
  const JsonObject multi = sha1.Get("multi").AsObject();
  EXPECT_THAT(multi.Keys(),
              testing::ElementsAre("threads", "units", "amount", "seconds", "throughput", "score"));
  EXPECT_EQ(multi.Get("threads").AsInt64(), 2);
  EXPECT_EQ(multi.Get("units").AsInt64(), 40);
  // 2010.5 × 0.5 = 1005.25.
  EXPECT_DOUBLE_EQ(multi.Get("amount").AsDouble(), 1005.25);
  EXPECT_DOUBLE_EQ(multi.Get("seconds").AsDouble(), 0.5);
  EXPECT_DOUBLE_EQ(multi.Get("throughput").AsDouble(), 2010.5);
  EXPECT_DOUBLE_EQ(multi.Get("score").AsDouble(), 1980.14);

  const JsonObject bzip2 = workloads.At(1).AsObject();
  // The document keeps the reason raw, escape byte included. Only the text report escapes it.
  EXPECT_EQ(bzip2.Get("failure").AsString(), "round trip differs at byte 12\x1b[2J");
  // A missing phase is written as null, not left out.
  EXPECT_TRUE(json_is_null(bzip2.Get("multi").get()));
  const JsonObject scores = document.Get("scores").AsObject();
  EXPECT_DOUBLE_EQ(scores.Get("single").AsDouble(), 1006.1);
  EXPECT_DOUBLE_EQ(scores.Get("multi").AsDouble(), 1980.14);
}

// A run with no score (a --sysinfo run, or every workload failed).
TEST(RunReportTest, DocumentWithoutWorkloads) {
  // Only the header is filled; its threads are unset, so the document shows 0.
  const JsonObject document = JsonObject::Parse(DumpDocument(RunDocument(
      {.version = "0.1.0", .architecture = "x86_64", .time = "t"}, SystemReport(), RunResult())));
  EXPECT_TRUE(document.Get("complete").AsBool());
  EXPECT_EQ(document.Get("threads").AsInt64(), 0);
  EXPECT_EQ(document.Get("workloads").AsArray().size(), 0u);
  // With nothing scored the scores object is still present, with both values null.
  EXPECT_TRUE(json_is_null(document.Get("scores").AsObject().Get("single").get()));
  EXPECT_TRUE(json_is_null(document.Get("scores").AsObject().Get("multi").get()));
}

TEST(RunReportTest, IsoUtcTime) {
  // The epoch, a leap day, and the time used in DocumentShape's header.
  const std::pair<std::time_t, const char*> cases[] = {
      {0, "1970-01-01T00:00:00Z"},
      {951782400, "2000-02-29T00:00:00Z"},
      {1797135153, "2026-12-13T04:12:33Z"},
  };
  for (const auto& [time, expected] : cases)
    EXPECT_EQ(IsoUtcTime(time), expected) << time;
}

}  // namespace

}  // namespace pacemeter::benchmark
