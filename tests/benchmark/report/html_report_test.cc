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

#include "tests/support/test_util.h"

namespace pacemeter::benchmark {
namespace {

// Two runs of one laptop (the second after a BIOS update, stopped early, with
// a failed bzip2 and no multi-threaded nbody) and one run of a cloud server
// whose board name carries markup.
RunDocument Fixture(const std::string& name) {
  return ReadRunDocument(ParseRunJson(
      test::ReadFile(std::string(PACEMETER_SOURCE_DIR) + "/tests/data/results/" + name)));
}

std::vector<ReportRun> FixtureRuns() {
  return {{"#1 2026-12-10 09:15 (x86_64)", Fixture("laptop-1.json")},
          {"#2 2026-12-13 04:12 (x86_64)", Fixture("laptop-2.json")},
          {"server 2026-12-12 21:40 (x86_64)", Fixture("server.json")}};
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

// The chart of a workload, by its name.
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

// The width of a phase's bar in a run group; -1 when there is no bar.
double BarWidth(const std::string& group, const std::string& phase) {
  std::string rect = Between(group, "<rect class=\"bar " + phase + "\"", ">");
  if (rect.empty())
    return -1;
  std::string width = Between(rect, "width=\"", "\" ");
  return std::stod(width.substr(7));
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

// The score of a workload's phase in a document ("summary": the summary
// score); nullopt where the document has null.
std::optional<double> ScoreOf(const RunDocument& document,
                              const std::string& workload,
                              const std::string& phase) {
  const bool multi = phase == "multi";
  if (workload == "summary")
    return multi ? document.results.multi_score : document.results.single_score;
  const WorkloadResult* entry = document.results.Find(workload);
  if (entry == nullptr)
    return std::nullopt;
  const std::optional<PhaseResult>& result = multi ? entry->multi : entry->single;
  return result ? std::optional(result->score) : std::nullopt;
}

// Every bar of a chart has the same length per point of score, so lengths
// compare as the scores do, across runs and phases.
TEST(HtmlReportTest, BarsOfEveryRunAndWorkloadAreInProportionToTheScores) {
  std::vector<ReportRun> runs = FixtureRuns();
  std::string html = RenderHtmlReport(runs);
  for (const char* workload : {"sha1", "sqlite", "json", "text", "nbody", "summary"}) {
    SCOPED_TRACE(workload);
    std::string chart = Chart(html, workload);
    ASSERT_FALSE(chart.empty());
    std::vector<double> per_point;
    for (size_t run = 0; run < runs.size(); ++run) {
      SCOPED_TRACE(run);
      std::string group = RunGroup(chart, run);
      EXPECT_NE(group.find(">" + runs[run].label + "<"), std::string::npos);
      for (const char* phase : {"single", "multi"}) {
        std::optional<double> score = ScoreOf(runs[run].document, workload, phase);
        if (!score)
          continue;  // nbody's stopped multi-threaded phase: see below
        double width = BarWidth(group, phase);
        ASSERT_GT(width, 0) << phase;
        per_point.push_back(width / *score);
        std::string score_text = fmt::format("<text class=\"score {}\"", phase);
        std::string label = Between(group, score_text, "</text>");
        EXPECT_EQ(label.substr(label.find('>') + 1), fmt::format("{:.1f}", *score)) << phase;
      }
    }
    auto [low, high] = std::minmax_element(per_point.begin(), per_point.end());
    EXPECT_NEAR(*low / *high, 1.0, 1e-4);
  }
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
  std::string html = RenderHtmlReport(runs);

  std::string bzip2 = RunGroup(Chart(html, "bzip2"), 1);
  EXPECT_NE(bzip2.find("failed: decompressed bytes differ from the input"), std::string::npos);
  EXPECT_EQ(bzip2.find("<rect"), std::string::npos);
  // The full reason also as wrapping text under the chart.
  EXPECT_NE(Chart(html, "bzip2")
                .find("<li>#2 2026-12-13 04:12 (x86_64) — failed: decompressed "
                      "bytes differ from the input at offset 1048576</li>"),
            std::string::npos);

  std::string nbody_stopped = RunGroup(Chart(html, "nbody"), 1);
  EXPECT_GT(BarWidth(nbody_stopped, "single"), 0);
  EXPECT_EQ(BarWidth(nbody_stopped, "multi"), -1);
  EXPECT_NE(nbody_stopped.find(">not run<"), std::string::npos);

  std::string nbody_absent = RunGroup(Chart(html, "nbody"), 2);
  EXPECT_EQ(nbody_absent.find("<rect"), std::string::npos);
  EXPECT_NE(nbody_absent.find(">not in this run<"), std::string::npos);

  std::string summary = RunGroup(Chart(html, "summary"), 2);
  EXPECT_EQ(summary.find("<rect"), std::string::npos);
  EXPECT_NE(summary.find(">no score<"), std::string::npos);

  // The stopped run says so in the table of runs.
  EXPECT_NE(Between(html, "<tr data-run=\"1\">", "</tr>").find("incomplete"), std::string::npos);
}

// The row of the system table with this label.
std::string SystemRow(const std::string& html, const std::string& label) {
  std::string table = Between(html, "<table id=\"system\">", "</table>");
  size_t at = table.find("<th scope=\"row\">" + label + "</th>");
  if (at == std::string::npos)
    return "";
  return Between(table, "<tr", "</tr>", table.rfind("<tr", at));
}

TEST(HtmlReportTest, MarksSystemRowsThatDiffer) {
  std::vector<ReportRun> runs = FixtureRuns();
  std::string laptops = RenderHtmlReport(std::span(runs).first(2));
  struct Case {
    std::string label;
    bool differs;
  } laptop_cases[] = {{"BIOS", true},      {"Model", false},    {"Processor", false},
                      {"Topology", false}, {"Features", false}, {"Machine identifier", false}};
  for (const Case& c : laptop_cases) {
    SCOPED_TRACE(c.label);
    std::string row = SystemRow(laptops, c.label);
    ASSERT_FALSE(row.empty());
    EXPECT_EQ(row.find("class=\"differs\"") != std::string::npos, c.differs);
    EXPECT_EQ(row.find("≠") != std::string::npos, c.differs);
  }
  EXPECT_NE(SystemRow(laptops, "BIOS").find("<td>LENOVO N2HET70W (1.53 )</td>"), std::string::npos);

  std::string all = RenderHtmlReport(runs);
  // Same everywhere; and an item only the server has, shown missing elsewhere.
  EXPECT_EQ(SystemRow(all, "Platform").find("differs"), std::string::npos);
  std::string chassis = SystemRow(all, "Chassis Type");
  EXPECT_NE(chassis.find("differs"), std::string::npos);
  EXPECT_NE(chassis.find("<td class=\"missing-cell\">—</td>"), std::string::npos);
  EXPECT_NE(chassis.find("<td>Other</td>"), std::string::npos);
}

TEST(HtmlReportTest, EveryTextFromADocumentStaysText) {
  std::string hostile = "<script>alert(1)</script><img src=x onerror=alert(2)>\"'&";
  std::string escaped = internal::EscapeHtml(hostile);
  RunDocument document = Fixture("server.json");
  SystemEntry& entry = document.system.entries.at(4);  // the processor
  entry.text = hostile;
  entry.label = hostile;
  WorkloadResult& workload = document.results.workloads.at(0);
  workload.name = hostile;
  workload.unit = hostile;
  workload.failure = hostile;
  document.system.topology = hostile;
  document.time = hostile;
  std::vector<ReportRun> runs = {{hostile, document}};
  std::string html = RenderHtmlReport(runs);

  std::string lower = html;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  EXPECT_EQ(lower.find("<script"), std::string::npos);
  EXPECT_EQ(lower.find("<img"), std::string::npos);
  size_t count = 0;
  for (size_t at = html.find(escaped); at != std::string::npos; at = html.find(escaped, at + 1))
    ++count;
  // Label (chart groups, tooltips, tables), processor, item label, time,
  // topology, workload name and unit, failure: many places, all escaped.
  EXPECT_GE(count, 8u);
}

// Nothing in the page may make the browser fetch anything: no scripts,
// stylesheets, fonts, images or frames, and a policy that forbids it anyway.
TEST(HtmlReportTest, PageIsSelfContained) {
  std::vector<ReportRun> runs = FixtureRuns();
  std::string html = RenderHtmlReport(runs);
  ASSERT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(html.find("content=\"default-src 'none';"), std::string::npos);
  EXPECT_NE(html.find("<meta name=\"viewport\" content=\"width=device-width"), std::string::npos);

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
}

TEST(HtmlReportTest, EmptyAndMalformedDocumentsGiveAPageWithoutBars) {
  std::string empty = RenderHtmlReport({});
  EXPECT_NE(empty.find("No runs to show."), std::string::npos);
  EXPECT_NE(empty.find("</html>"), std::string::npos);

  // Scores that cannot be drawn (a document that passed the reader may still
  // say -5 or 1e309) read as missing, never as bars.
  RunDocument odd = Fixture("server.json");
  for (WorkloadResult& workload : odd.results.workloads) {
    if (workload.single)
      workload.single->score = -5;
    if (workload.multi)
      workload.multi->score = std::numeric_limits<double>::infinity();
  }
  odd.results.single_score = -1;
  odd.results.multi_score = std::numeric_limits<double>::quiet_NaN();
  std::vector<ReportRun> runs = {{"run", odd}};
  std::string html;
  ASSERT_NO_THROW(html = RenderHtmlReport(runs));
  EXPECT_EQ(html.find("<rect class=\"bar"), std::string::npos);
  EXPECT_NE(html.find(">no score<"), std::string::npos);
  EXPECT_NE(html.find("</html>"), std::string::npos);
}

// Scores of zero give bars of length zero, not a division by zero; a chart
// scales to its own largest score.
TEST(HtmlReportTest, ZeroScoresDrawZeroLengthBars) {
  RunDocument zero;
  zero.results.workloads = {{.name = "sha1",
                             .unit = "MiB/s",
                             .single = PhaseResult{.threads = 1},
                             .multi = PhaseResult{.threads = 2}}};
  std::vector<ReportRun> runs = {{"zero", zero}};
  std::string group = RunGroup(Chart(RenderHtmlReport(runs), "sha1"), 0);
  EXPECT_EQ(BarWidth(group, "single"), 0);
  EXPECT_EQ(BarWidth(group, "multi"), 0);
  EXPECT_NE(group.find(">0.0<"), std::string::npos);
}

}  // namespace
}  // namespace pacemeter::benchmark
