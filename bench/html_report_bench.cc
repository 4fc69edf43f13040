// The results report for 50 runs: the time to render the page and its size,
// beside the time to parse the same 50 documents (the least any caller of
// the report does first). bench/html_report_ratios.py prints the ratio.
//
// The documents are the fixture runs of tests/data/results with a system
// table grown to 150 items, about what a real machine reports, each run's
// texts a little different so that many rows are marked.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/json.h"
#include "benchmark/report/html_report.h"

namespace {

constexpr int kRuns = 50;

std::string ReadFixture(const char* name) {
  std::ifstream in(std::string(PACEMETER_SOURCE_DIR) + "/tests/data/results/" + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The 50 documents as JSON text.
const std::vector<std::string>& DocumentTexts() {
  static const std::vector<std::string> texts = [] {
    const char* fixtures[] = {"laptop-1.json", "laptop-2.json", "server.json"};
    std::vector<std::string> result;
    for (int run = 0; run < kRuns; ++run) {
      pacemeter::JsonObject document = pacemeter::JsonObject::Parse(ReadFixture(fixtures[run % 3]));
      pacemeter::JsonArray system = document.Get("system").AsArray();
      for (int id = 100; id < 240; ++id) {
        std::string entry = fmt::format(
            R"({{"id": {}, "key": "sysinfo_item_{}", "label": "Item number {}", "integer": {},)"
            R"( "text": "value {} of machine {}"}})",
            id, id, id, id, id, run % 7);
        system.Append(pacemeter::JsonObject::Parse(entry));
      }
      result.push_back(document.Dump());
    }
    return result;
  }();
  return texts;
}

std::vector<pacemeter::benchmark::ReportRun> ParseAll() {
  std::vector<pacemeter::benchmark::ReportRun> runs;
  int number = 1;
  for (const std::string& text : DocumentTexts())
    runs.push_back(
        {fmt::format("#{} 2026-12-13 04:12 (x86_64)", number++),
         pacemeter::benchmark::ReadRunDocument(pacemeter::benchmark::ParseRunJson(text))});
  return runs;
}

void BM_Parse50Documents(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(ParseAll());
}
BENCHMARK(BM_Parse50Documents)->Unit(benchmark::kMillisecond);

void BM_RenderReportOf50Runs(benchmark::State& state) {
  std::vector<pacemeter::benchmark::ReportRun> runs = ParseAll();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string page = pacemeter::benchmark::RenderHtmlReport(runs);
    bytes = page.size();
    benchmark::DoNotOptimize(page);
  }
  state.counters["page_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RenderReportOf50Runs)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
