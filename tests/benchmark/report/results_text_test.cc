#include "benchmark/report/results_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "benchmark/report/text_table.h"
#include "tests/support/result_fixture.h"

namespace pacemeter::benchmark {
namespace {

TEST(ResultsTextTest, FormatHistory) {
  EXPECT_EQ(FormatHistory({}), "No runs saved yet.\n");
  std::vector<StoredRun> runs = {
      {12,
       "2026-12-13T04:12:33Z",
       "0.1.0",
       "x86_64",
       "577bd190a1c9776b04e624440f73e68eb5fd05a7",
       "Intel(R) Core(TM) i7-8700",
       1002.34,
       1980.06,
       true,
       false,
       "",
       std::nullopt,
       {},
       std::nullopt,
       false,
       ConfidenceInterval{997, 1008, 0.96},
       ConfidenceInterval{1970, 1990, 0.96}},
      {9, "2026-12-01T23:05:00Z", "0.1.0", "x86_32", "m2", "AMD EPYC\x1b[0m", std::nullopt, 15.0,
       false, true},
      {100, "2026-11-30T10:00:00.25Z", "0.1.0", "x86_64", "", "", 999.0, std::nullopt, true, false},
  };
  EXPECT_EQ(FormatHistory(runs),
            "   id  date (UTC)        arch    machine          single          multi  label  "
            "kind  processor\n"
            "   12  2026-12-13 04:12  x86_64  577bd190  1002.3 ± 0.6%  1980.1 ± 0.5%  -      -     "
            "Intel(R) Core(TM) i7-8700\n"
            "    9  2026-12-01 23:05  x86_32  m2                    -           15.0  -      -     "
            "AMD EPYC\\x1b[0m (incomplete)\n"
            "  100  2026-11-30 10:00  x86_64  -                 999.0              -  -      -\n");
  // Format 2 runs carry a label and a kind, and say when they were
  // disturbed; a quick run's interval covers less than 95%, and a line says so.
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
                            true,
                            false,
                            ConfidenceInterval{990, 1010, 0.75}},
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
            "  id  date (UTC)        arch    machine         single   multi  label  kind        "
            "          processor\n"
            "   7  2026-12-13 04:12  x86_64  m1       1000.0 ± 1.0%  1900.0  lab-3  quick       "
            "          EPYC (disturbed)\n"
            "   6  2026-12-13 04:10  x86_64  m1              1000.0  1900.0  lab-3  partial: sha1, "
            "nbody  EPYC\n" +
                CoverageNote({ConfidenceInterval{990, 1010, 0.75}}));
}

ComparedRun Compared(const std::string& label, const test::ResultFixture& fixture) {
  return {label, ReadRunDocument(ParseRunJson(test::ResultJson(fixture)))};
}

TEST(ResultsTextTest, FormatComparison) {
  ComparedRun faster = Compared("/tmp/x/host2.json", {.time = "2026-12-14T09:30:00Z",
                                                      .processor = "AMD EPYC 7B13",
                                                      .single = 1500,
                                                      .multi = 3800,
                                                      .label = "host2"});
  faster.document.results.workloads[0].single->throughput = 1522.5;
  faster.document.results.workloads[0].single->samples = {1515, 1522.5, 1530};
  // The second run lacks nbody and has a failed workload of its own.
  faster.document.results.workloads.erase(faster.document.results.workloads.begin() + 1);
  faster.document.results.workloads.push_back(
      {"json", "MiB/s", "integer", "dump differs at byte 12", PhaseResult{}, std::nullopt});
  std::string text = FormatComparison({Compared("#12", {}), faster});
  EXPECT_EQ(text,
            "Runs\n"
            "  #12    2026-12-13 04:12  x86_64  Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz [laptop]\n"
            "  host2  2026-12-14 09:30  x86_64  AMD EPYC 7B13 (from host2.json)\n"
            "\n"
            "sha1 (score; throughput in MiB/s)\n"
            "  run    phase           score  throughput  ratio  95% interval  p  rounds  verdict\n"
            "  #12    single  1000.0 ± 0.5%      1015.0\n"
            "  host2  single  1500.0 ± 0.5%      1522.5  1.50x                      3+3  too few "
            "samples to tell\n"
            "  #12    multi   1900.0 ± 0.5%      2000.0\n"
            "  host2  multi   3800.0 ± 0.5%      2000.0  2.00x                      3+3  too few "
            "samples to tell\n"
            "\n"
            "nbody (score; throughput in steps/s)\n"
            "  run    phase           score  throughput  ratio  95% interval  p  rounds  verdict\n"
            "  #12    single  2000.0 ± 0.8%        12.5\n"
            "  host2  single              -\n"
            "  #12    multi               -\n"
            "  host2  multi               -\n"
            "\n"
            "json (score; throughput in MiB/s)\n"
            "  run    phase    score  throughput  ratio  95% interval  p  rounds  verdict\n"
            "  #12    single       -\n"
            "  host2  single  failed\n"
            "  #12    multi        -\n"
            "  host2  multi   failed\n"
            "  host2 failed: dump differs at byte 12\n"
            "\n"
            "summary (geometric mean of the scores)\n"
            "  left out: #12 and host2 ran different workloads, so their summaries are not alike\n"
            "\n"
            "ratio: each run against the first, the middle of all ratios of their rounds\n"
            "(Hodges-Lehmann) with its 95% interval; p and verdict: a two-sided Mann-Whitney\n"
            "test at 5% on the rounds of each side (rounds: first+this run's); a difference\n"
            "beside a disturbed run is not called.\n"
            "too few samples to tell, with 3+3 rounds (host2): so few rounds can never\n"
            "reach p < 5%, whatever they measure (--quick takes 3).\n");
}

