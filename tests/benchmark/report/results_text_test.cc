#include "benchmark/report/results_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/result_fixture.h"

namespace pacemeter::benchmark {
namespace {

TEST(ResultsTextTest, FormatHistory) {
  EXPECT_EQ(FormatHistory({}), "No runs saved yet.\n");
  std::vector<StoredRun> runs = {
      {12, "2026-12-13T04:12:33Z", "0.1.0", "x86_64", "m1", "Intel(R) Core(TM) i7-8700", 1002.34,
       1980.06, true, false},
      {9, "2026-12-01T23:05:00Z", "0.1.0", "x86_32", "m2", "AMD EPYC\x1b[0m", std::nullopt, 15.0,
       false, true},
      {100, "2026-11-30T10:00:00.25Z", "0.1.0", "x86_64", "m1", "", 999.0, std::nullopt, true,
       false},
  };
  EXPECT_EQ(
      FormatHistory(runs),
      "   id  date (UTC)        arch    single   multi  label  kind  processor\n"
      "   12  2026-12-13 04:12  x86_64  1002.3  1980.1  -      -     Intel(R) Core(TM) i7-8700\n"
      "    9  2026-12-01 23:05  x86_32       -    15.0  -      -     AMD EPYC\\x1b[0m "
      "(incomplete)\n"
      "  100  2026-11-30 10:00  x86_64   999.0       -  -      -\n");
  // Format 2 runs carry a label and a kind, and say when they were disturbed.
  EXPECT_EQ(FormatHistory({{7,
                            "2026-12-13T04:12:33Z",
                            "0.1.0",
                            "x86_64",
                            "m1",
                            "EPYC",
                            1000.0,
                            1900.0,
                            true,
                            false,
                            "lab-3",
                            true,
                            {},
                            true},
                           {6,
                            "2026-12-13T04:10:00Z",
                            "0.1.0",
                            "x86_64",
                            "m1",
                            "EPYC",
                            1000.0,
                            1900.0,
                            true,
                            false,
                            "lab-3",
                            false,
                            {"sha1", "nbody"},
                            false}}),
            "  id  date (UTC)        arch    single   multi  label  kind                  "
            "processor\n"
            "   7  2026-12-13 04:12  x86_64  1000.0  1900.0  lab-3  quick                 "
            "EPYC (disturbed)\n"
            "   6  2026-12-13 04:10  x86_64  1000.0  1900.0  lab-3  partial: sha1, nbody  EPYC\n");
}

ComparedRun Compared(const std::string& label, const test::ResultFixture& fixture) {
  return {label, ReadRunDocument(ParseRunJson(test::ResultJson(fixture)))};
}

TEST(ResultsTextTest, FormatComparison) {
  ComparedRun faster = Compared("host2.json", {.time = "2026-12-14T09:30:00Z",
                                               .processor = "AMD EPYC 7B13",
                                               .single = 1500,
                                               .multi = 3800});
  // The second run lacks nbody and has a failed workload of its own.
  faster.document.results.workloads.erase(faster.document.results.workloads.begin() + 1);
  faster.document.results.workloads.push_back(
      {"json", "MiB/s", "integer", "dump differs at byte 12", PhaseResult{}, std::nullopt});
  std::string text = FormatComparison({Compared("#12", {}), faster});
  EXPECT_EQ(
      text,
      "Runs\n"
      "  #12         2026-12-13 04:12  x86_64  Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz [laptop]\n"
      "  host2.json  2026-12-14 09:30  x86_64  AMD EPYC 7B13 [laptop]\n"
      "\n"
      "sha1 (score; throughput in MiB/s)\n"
      "  run         phase           score  ratio  95% interval  p  rounds  verdict\n"
      "  #12         single  1000.0 ± 0.5%\n"
      "  host2.json  single  1500.0 ± 0.5%  1.50x                      3+3  too few samples to "
      "tell\n"
      "  #12         multi   1900.0 ± 0.5%\n"
      "  host2.json  multi   3800.0 ± 0.5%  2.00x                      3+3  too few samples to "
      "tell\n"
      "\n"
      "nbody (score; throughput in steps/s)\n"
      "  run         phase           score  ratio  95% interval  p  rounds  verdict\n"
      "  #12         single  2000.0 ± 0.8%\n"
      "  host2.json  single              -\n"
      "  #12         multi               -\n"
      "  host2.json  multi               -\n"
      "\n"
      "json (score; throughput in MiB/s)\n"
      "  run         phase    score  ratio  95% interval  p  rounds  verdict\n"
      "  #12         single       -\n"
      "  host2.json  single  failed\n"
      "  #12         multi        -\n"
      "  host2.json  multi   failed\n"
      "  host2.json failed: dump differs at byte 12\n"
      "\n"
      "summary (geometric mean of the scores)\n"
      "  left out: #12 and host2.json ran different workloads, so their summaries are not alike\n"
      "\n"
      "ratio: each run against the first, the middle of all ratios of their rounds\n"
      "(Hodges-Lehmann) with its 95% interval; p and verdict: a two-sided Mann-Whitney\n"
      "test at 5% on the rounds of each side (rounds: first+this run's); a difference\n"
      "beside a disturbed run is not called.\n");
}

// Alike runs are compared on the summary and on each category's sub-score;
// a run scored again from older references says so.
TEST(ResultsTextTest, ComparisonOfSubScoresAndRescoredRuns) {
  ComparedRun older = Compared("#3", {});
  older.document.rescored = true;
  const std::string text = FormatComparison({older, Compared("#4", {.single = 1100})});
  EXPECT_THAT(text, testing::HasSubstr("[laptop] (rescored)\n"));
  EXPECT_THAT(text, testing::HasSubstr(
                        "\ninteger sub-score (geometric mean of the integer workloads' scores)\n"
                        "  run  phase           score  ratio"));
  // nbody alone is the floating-point part: 2000, then 2200.
  EXPECT_THAT(text, testing::ContainsRegex(
                        "\nfloating point sub-score [^\n]*\n[^\n]*\n  #3   single  2000\\.0 "
                        "± 0\\.8%\n  #4   single  2200\\.0 ± 0\\.8%  1\\.10x"));
  EXPECT_THAT(text, testing::HasSubstr("\nrescored: measured against older references;"));
  EXPECT_THAT(FormatComparison({Compared("#4", {}), Compared("#5", {})}),
              testing::Not(testing::HasSubstr("rescored")));
}

// Runs of six samples a phase: a clear difference is called, noise is not,
// and a quick run's summary is not set beside a full one's.
// The history for programs: every field, text as it is in JSON, and in CSV
// without raw control characters or what a spreadsheet would run as a
// formula; an unknown flag empty in CSV and null in JSON.
TEST(ResultsTextTest, HistoryAsCsvAndJson) {
  const std::vector<StoredRun> runs = {
      {7,
       "2026-12-13T04:12:33Z",
       "0.1.0",
       "x86_64",
       "m1",
       "EPYC, \"9R14\"",
       1000.5,
       1900.0,
       true,
       false,
       "lab\x1b",
       true,
       {"sha1", "nbody"},
       std::nullopt,
       true},
      {6, "2026-12-12T04:12:33Z", "0.1.0", "x86_32", "m2", "=cmd|' /C calc'!A0", std::nullopt,
       std::nullopt, false, true},
  };
  EXPECT_EQ(
      FormatHistoryCsv(runs),
      "id,time,version,architecture,machine_identifier,processor,label,quick,workloads,"
      "complete,imported,disturbed,rescored,single_score,multi_score\r\n"
      "7,2026-12-13T04:12:33Z,0.1.0,x86_64,m1,\"EPYC, \"\"9R14\"\"\",lab\\x1b,true,sha1 "
      "nbody,true,false,,true,1000.5,1900\r\n"
      "6,2026-12-12T04:12:33Z,0.1.0,x86_32,m2,'=cmd|' /C calc'!A0,,,,false,true,,false,,\r\n");
  const JsonArray listed = JsonObject::Parse(FormatHistoryJson(runs)).Get("runs").AsArray();
  ASSERT_EQ(listed.size(), 2u);
  const JsonObject first = listed.At(0).AsObject();
  EXPECT_EQ(first.Get("processor").AsString(), "EPYC, \"9R14\"");
  EXPECT_EQ(first.Get("label").AsString(), "lab\x1b");
  EXPECT_EQ(first.Get("workloads").AsArray().At(1).AsString(), "nbody");
  EXPECT_TRUE(json_is_null(first.Get("disturbed").get()));
  EXPECT_TRUE(first.Get("rescored").AsBool());
  EXPECT_FALSE(listed.At(1).AsObject().Get("rescored").AsBool());
  EXPECT_TRUE(json_is_null(listed.At(1).AsObject().Get("single_score").get()));
  // The text marks the rescored run and says what that means, once.
  const std::string text = FormatHistory(runs);
  EXPECT_NE(text.find("EPYC, \"9R14\" (rescored)"), std::string::npos) << text;
  EXPECT_NE(text.find("rescored: measured against older references"), std::string::npos);
  EXPECT_EQ(FormatHistory({runs[1]}).find("rescored"), std::string::npos);
  EXPECT_EQ(FormatHistoryJson({}), "{\n  \"runs\": []\n}\n");
}

// A comparison's rows for programs carry what the text shows: scores,
// ratios, verdicts, and why summaries were left out.
TEST(ResultsTextTest, ComparisonAsCsvAndJson) {
  const ComparedRun first = Compared("#12", {});
  ComparedRun quick = Compared("b.json", {.single = 1500});
  quick.document.kind->quick = true;
  const std::vector<ComparedRun> runs = {first, quick};
  const std::string csv = FormatComparisonCsv(runs);
  EXPECT_EQ(csv.substr(0, csv.find('\n') + 1),
            "section,unit,run,phase,score,low,high,failed,ratio,ratio_low,ratio_high,p_value,"
            "first_rounds,rounds,verdict\r\n");
  // sha1 and nbody, two phases, two runs; the summaries are not alike.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 9);
  EXPECT_NE(csv.find("\r\nsha1,MiB/s,b.json,single,1500,"), std::string::npos) << csv;
  EXPECT_EQ(csv.find("summary"), std::string::npos);

  const JsonObject document = JsonObject::Parse(FormatComparisonJson(runs));
  EXPECT_EQ(document.Get("summary_left_out").AsString(), "b.json is a quick run, #12 a full one");
  EXPECT_EQ(document.Get("runs").AsArray().At(1).AsObject().Get("kind").AsString(), "quick");
  const JsonArray rows = document.Get("rows").AsArray();
  ASSERT_EQ(rows.size(), 8u);
  const JsonObject second = rows.At(1).AsObject();  // sha1, single, b.json
  EXPECT_EQ(second.Get("run").AsString(), "b.json");
  EXPECT_EQ(second.Get("score").AsDouble(), 1500);
  EXPECT_NEAR(second.Get("ratio").AsDouble(), 1.5, 0.05);
  EXPECT_EQ(second.Get("verdict").AsString(), "too few samples to tell");
  EXPECT_TRUE(json_is_null(rows.At(0).AsObject().Get("ratio").get()));
}

TEST(ResultsTextTest, VerdictsOfRunsWithEnoughSamples) {
  const auto with_samples = [](const std::string& label, double scale, bool quick) {
    ComparedRun run = Compared(label, {});
    run.document.kind->quick = quick;
    for (WorkloadResult& workload : run.document.results.workloads) {
      for (std::optional<PhaseResult>* phase : {&workload.single, &workload.multi}) {
        if (!*phase)
          continue;
        (*phase)->samples.clear();
        for (const double noise : {0.99, 1.0, 1.01, 0.995, 1.005, 1.0})
          (*phase)->samples.push_back((*phase)->throughput * scale * noise);
        (*phase)->throughput *= scale;
        (*phase)->score *= scale;
      }
    }
    // The summaries as the harness makes them: geometric means.
    RunResult& results = run.document.results;
    results.single_score =
        std::sqrt(results.workloads[0].single->score * results.workloads[1].single->score);
    results.multi_score = results.workloads[0].multi->score;
    return run;
  };
  const std::string text =
      FormatComparison({with_samples("base", 1.0, false), with_samples("faster", 1.1, false),
                        with_samples("same", 1.0, false)});
  EXPECT_NE(
      text.find(
          "  faster  single  1100.0 ± 1.0%  1.10x  1.09x to 1.11x  0.00216     6+6  faster\n"),
      std::string::npos)
      << text;
  EXPECT_NE(
      text.find(
          "  same    single  1000.0 ± 1.0%  1.00x  0.99x to 1.01x        1     6+6  no significant "
          "difference\n"),
      std::string::npos)
      << text;
  // The summary has samples of its own and gets its verdict too.
  const std::string summary = text.substr(text.find("summary ("));
  EXPECT_NE(
      summary.find(
          "  faster  multi   2090.0 ± 1.0%  1.10x  1.09x to 1.11x  0.00216     6+6  faster\n"),
      std::string::npos)
      << summary;

  // Beside a disturbed run the same difference is not called real.
  ComparedRun disturbed = with_samples("busy", 1.1, false);
  disturbed.document.disturbance = "6 of 6 multi-threaded phases: other processes took 41%";
  const std::string beside = FormatComparison({with_samples("base", 1.0, false), disturbed});
  EXPECT_NE(beside.find("  busy  single  1100.0 ± 1.0%  1.10x  1.09x to 1.11x  0.00216     6+6  "
                        "not called: a run was disturbed\n"),
            std::string::npos)
      << beside;
  EXPECT_EQ(beside.find("  faster\n"), std::string::npos);
  const JsonObject rows =
      JsonObject::Parse(FormatComparisonJson({with_samples("base", 1.0, false), disturbed}));
  const JsonObject weighed = rows.Get("rows").AsArray().At(1).AsObject();
  EXPECT_NEAR(weighed.Get("p_value").AsDouble(), 0.00216, 1e-5);
  EXPECT_EQ(weighed.Get("first_rounds").AsInt64(), 6);
  EXPECT_EQ(weighed.Get("rounds").AsInt64(), 6);
  EXPECT_EQ(weighed.Get("verdict").AsString(), "not called: a run was disturbed");

  const std::string mixed =
      FormatComparison({with_samples("full", 1.0, false), with_samples("quick", 1.0, true)});
  EXPECT_NE(mixed.find("  left out: quick is a quick run, full a full one, so their summaries are "
                       "not alike\n"),
            std::string::npos)
      << mixed;
  EXPECT_NE(mixed.find("sha1 (score"), std::string::npos);
}

TEST(ResultsTextTest, ShortTime) {
  EXPECT_EQ(ShortTime("2026-12-13T04:12:33Z"), "2026-12-13 04:12");
  EXPECT_EQ(ShortTime("2026-12-13T04:12:33.25Z"), "2026-12-13 04:12");
  EXPECT_EQ(ShortTime("yesterday"), "yesterday");
}

// Runs of format 1 measured each phase once: their comparison gives the
// ratio and says there is nothing to weigh it with.
TEST(ResultsTextTest, RunsOfFormatOneGetRatiosWithoutVerdicts) {
  const std::string text = FormatComparison(
      {Compared("old", {.format = 1}), Compared("new", {.single = 2000, .format = 1})});
  EXPECT_NE(
      text.find("  new  single  2000.0  2.00x                           no samples to tell\n"),
      std::string::npos)
      << text;
}

}  // namespace
}  // namespace pacemeter::benchmark
