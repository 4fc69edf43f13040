#include "benchmark/report/html_report.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "benchmark/report/results_text.h"
#include "tests/support/test_util.h"

namespace pacemeter::benchmark {
namespace {

// Two runs of one laptop (the second after a BIOS update, stopped early, with
// a failed bzip2 and no multi-threaded nbody) and one run of a cloud server
// whose board name carries markup. The documents are of format 1: no label,
// so the runs are named by where they came from.
RunDocument Fixture(const std::string& name) {
  return ReadRunDocument(ParseRunJson(
      test::ReadFile(std::string(PACEMETER_SOURCE_DIR) + "/tests/data/results/" + name)));
}

std::vector<ReportRun> FixtureRuns() {
  return {{"#1", Fixture("laptop-1.json")},
          {"#2", Fixture("laptop-2.json")},
          {"server.json", Fixture("server.json")}};
}

// A run of format 2: `label`, at `time`, its phases' samples spread around
// the score (so each has an interval), of the given kind.
RunDocument Labelled(RunDocument document,
                     const std::string& label,
                     const std::string& time,
                     RunKind kind = {.samples = 6, .sample_seconds = 0.25}) {
  document.format = kRunDocumentFormat;
  document.label = label;
  document.time = time;
  document.kind = kind;
  for (WorkloadResult& workload : document.results.workloads) {
    for (std::optional<PhaseResult>* phase : {&workload.single, &workload.multi}) {
      if (!*phase)
        continue;
      const double t = (*phase)->throughput;
      (*phase)->samples = {t * 0.97, t * 0.99, t, t, t * 1.01, t * 1.03};
    }
  }
  return document;
}

// The text between `begin` (included) and the next `end` after it; "" when
// `begin` is not there.
std::string Between(const std::string& text,
                    const std::string& begin,
                    const std::string& end,
                    size_t from = 0) {
  size_t start = text.find(begin, from);
  if (start == std::string::npos)
    return "";
  size_t stop = text.find(end, start + begin.size());
  return text.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
}

size_t Count(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++count;
  return count;
}

// The chart of a workload, by its name (the first such chart).
std::string Chart(const std::string& html, const std::string& workload) {
  size_t at = html.find("data-workload=\"" + workload + "\"");
  if (at == std::string::npos)
    return "";
  return Between(html, "<", "</figure>", html.rfind("<figure", at));
}

// One run's group within a chart.
std::string RunGroup(const std::string& chart, size_t run) {
  return Between(chart, "<g class=\"run\" data-run=\"" + std::to_string(run) + "\"", "</g>");
}

double Attribute(const std::string& element, const std::string& name) {
  std::string value = Between(element, " " + name + "=\"", "\"");
  return value.empty() ? std::nan("") : std::stod(value.substr(name.size() + 3));
}

// A phase's bar in a run group; "" when there is none.
std::string Bar(const std::string& group, const std::string& phase) {
  return Between(group, "<rect class=\"bar " + phase, ">");
}

// Where a value lies on a chart's axis, from its first and last tick.
double AxisX(const std::string& chart, double value) {
  std::vector<std::pair<double, double>> ticks;  // value, x
  for (size_t at = chart.find("<g class=\"tick\""); at != std::string::npos;
       at = chart.find("<g class=\"tick\"", at + 1)) {
    std::string tick = Between(chart, "<g class=\"tick\"", "</g>", at);
    ticks.emplace_back(Attribute(tick, "data-value"), Attribute(tick, "x1"));
  }
  if (ticks.size() < 2)
    return std::nan("");
  auto [v0, x0] = ticks.front();
  auto [v1, x1] = ticks.back();
  return x0 + (value - v0) / (v1 - v0) * (x1 - x0);
}

TEST(HtmlReportTest, EscapesMarkupAndControlCharacters) {
  struct Case {
    std::string input, expected;
  } cases[] = {
      {"plain text", "plain text"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"\"R&D\" 'lab'", "&quot;R&amp;D&quot; &#39;lab&#39;"},
      {"tab\tline\nbell\a", "tab\tline\nbell\xEF\xBF\xBD"},
      {"Fr\xC3\xA9quence", "Fr\xC3\xA9quence"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(internal::EscapeHtml(c.input), c.expected);
  }
}

TEST(HtmlReportTest, ShortensOnCodePointBoundaries) {
  struct Case {
    std::string input;
    size_t max;
    std::string expected;
  } cases[] = {
      {"Intel(R) Core(TM)", 8, "Intel(R\xE2\x80\xA6"},
      {"short", 5, "short"},
      {"short", 4, "sho\xE2\x80\xA6"},
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xE2\x80\xA6"},  // never half a character
      {"", 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(internal::ShortenText(c.input, c.max), c.expected);
  }
}

TEST(HtmlReportTest, AxesEndOnARoundValueAndHoldTheReference) {
  struct Case {
    double max;
    bool reference;
    double axis_max, step;
  } cases[] = {
      {3870, true, 4000, 1000},
      {120, true, 1000, 200},
      {1000, true, 1000, 200},
      {1001, true, 1250, 250},
      {23456, true, 25000, 5000},
      {12.5, false, 12.5, 2.5},
      {0, false, 1, 0.2},
      {-4, true, 1000, 200},
      {std::numeric_limits<double>::infinity(), true, 1000, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.max);
    internal::Axis axis = internal::NiceAxis(c.max, c.reference);
    EXPECT_DOUBLE_EQ(axis.max, c.axis_max);
    EXPECT_DOUBLE_EQ(axis.step, c.step);
  }
}

// Each tick of an axis in one form, with the decimals its step needs.
TEST(HtmlReportTest, TickLabelsHaveTheDecimalsOfTheirStep) {
  struct Case {
    double value;
    internal::Axis axis;
    std::string expected;
  } cases[] = {
      {500, {1000, 250}, "500"},       {1000, {1000, 250}, "1000"},   {0, {1000, 200}, "0"},
      {5, {12.5, 2.5}, "5.0"},         {0, {12.5, 2.5}, "0.0"},       {0.5, {1, 0.25}, "0.50"},
      {0.4, {1, 0.2}, "0.4"},          {1.5e6, {2.5e6, 5e5}, "1.5M"}, {2e6, {1e7, 2e6}, "2M"},
      {25000, {25000, 5000}, "25000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} of {}/{}", c.value, c.axis.max, c.axis.step));
    EXPECT_EQ(internal::TickText(c.value, c.axis), c.expected);
  }
}

// Runs are of one machine when they have its identifier, whatever their
// labels; a document without one counts by its name.
TEST(HtmlReportTest, CountsMachinesByTheirIdentifier) {
  const RunDocument run = Fixture("laptop-1.json");
  struct Case {
    std::vector<std::pair<std::string, std::string>> runs;  // label, identifier
    std::string about;
  } cases[] = {
      {{{"laptop", "m1"}, {"laptop-renamed", "m1"}}, "2 runs of 1 machine."},
      {{{"lab", "m1"}, {"lab", "m2"}}, "2 runs of 2 machines."},
      {{{"a", ""}, {"b", ""}}, "2 runs of 2 machines."},
      {{{"a", ""}, {"a", ""}, {"b", "m1"}, {"c", "m1"}}, "4 runs of 2 machines."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.about);
    std::vector<ReportRun> runs;
    for (const auto& [label, identifier] : c.runs) {
      runs.push_back({"#1", run});
      runs.back().document.label = label;
      runs.back().document.system.machine_identifier = identifier;
    }
    EXPECT_NE(RenderHtmlReport(runs).find(c.about), std::string::npos);
  }
}

TEST(HtmlReportTest, ChoosesTheViewByMachinesAndRuns) {
  RunDocument run = Fixture("laptop-1.json");
  auto named = [&](std::vector<std::string> labels) {
    std::vector<ReportRun> runs;
    for (const std::string& label : labels) {
      runs.push_back({"#1", run});
      runs.back().document.label = label;
    }
    return runs;
  };
  struct Case {
    std::vector<std::string> labels;
    ReportView view;
  } cases[] = {
      {{"a"}, ReportView::kSideBySide},
      {{"a", "a"}, ReportView::kSideBySide},
      {{"a", "b"}, ReportView::kSideBySide},
      {{"a", "a", "a"}, ReportView::kHistory},
      {{"a", "b", "a", "b"}, ReportView::kSideBySide},
      {{"a", "b", "c"}, ReportView::kFleet},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{}", fmt::join(c.labels, ",")));
    EXPECT_EQ(ChooseReportView(named(c.labels)), c.view);
  }
  // A document without a label (format 1) is named by where it came from.
  std::vector<ReportRun> unnamed = {{"a.json", run}, {"b.json", run}, {"c.json", run}};
  EXPECT_EQ(ChooseReportView(unnamed), ReportView::kFleet);
}

// The score of a workload's phase in a document ("summary": the summary
// score); nullopt where the document has null.
std::optional<double> ScoreOf(const RunDocument& document,
                              const std::string& workload,
                              const std::string& phase) {
  const bool multi = phase == "multi";
  if (workload == "summary")
    return multi ? document.results.multi_score : document.results.single_score;
  if (workload.starts_with("summary_"))
    return SummaryScore(document.results, multi, workload.substr(8));
  const WorkloadResult* entry = document.results.Find(workload);
  if (entry == nullptr)
    return std::nullopt;
  const std::optional<PhaseResult>& result = multi ? entry->multi : entry->single;
  return result ? std::optional(result->score) : std::nullopt;
}

// Every bar starts at the chart's zero and ends where its score lies on the
// chart's axis, one scale for all runs and phases; the reference line is
// at 1000; the label is the score, then the throughput with its unit.
TEST(HtmlReportTest, BarsEndAtTheirScoreOnTheAxis) {
  std::vector<ReportRun> runs = FixtureRuns();
  // Categories as today's documents give them: the sub-scores get charts of
  // their own beside the summary.
  for (ReportRun& run : runs) {
    for (WorkloadResult& workload : run.document.results.workloads)
      workload.category = workload.name == "nbody" ? "floating_point" : "integer";
  }
  std::string html = RenderHtmlReport(runs, ReportView::kSideBySide);
  const std::string names[] = {"#1 2026-12-10 09:15", "#2 2026-12-13 04:12",
                               "server.json 2026-12-12 21:40"};
  for (const char* workload : {"sha1", "sqlite", "json", "text", "nbody", "summary",
                               "summary_integer", "summary_floating_point"}) {
    SCOPED_TRACE(workload);
    std::string chart = Chart(html, workload);
    ASSERT_FALSE(chart.empty());
    std::string reference = Between(chart, "<g class=\"reference-mark\"", "</g>");
    EXPECT_NEAR(Attribute(reference, "x1"), AxisX(chart, 1000), 0.01);
    for (size_t run = 0; run < runs.size(); ++run) {
      SCOPED_TRACE(run);
      std::string group = RunGroup(chart, run);
      EXPECT_NE(group.find(">" + names[run] + "<"), std::string::npos);
      for (const char* phase : {"single", "multi"}) {
        std::optional<double> score = ScoreOf(runs[run].document, workload, phase);
        if (!score)
          continue;  // nbody's stopped multi-threaded phase: see below
        std::string bar = Bar(group, phase);
        ASSERT_FALSE(bar.empty()) << phase;
        EXPECT_NEAR(Attribute(bar, "x"), AxisX(chart, 0), 0.01);
        EXPECT_NEAR(Attribute(bar, "x") + Attribute(bar, "width"), AxisX(chart, *score), 0.01);
        std::string label =
            Between(group, fmt::format("<text class=\"value score {}\"", phase), "</text>");
        EXPECT_NE(label.find(fmt::format("<tspan class=\"number\">{:.1f}</tspan>", *score)),
                  std::string::npos)
            << phase;
        if (!std::string(workload).starts_with("summary")) {
          const WorkloadResult* entry = runs[run].document.results.Find(workload);
          const PhaseResult& result =
              phase == std::string("multi") ? *entry->multi : *entry->single;
          EXPECT_NE(label.find(fmt::format(" {}</tspan>", entry->unit)), std::string::npos);
          EXPECT_NE(label.find(fmt::format(">{:.0f} ", result.throughput)), std::string::npos)
              << label;
        }
      }
    }
  }
}

// A whisker spans each score's interval; a disturbed phase is marked on its
// bar, in its label and in its tooltip.
TEST(HtmlReportTest, IntervalsAreWhiskersAndDisturbedPhasesAreMarked) {
  RunDocument laptop = Labelled(Fixture("laptop-1.json"), "laptop", "2026-12-10T09:15:02Z");
  PhaseResult& sha1 = *laptop.results.workloads.at(0).multi;
  sha1.load = PhaseLoad{.disturbance = "other processes took 31% of the processor"};
  std::vector<ReportRun> runs = {{"#1", laptop}};
  std::string html = RenderHtmlReport(runs);
  std::string chart = Chart(html, "sha1");
  std::string group = RunGroup(chart, 0);

  std::optional<ConfidenceInterval> interval = ScoreInterval(sha1);
  ASSERT_TRUE(interval);
  std::string multi = group.substr(group.find("<rect class=\"bar multi"));
  std::string whisker = Between(multi, "<path class=\"whisker\" d=\"M", "H");
  EXPECT_NEAR(std::stod(whisker.substr(whisker.find('M') + 1)), AxisX(chart, interval->low), 0.01);
  EXPECT_NE(Bar(group, "multi").find("disturbed"), std::string::npos);
  EXPECT_EQ(Bar(group, "single").find("disturbed"), std::string::npos);
  EXPECT_NE(group.find(fmt::format("<tspan class=\"number\">{:.1f}*</tspan>", sha1.score)),
            std::string::npos);
  EXPECT_NE(group.find("disturbed: other processes took 31% of the processor"), std::string::npos);
  EXPECT_EQ(Count(group, "class=\"whisker\""), 2u);

  // A document of format 1 has no samples: no whiskers at all.
  std::vector<ReportRun> old = {{"#1", Fixture("laptop-1.json")}};
  EXPECT_EQ(RenderHtmlReport(old).find("class=\"whisker\""), std::string::npos);
}

TEST(HtmlReportTest, FailedWorkloadsAndMissingPhasesAreTextNotBars) {
  std::vector<ReportRun> runs = FixtureRuns();
  // The server run without nbody, and a run with no summary scores.
  RunDocument server = Fixture("server.json");
  std::erase_if(server.results.workloads,
                [](const WorkloadResult& workload) { return workload.name == "nbody"; });
  server.results.single_score.reset();
  server.results.multi_score.reset();
  runs[2].document = server;
  std::string html = RenderHtmlReport(runs, ReportView::kSideBySide);

  std::string bzip2 = RunGroup(Chart(html, "bzip2"), 1);
  EXPECT_NE(bzip2.find("failed: decompressed bytes differ from the input"), std::string::npos);
  EXPECT_EQ(bzip2.find("class=\"bar"), std::string::npos);
  // The full reason also as wrapping text under the chart.
  EXPECT_NE(Chart(html, "bzip2")
                .find("<li>#2 2026-12-13 04:12 — failed: decompressed "
                      "bytes differ from the input at offset 1048576</li>"),
            std::string::npos);

  std::string nbody_stopped = RunGroup(Chart(html, "nbody"), 1);
  EXPECT_FALSE(Bar(nbody_stopped, "single").empty());
  EXPECT_TRUE(Bar(nbody_stopped, "multi").empty());
  EXPECT_NE(nbody_stopped.find(">not run<"), std::string::npos);

  std::string nbody_absent = RunGroup(Chart(html, "nbody"), 2);
  EXPECT_EQ(nbody_absent.find("class=\"bar"), std::string::npos);
  EXPECT_NE(nbody_absent.find(">not in this run<"), std::string::npos);

  // A run without summary scores beside runs of the same workloads.
  runs[2].document = Fixture("server.json");
  runs[2].document.results.single_score.reset();
  runs[2].document.results.multi_score.reset();
  std::string summary =
      RunGroup(Chart(RenderHtmlReport(runs, ReportView::kSideBySide), "summary"), 2);
  EXPECT_EQ(summary.find("class=\"bar"), std::string::npos);
  EXPECT_NE(summary.find(">no score<"), std::string::npos);

  // The stopped run says so in the table of runs.
  EXPECT_NE(Between(html, "<tr data-run=\"1\">", "</tr>").find("incomplete"), std::string::npos);
}

// The row of a system table with this label.
std::string SystemRow(const std::string& html,
                      const std::string& table_id,
                      const std::string& label) {
  std::string table = Between(html, "<table id=\"" + table_id + "\">", "</table>");
  size_t at = table.find("<th scope=\"row\">" + label + "</th>");
  if (at == std::string::npos)
    return "";
  return Between(table, "<tr", "</tr>", table.rfind("<tr", at));
}

// Only the items that differ are shown; the whole table is folded.
TEST(HtmlReportTest, ShowsTheSystemItemsThatDifferAndFoldsTheRest) {
  std::vector<ReportRun> runs = FixtureRuns();
  std::string laptops = RenderHtmlReport(std::span(runs).first(2));
  struct Case {
    std::string label;
    bool differs;
  } laptop_cases[] = {{"BIOS", true},      {"Model", false},    {"Processor", false},
                      {"Topology", false}, {"Features", false}, {"Machine identifier", false}};
  for (const Case& c : laptop_cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(!SystemRow(laptops, "system-differs", c.label).empty(), c.differs);
    std::string row = SystemRow(laptops, "system", c.label);
    ASSERT_FALSE(row.empty());
    EXPECT_EQ(row.find("class=\"differs\"") != std::string::npos, c.differs);
  }
  EXPECT_NE(SystemRow(laptops, "system-differs", "BIOS").find("<td>LENOVO N2HET70W (1.53 )</td>"),
            std::string::npos);
  EXPECT_NE(laptops.find("<details id=\"system-all\"><summary>"), std::string::npos);
  EXPECT_LT(laptops.find("<details id=\"system-all\">"), laptops.find("<table id=\"system\">"));

  std::string all = RenderHtmlReport(runs, ReportView::kSideBySide);
  // Same everywhere; and an item only the server has, shown missing elsewhere.
  EXPECT_TRUE(SystemRow(all, "system-differs", "Platform").empty());
  std::string chassis = SystemRow(all, "system-differs", "Chassis Type");
  EXPECT_NE(chassis.find("<td class=\"missing-cell\">—</td>"), std::string::npos);
  EXPECT_NE(chassis.find("<td>Other</td>"), std::string::npos);

  // Beyond four runs, each item lists its texts with the runs that have them.
  std::vector<ReportRun> many;
  for (int i = 0; i < 6; ++i)
    many.push_back({fmt::format("h{}.json", i), Fixture(i < 5 ? "laptop-1.json" : "server.json")});
  std::string fleet = RenderHtmlReport(many);
  std::string processor = SystemRow(fleet, "system-differs", "Processor");
  EXPECT_NE(processor.find("<li>AMD EPYC 9R14 <small>(1: h5.json 2026-12-12 21:40)</small></li>"),
            std::string::npos)
      << processor;
  EXPECT_NE(processor.find("(5: h0.json 2026-12-10 09:15"), std::string::npos);
  EXPECT_NE(SystemRow(fleet, "system", "Platform").find("all runs"), std::string::npos);
  // The folded whole table points to the items above instead of repeating them.
  EXPECT_NE(SystemRow(fleet, "system", "Processor").find(">differs: see above<"),
            std::string::npos);
}

TEST(HtmlReportTest, EveryTextFromADocumentStaysText) {
  std::string hostile = "<script>alert(1)</script></style><img src=x onerror=alert(2)>\"'&";
  std::string escaped = internal::EscapeHtml(hostile);
  RunDocument document = Labelled(Fixture("server.json"), hostile, "2026-12-12T21:40:11Z");
  SystemEntry& entry = document.system.entries.at(4);  // the processor
  entry.text = hostile;
  entry.label = hostile;
  WorkloadResult& workload = document.results.workloads.at(0);
  workload.name = hostile;
  workload.unit = hostile;
  workload.failure = hostile;
  workload.scaling = {*document.results.workloads.at(1).single};
  document.results.workloads.at(1).single->load = PhaseLoad{.disturbance = hostile};
  document.system.topology = hostile;
  document.disturbance = hostile;
  for (ReportView view : {ReportView::kSideBySide, ReportView::kHistory, ReportView::kFleet}) {
    std::vector<ReportRun> runs = {{hostile, document}, {hostile, document}};
    std::string html = RenderHtmlReport(runs, view);

    std::string lower = html;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(lower.find("<script"), std::string::npos);
    EXPECT_EQ(lower.find("<img"), std::string::npos);
    EXPECT_EQ(Count(lower, "</style>"), 1u);
    // Label (charts, tooltips, tables), processor, item label, topology,
    // workload name (also in attributes) and unit, failure, disturbance.
    EXPECT_GE(Count(html, escaped), 10u);
  }
}

// Nothing in the page may make the browser fetch anything: no scripts,
// stylesheets, fonts, images or frames, and a policy that forbids it anyway.
TEST(HtmlReportTest, PageIsSelfContained) {
  std::vector<ReportRun> runs = FixtureRuns();
  for (ReportView view : {ReportView::kSideBySide, ReportView::kHistory, ReportView::kFleet}) {
    std::string html = RenderHtmlReport(runs, view);
    ASSERT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(html.find("content=\"default-src 'none';"), std::string::npos);
    EXPECT_NE(html.find("<meta name=\"viewport\" content=\"width=device-width"), std::string::npos);
    EXPECT_NE(html.find("@media print"), std::string::npos);

    // The one allowed local reference is the hatching pattern of the page itself.
    std::string checked = html;
    for (const std::string allowed : {"http-equiv", "url(#hatch)"})
      for (size_t at = checked.find(allowed); at != std::string::npos; at = checked.find(allowed))
        checked.erase(at, allowed.size());
    for (const char* reference : {"http", "src=", "href", "@import", "url(", "<script", "<link",
                                  "<iframe", "<object", "<embed", "<img", "@font-face"}) {
      SCOPED_TRACE(reference);
      EXPECT_EQ(checked.find(reference), std::string::npos);
    }
    // Every chart scales to its box.
    EXPECT_EQ(Count(html, "viewBox=\"0 0 400 "), Count(html, "<figure class=\"chart"));
  }
}

TEST(HtmlReportTest, EmptyAndMalformedDocumentsGiveAPageWithoutBars) {
  std::string empty = RenderHtmlReport({});
  EXPECT_NE(empty.find("No runs to show."), std::string::npos);
  EXPECT_NE(empty.find("</html>"), std::string::npos);

  // Scores that cannot be drawn (a document that passed the reader may still
  // say -5 or 1e309) read as missing, never as bars or points.
  RunDocument odd = Fixture("server.json");
  for (WorkloadResult& workload : odd.results.workloads) {
    if (workload.single)
      workload.single->score = -5;
    if (workload.multi)
      workload.multi->score = std::numeric_limits<double>::infinity();
  }
  odd.results.single_score = -1;
  odd.results.multi_score = std::numeric_limits<double>::quiet_NaN();
  odd.time = "not a time";
  std::vector<ReportRun> runs = {{"run", odd}, {"run", odd}, {"run", odd}};
  for (ReportView view : {ReportView::kSideBySide, ReportView::kHistory, ReportView::kFleet}) {
    std::string html;
    ASSERT_NO_THROW(html = RenderHtmlReport(runs, view));
    EXPECT_EQ(html.find("<rect class=\"bar"), std::string::npos);
    EXPECT_EQ(html.find("class=\"point"), std::string::npos);
    for (const char* number : {"nan", "inf\"", "inf ", "inf<"})
      EXPECT_EQ(html.find(number), std::string::npos) << number;
    EXPECT_NE(html.find("</html>"), std::string::npos);
  }
  EXPECT_NE(RenderHtmlReport(runs, ReportView::kSideBySide).find(">no score<"), std::string::npos);
}

// Scores of zero give bars of length zero, not a division by zero.
TEST(HtmlReportTest, ZeroScoresDrawZeroLengthBars) {
  RunDocument zero;
  zero.results.workloads = {{.name = "sha1",
                             .unit = "MiB/s",
                             .single = PhaseResult{.threads = 1},
                             .multi = PhaseResult{.threads = 2}}};
  std::vector<ReportRun> runs = {{"zero", zero}};
  std::string group = RunGroup(Chart(RenderHtmlReport(runs), "sha1"), 0);
  EXPECT_EQ(Attribute(Bar(group, "single"), "width"), 0);
  EXPECT_EQ(Attribute(Bar(group, "multi"), "width"), 0);
  EXPECT_NE(group.find(">0.0<"), std::string::npos);
}

// A history of one machine: a line per phase over time; quick runs apart
// from the full ones; points at their time and score; the disturbed marked.
TEST(HtmlReportTest, HistoryDrawsEachKindOfRunAsItsOwnTrend) {
  RunDocument base = Fixture("laptop-1.json");
  std::vector<ReportRun> runs;
  for (int day = 1; day <= 8; ++day) {
    const bool quick = day == 3 || day == 6;
    RunKind kind = quick ? RunKind{.quick = true, .samples = 3, .sample_seconds = 0.1}
                         : RunKind{.samples = 6, .sample_seconds = 0.25};
    RunDocument run = Labelled(base, "laptop", fmt::format("2026-12-{:02}T09:00:00Z", day), kind);
    run.results.single_score = 900 + 10 * day;
    if (day == 5)
      run.disturbance = "other processes took 31% of the processor";
    runs.push_back({fmt::format("#{}", day), run});
  }
  // Given newest first: the page orders by time.
  std::reverse(runs.begin(), runs.end());
  ASSERT_EQ(ChooseReportView(runs), ReportView::kHistory);
  std::string html = RenderHtmlReport(runs);

  std::string full = Between(html, "<section class=\"kind\" data-kind=\"\">", "</section>");
  std::string quick = Between(html, "<section class=\"kind\" data-kind=\"quick\">", "</section>");
  ASSERT_FALSE(full.empty());
  ASSERT_FALSE(quick.empty());
  EXPECT_NE(full.find("6 runs of laptop: full"), std::string::npos);
  EXPECT_NE(quick.find("2 runs of laptop: quick"), std::string::npos);

  std::string summary = Chart(full, "summary");
  EXPECT_EQ(Count(summary, "<circle class=\"point single"), 6u);
  EXPECT_EQ(Count(summary, "<rect class=\"point multi"), 6u);
  EXPECT_EQ(Count(Chart(quick, "summary"), "<circle class=\"point single"), 2u);
  // Points left to right in time; each at its score on the axis.
  double last_x = -1;
  std::vector<double> ticks;  // y of 0 and of the last tick, and that tick's value
  std::string first_tick = Between(summary, "<g class=\"tick\" data-value=\"0\"", "</g>");
  std::string axis = Between(summary, "<g class=\"value-axis\">", "<g class=\"reference-mark\"");
  std::string top_tick = axis.substr(axis.rfind("<g class=\"tick\""));
  const double y0 = Attribute(first_tick, "y1"), y1 = Attribute(top_tick, "y1");
  const double top_value = Attribute(top_tick, "data-value");
  size_t seen = 0;
  for (size_t at = summary.find("<circle class=\"point single"); at != std::string::npos;
       at = summary.find("<circle class=\"point single", at + 1), ++seen) {
    std::string point = Between(summary, "<circle", ">", at);
    const double x = Attribute(point, "cx");
    EXPECT_GT(x, last_x);
    last_x = x;
    const int run = static_cast<int>(Attribute(point, "data-run"));
    const double score = *runs[run].document.results.single_score;
    EXPECT_NEAR(Attribute(point, "cy"), y0 + score / top_value * (y1 - y0), 0.01);
    EXPECT_FALSE(runs[run].document.kind->quick);
    EXPECT_EQ(point.find("disturbed") != std::string::npos,
              runs[run].document.disturbance.has_value());
  }
  EXPECT_EQ(seen, 6u);
  EXPECT_NE(summary.find("class=\"whisker single\""), std::string::npos);
}

// A long history stays small: its lines are paths with a band for the
// intervals, only disturbed runs drawn as points.
TEST(HtmlReportTest, LongHistoriesAreLinesAndBands) {
  RunDocument base = Labelled(Fixture("laptop-1.json"), "laptop", "");
  std::vector<ReportRun> runs;
  for (int i = 0; i < 400; ++i) {
    RunDocument run = base;
    run.time = fmt::format("2026-{:02}-{:02}T{:02}:00:00Z", 1 + i / 100, 1 + i % 25, i % 24);
    if (i == 17)
      run.disturbance = "other processes took 31% of the processor";
    runs.push_back({fmt::format("#{}", i + 1), run});
  }
  std::string html = RenderHtmlReport(runs);
  std::string summary = Chart(html, "summary");
  // The disturbed run, single- and multi-threaded.
  EXPECT_EQ(Count(summary, "class=\"point"), 2u);
  EXPECT_EQ(Count(summary, "<path class=\"band"), 2u);
  EXPECT_EQ(Count(summary, "<path class=\"line"), 2u);
  // The table lists the latest hundred runs.
  EXPECT_EQ(Count(Between(html, "<table id=\"runs\">", "</table>"), "<tr data-run="), 100u);
  EXPECT_NE(html.find("The 300 other runs are in the charts above."), std::string::npos);
}

// A fleet: machines sorted by their multi-threaded summary score, the same
// order in every chart, each machine once in each.
TEST(HtmlReportTest, FleetSortsMachinesByScoreInEveryChart) {
  std::vector<ReportRun> runs;
  const double scores[] = {3000, 5000, 1000, 4000};
  for (int i = 0; i < 4; ++i) {
    RunDocument run =
        Labelled(Fixture("server.json"), fmt::format("host-{}", i), "2026-12-12T21:40:11Z");
    run.results.multi_score = scores[i];
    runs.push_back({fmt::format("host-{}.json", i), run});
  }
  runs[2].document.results.multi_score.reset();  // no score: last
  // host-0 measured again two days later: its rows say which day.
  runs[3].document.label = "host-0";
  runs[3].document.time = "2026-12-14T08:00:00Z";
  std::string html = RenderHtmlReport(runs);
  EXPECT_NE(html.find("data-view=\"fleet\""), std::string::npos);
  for (const char* chart_name : {"summary", "sha1", "nbody"}) {
    SCOPED_TRACE(chart_name);
    std::string chart = Chart(html, chart_name);
    std::vector<size_t> order;
    for (size_t at = chart.find("<g class=\"run\" data-run=\""); at != std::string::npos;
         at = chart.find("<g class=\"run\" data-run=\"", at + 1))
      order.push_back(std::stoul(chart.substr(at + 25)));
    EXPECT_EQ(order, (std::vector<size_t>{1, 3, 0, 2}));
  }
  std::string multi = Between(html, "<figure class=\"chart\" id=\"summary-multi\"", "</figure>");
  EXPECT_NE(multi.find("data-phases=\"multi\""), std::string::npos);
  EXPECT_EQ(Count(multi, "<rect class=\"bar multi"), 3u);
  EXPECT_EQ(Count(multi, "<rect class=\"bar single"), 0u);
  EXPECT_NE(RunGroup(multi, 2).find(">no score<"), std::string::npos);
  EXPECT_NE(RunGroup(multi, 0).find(">host-0 12-12<"), std::string::npos);
  EXPECT_NE(RunGroup(multi, 3).find(">host-0 12-14<"), std::string::npos);
  EXPECT_NE(RunGroup(multi, 1).find(">host-1<"), std::string::npos);
}

// Both phases of a workload's scores, throughputs and samples times `factor`.
void Scale(RunDocument& document, const std::string& workload, double factor) {
  for (WorkloadResult& entry : document.results.workloads) {
    if (entry.name != workload)
      continue;
    for (std::optional<PhaseResult>* phase : {&entry.single, &entry.multi}) {
      if (!*phase)
        continue;
      (*phase)->score *= factor;
      (*phase)->throughput *= factor;
      for (double& sample : (*phase)->samples)
        sample *= factor;
    }
  }
}

// Side by side, each run is weighed against the first as --compare weighs
// it, verdict for verdict; summaries --compare leaves out are left out with
// its reason.
TEST(HtmlReportTest, SideBySideGivesTheVerdictsOfCompare) {
  const RunDocument before = Labelled(Fixture("laptop-1.json"), "laptop", "2026-12-10T09:15:02Z");
  RunDocument after = Labelled(Fixture("laptop-1.json"), "laptop", "2026-12-11T09:15:02Z");
  Scale(after, "sha1", 1.5);
  Scale(after, "json", 0.6);
  RunDocument quick = after;
  quick.kind->quick = true;
  struct Case {
    const char* name;
    const RunDocument& other;
    std::string left_out;  // "" when the summaries are alike
  } cases[] = {{"alike", after, ""}, {"quick", quick, "#2 is a quick run, #1 a full one"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ReportRun> runs = {{"#1", before}, {"#2", c.other}};
    const std::string html = RenderHtmlReport(runs, ReportView::kSideBySide);
    const std::string table = Between(html, "<table id=\"verdicts\"", "</table>");
    ASSERT_FALSE(table.empty());
    // Every row of --compare's CSV for #2 is a cell of the table.
    const std::vector<ComparedRun> compared = {{"#1", before}, {"#2", c.other}};
    const std::string csv = FormatComparisonCsv(compared);
    size_t rows = 0;
    for (size_t at = csv.find("\n"); at + 1 < csv.size(); at = csv.find("\n", at + 1)) {
      std::string line = csv.substr(at + 1, csv.find("\n", at + 1) - at - 1);
      if (line.ends_with('\r'))
        line.pop_back();
      const std::string section = line.substr(0, line.find(','));
      const std::string verdict = line.substr(line.rfind(',') + 1);
      if (line.find(",#2,") == std::string::npos)
        continue;
      SCOPED_TRACE(line);
      const bool multi = line.find(",multi,") != std::string::npos;
      const std::string row =
          Between(table, "<tr data-section=\"" + section + "\" data-run=\"1\"", "</tr>");
      ASSERT_FALSE(row.empty());
      const std::string cell = Between(row, "<td", "</td>", multi ? row.find("</td>") : 0);
      EXPECT_NE(cell.find(verdict.empty() ? std::string("missing-cell")
                                          : "data-verdict=\"" + verdict + "\""),
                std::string::npos)
          << cell;
      ++rows;
    }
    EXPECT_GT(rows, 0u);
    EXPECT_EQ(Count(table, "<tr data-section"), rows / 2);
    const std::string sha1 = Between(table, "<tr data-section=\"sha1\"", "</tr>");
    EXPECT_NE(sha1.find("1.50x: faster"), std::string::npos) << sha1;
    EXPECT_NE(Between(table, "<tr data-section=\"json\"", "</tr>").find("0.60x: slower"),
              std::string::npos);
    EXPECT_NE(Between(table, "<tr data-section=\"text\"", "</tr>")
                  .find("1.00x: no significant difference"),
              std::string::npos);
    if (c.left_out.empty()) {
      EXPECT_NE(Chart(html, "summary").find("<rect class=\"bar"), std::string::npos);
      EXPECT_NE(table.find("data-section=\"summary\""), std::string::npos);
      EXPECT_EQ(html.find("summary-left-out"), std::string::npos);
    } else {
      EXPECT_EQ(html.find("data-workload=\"summary"), std::string::npos);
      EXPECT_NE(html.find("Left out: " + c.left_out + ", so their summaries are not alike."),
                std::string::npos);
      EXPECT_NE(FormatComparison(compared).find("left out: " + c.left_out + ", so"),
                std::string::npos);
      EXPECT_EQ(html.find("Single (95% interval)"), std::string::npos);  // nor in the runs table
    }
  }
}

// A scaling run: per workload, a point per thread count at its throughput
// and the ideal line from the fewest threads.
TEST(HtmlReportTest, ScalingRunsDrawThroughputByThreadsBesideTheIdeal) {
  RunDocument run = Labelled(Fixture("laptop-1.json"), "bench", "2026-12-10T09:15:02Z");
  run.kind->scaling = true;
  WorkloadResult& sha1 = run.results.workloads.at(0);
  for (int threads : {1, 2, 4, 8}) {
    PhaseResult step = *sha1.single;
    step.threads = threads;
    step.throughput = 100.0 * threads * (threads == 8 ? 0.5 : 1.0);
    sha1.scaling.push_back(step);
  }
  std::vector<ReportRun> runs = {{"#7", run}};
  std::string html = RenderHtmlReport(runs);
  std::string chart = Between(html, "<figure class=\"chart scaling\"", "</figure>");
  ASSERT_FALSE(chart.empty());
  EXPECT_EQ(Count(html, "<figure class=\"chart scaling\""), 1u);  // only sha1 has steps
  EXPECT_NE(chart.find("data-workload=\"sha1\""), std::string::npos);
  EXPECT_EQ(Count(chart, "<circle class=\"point step"), 4u);
  // Ideal: 100 per thread, 800 at 8 threads; the axis reaches 800.
  std::string ideal = Between(chart, "<path class=\"ideal\"", ">");
  std::string top = Between(chart, "<g class=\"tick\" data-value=\"800\"", "</g>");
  ASSERT_FALSE(top.empty());
  EXPECT_NEAR(std::stod(ideal.substr(ideal.rfind(' ') + 1)), Attribute(top, "y1"), 0.01);
  std::string eight =
      Between(chart, "<circle class=\"point step c0\" data-threads=\"8\"", "</circle>");
  EXPECT_NE(eight.find("(50% of ideal)"), std::string::npos) << eight;
  std::string tick = Between(chart, "<g class=\"tick\" data-threads=\"8\"", "</g>");
  EXPECT_NEAR(Attribute(eight, "cx"), Attribute(tick, "x1"), 0.01);
  // Every throughput tick in one form: "200", not "200.0" beside "800".
  for (const char* value : {"0", "200", "400", "600", "800"})
    EXPECT_NE(Between(chart, fmt::format("<g class=\"tick\" data-value=\"{}\"", value), "</g>")
                  .find(fmt::format(">{}</text>", value)),
              std::string::npos)
        << value;
}

}  // namespace
}  // namespace pacemeter::benchmark