// A stored run goes by its id; a file's run by its label, else the file's
// name without its folders, as the HTML report names runs; runs that would
// share a name get their date, and runs of the same minute their file.
TEST(ResultsTextTest, ComparedRunsAreNamedAsTheHtmlReportNamesThem) {
  const struct {
    const char* name;
    std::vector<ComparedRun> runs;
    std::vector<std::string> names;
    std::vector<std::string> sources;
  } kCases[] = {
      {"stored and a file",
       {Compared("#12", {}), Compared("/tmp/x/a.json", {.label = "host2"})},
       {"#12", "host2"},
       {"#12", "a.json"}},
      {"stored runs of one label",
       {Compared("#3", {}), Compared("#4", {})},
       {"#3", "#4"},
       {"#3", "#4"}},
      {"files of one label",
       {Compared("/a/b.json", {}), Compared("c.json", {.time = "2026-12-14T09:30:00Z"})},
       {"laptop 2026-12-13 04:12", "laptop 2026-12-14 09:30"},
       {"b.json", "c.json"}},
      {"files of one label and minute",
       {Compared("/a/b.json", {}), Compared("/a/c.json", {})},
       {"laptop (b.json)", "laptop (c.json)"},
       {"b.json", "c.json"}},
      {"files without labels (format 1)",
       {Compared("/tmp/x/old.json", {.format = 1}), Compared("new.json", {.format = 1})},
       {"old.json", "new.json"},
       {"old.json", "new.json"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const JsonArray listed = JsonObject::Parse(FormatComparisonJson(c.runs)).Get("runs").AsArray();
    ASSERT_EQ(listed.size(), c.names.size());
    for (size_t i = 0; i < c.names.size(); ++i) {
      EXPECT_EQ(listed.At(i).AsObject().Get("name").AsString(), c.names[i]);
      EXPECT_EQ(listed.At(i).AsObject().Get("source").AsString(), c.sources[i]);
    }
    // The text and the CSV call them the same.
    const std::string text = FormatComparison(c.runs);
    const std::string csv = FormatComparisonCsv(c.runs);
    for (const std::string& name : c.names) {
      EXPECT_NE(text.find("\n  " + name + "  "), std::string::npos) << text;
      EXPECT_NE(csv.find("\nsha1," + name + ",single,"), std::string::npos) << csv;
    }
    EXPECT_EQ(text.find("/tmp/x"), std::string::npos) << text;
  }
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
       true,
       ConfidenceInterval{995, 1006, 0.96}},
      {6, "2026-12-12T04:12:33Z", "0.1.0", "x86_32", "m2", "=cmd|' /C calc'!A0", std::nullopt,
       std::nullopt, false, true},
  };
  EXPECT_EQ(
      FormatHistoryCsv(runs),
      "id,time,version,architecture,machine_identifier,processor,label,quick,workloads,"
      "complete,imported,disturbed,rescored,single_score,multi_score,single_low,single_high,"
      "multi_low,multi_high\r\n"
      "7,2026-12-13T04:12:33Z,0.1.0,x86_64,m1,\"EPYC, \"\"9R14\"\"\",lab\\x1b,true,sha1 "
      "nbody,true,false,,true,1000.5,1900,995,1006,,\r\n"
      "6,2026-12-12T04:12:33Z,0.1.0,x86_32,m2,'=cmd|' /C calc'!A0,,,,false,true,,false,,,,,,\r\n");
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
  EXPECT_EQ(first.Get("single_low").AsDouble(), 995);
  EXPECT_EQ(first.Get("single_high").AsDouble(), 1006);
  EXPECT_TRUE(json_is_null(first.Get("multi_low").get()));
  // The text marks the rescored run and says what that means, once.
  const std::string text = FormatHistory(runs);
  EXPECT_NE(text.find("EPYC, \"9R14\" (rescored)"), std::string::npos) << text;
  EXPECT_NE(text.find("rescored: measured against older references"), std::string::npos);
  EXPECT_EQ(FormatHistory({runs[1]}).find("rescored"), std::string::npos);
  EXPECT_EQ(FormatHistoryJson({}), "{\n  \"runs\": []\n}\n");
}

// Runs of `count` samples a phase (6 at most), every throughput and score
// `scale` times the fixture's, named by their label.
ComparedRun WithSamples(const std::string& label, double scale, bool quick, size_t count = 6) {
  ComparedRun run = Compared(label, {.label = label});
  run.document.kind->quick = quick;
  for (WorkloadResult& workload : run.document.results.workloads) {
    for (std::optional<PhaseResult>* phase : {&workload.single, &workload.multi}) {
      if (!*phase)
        continue;
      (*phase)->samples.clear();
      for (const double noise : {0.99, 1.0, 1.01, 0.995, 1.005, 1.0}) {
        if ((*phase)->samples.size() < count)
          (*phase)->samples.push_back((*phase)->throughput * scale * noise);
      }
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
}

// A comparison's rows for programs carry what the text shows: scores and
// throughputs, each with its unit where it has one, ratios, verdicts, and
// why summaries were left out.
TEST(ResultsTextTest, ComparisonAsCsvAndJson) {
  const ComparedRun first = Compared("#12", {});
  ComparedRun quick = Compared("/tmp/b.json", {.single = 1500});
  quick.document.kind->quick = true;
  const std::vector<ComparedRun> runs = {first, quick};
  const std::string csv = FormatComparisonCsv(runs);
  EXPECT_EQ(csv.substr(0, csv.find('\n') + 1),
            "section,run,phase,score,low,high,failed,throughput,throughput_unit,ratio,ratio_low,"
            "ratio_high,p_value,first_rounds,rounds,verdict\r\n");
  // sha1 and nbody, two phases, two runs; the summaries are not alike.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 9);
  EXPECT_NE(csv.find("\r\nsha1,laptop,single,1500,"), std::string::npos) << csv;
  EXPECT_NE(csv.find(",false,1015,MiB/s,1.5"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\r\nnbody,#12,single,2000,1984,2016,false,12.5,steps/s,,"), std::string::npos)
      << csv;
  EXPECT_EQ(csv.find("summary"), std::string::npos);

  const JsonObject document = JsonObject::Parse(FormatComparisonJson(runs));
  EXPECT_EQ(document.Get("summary_left_out").AsString(), "laptop is a quick run, #12 a full one");
  EXPECT_EQ(document.Get("runs").AsArray().At(1).AsObject().Get("kind").AsString(), "quick");
  const JsonArray rows = document.Get("rows").AsArray();
  ASSERT_EQ(rows.size(), 8u);
  const JsonObject second = rows.At(1).AsObject();  // sha1, single, b.json
  EXPECT_EQ(second.Get("run").AsString(), "laptop");
  EXPECT_EQ(second.Get("score").AsDouble(), 1500);
  EXPECT_EQ(second.Get("throughput").AsDouble(), 1015);
  EXPECT_EQ(second.Get("throughput_unit").AsString(), "MiB/s");
  EXPECT_NEAR(second.Get("ratio").AsDouble(), 1.5, 0.05);
  EXPECT_EQ(second.Get("verdict").AsString(), "too few samples to tell");
  EXPECT_TRUE(json_is_null(rows.At(0).AsObject().Get("ratio").get()));
  EXPECT_TRUE(json_is_null(rows.At(7).AsObject().Get("throughput").get()));  // nbody's multi

  // A summary is a mean of scores: no throughput and no unit.
  const JsonArray alike =
      JsonObject::Parse(FormatComparisonJson({first, Compared("#13", {})})).Get("rows").AsArray();
  const JsonObject summary = alike.At(8).AsObject();
  ASSERT_EQ(summary.Get("section").AsString(), "summary");
  EXPECT_TRUE(json_is_null(summary.Get("throughput").get()));
  EXPECT_TRUE(json_is_null(summary.Get("throughput_unit").get()));
}

TEST(ResultsTextTest, VerdictsOfRunsWithEnoughSamples) {
  const std::string text =
      FormatComparison({WithSamples("base", 1.0, false), WithSamples("faster", 1.1, false),
                        WithSamples("same", 1.0, false)});
  EXPECT_NE(text.find("  faster  single  1100.0 ± 1.0%      1116.5  1.10x  1.09x to 1.11x  "
                      "0.00216     6+6  faster\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  same    single  1000.0 ± 1.0%      1015.0  1.00x  0.99x to 1.01x        "
                      "1     6+6  no significant difference\n"),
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
  ComparedRun disturbed = WithSamples("busy", 1.1, false);
  disturbed.document.disturbance = "6 of 6 multi-threaded phases: other processes took 41%";
  const std::string beside = FormatComparison({WithSamples("base", 1.0, false), disturbed});
  EXPECT_NE(beside.find("  busy  single  1100.0 ± 1.0%      1116.5  1.10x  1.09x to 1.11x  "
                        "0.00216     6+6  not called: a run was disturbed\n"),
            std::string::npos)
      << beside;
  EXPECT_EQ(beside.find("  faster\n"), std::string::npos);
  const JsonObject rows =
      JsonObject::Parse(FormatComparisonJson({WithSamples("base", 1.0, false), disturbed}));
  const JsonObject weighed = rows.Get("rows").AsArray().At(1).AsObject();
  EXPECT_NEAR(weighed.Get("p_value").AsDouble(), 0.00216, 1e-5);
  EXPECT_EQ(weighed.Get("first_rounds").AsInt64(), 6);
  EXPECT_EQ(weighed.Get("rounds").AsInt64(), 6);
  EXPECT_EQ(weighed.Get("verdict").AsString(), "not called: a run was disturbed");

  const std::string mixed =
      FormatComparison({WithSamples("full", 1.0, false), WithSamples("quick", 1.0, true)});
  EXPECT_NE(mixed.find("  left out: quick is a quick run, full a full one, so their summaries are "
                       "not alike\n"),
            std::string::npos)
      << mixed;
  EXPECT_NE(mixed.find("sha1 (score"), std::string::npos);
}

// The notes under a comparison say what holds for the verdicts shown: which
// runs had too few rounds to tell anything (3 against 3 can never; 3 against
// 6 can), and, once the test gave a verdict, how large a difference must be.
TEST(ResultsTextTest, NotesUnderAComparisonFollowItsVerdicts) {
  const std::string too_few = "too few samples to tell, with ";
  const struct {
    const char* name;
    std::vector<ComparedRun> runs;
    const char* rounds;  // the too-few note's runs, or null for no such note
    bool threshold;
  } kCases[] = {
      {"3 against 3",
       {WithSamples("a", 1.0, true, 3), WithSamples("b", 1.1, true, 3)},
       "3+3 rounds (b)",
       false},
      {"6 against 6", {WithSamples("a", 1.0, false), WithSamples("b", 1.1, false)}, nullptr, true},
      {"3 against 6",
       {WithSamples("a", 1.0, true, 3), WithSamples("b", 1.1, false)},
       nullptr,
       true},
      {"only the run that has too few",
       {WithSamples("a", 1.0, false), WithSamples("b", 1.1, true, 2), WithSamples("c", 1.1, false),
        WithSamples("d", 1.0, true, 2)},
       "6+2 rounds (b, d)",
       true},
      {"one measurement a phase (format 1)",
       {Compared("old", {.format = 1}), Compared("new", {.single = 2000, .format = 1})},
       nullptr,
       false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string text = FormatComparison(c.runs);
    if (c.rounds) {
      EXPECT_NE(text.find("\n" + too_few + c.rounds + ": so few rounds can never\n"),
                std::string::npos)
          << text;
    } else {
      EXPECT_EQ(text.find(too_few), std::string::npos) << text;
    }
    EXPECT_EQ(text.find("\na difference is called only when its 95% interval lies beyond ±1%") !=
                  std::string::npos,
              c.threshold)
        << text;
  }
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
