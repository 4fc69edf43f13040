// The results report of a long history and of a fleet: the time to render
// the page and its size, beside the time to parse the same documents (the
// least any caller of the report does first). bench/html_report_ratios.py
// prints the ratios.
//
//   - a history: 1,000 runs of one machine, a day apart, one in ten quick;
//   - a fleet: 50 machines, one run each.
//
// The documents are the fixture runs of tests/data/results made documents of
// the current format, six samples a phase, with a system table grown to 150
// items, about what a real machine reports; in the fleet each machine's
// texts differ a little, so that many items differ.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/json.h"
#include "benchmark/report/html_report.h"

namespace {

using pacemeter::benchmark::ReportRun;
using pacemeter::benchmark::RunDocument;

constexpr int kHistoryRuns = 1000;
constexpr int kFleetHosts = 50;

RunDocument ReadFixture(const char* name) {
  std::ifstream in(std::string(PACEMETER_SOURCE_DIR) + "/tests/data/results/" + name);
  std::ostringstream text;
  text << in.rdbuf();
  return pacemeter::benchmark::ReadRunDocument(pacemeter::benchmark::ParseRunJson(text.str()));
}

// A fixture as a document of today's format: `label`, `time`, samples
// around each score scaled by `factor`, 150 system items.
std::string Document(const char* fixture,
                     const std::string& label,
                     const std::string& time,
                     double factor,
                     bool quick,
                     int machine) {
  RunDocument run = ReadFixture(fixture);
  run.format = pacemeter::benchmark::kRunDocumentFormat;
  run.label = label;
  run.time = time;
  run.kind = pacemeter::benchmark::RunKind{
      .quick = quick, .samples = quick ? 3 : 6, .sample_seconds = quick ? 0.1 : 0.25};
  for (pacemeter::benchmark::WorkloadResult& workload : run.results.workloads) {
    for (auto* phase : {&workload.single, &workload.multi}) {
      if (!*phase)
        continue;
      (*phase)->score *= factor;
      const double t = (*phase)->throughput *= factor;
      (*phase)->samples = {t * 0.97, t * 0.99, t, t, t * 1.01, t * 1.03};
      if (quick)
        (*phase)->samples.resize(3);
    }
  }
  for (auto* score : {&run.results.single_score, &run.results.multi_score})
    if (*score)
      **score *= factor;
  for (int id = 100; id < 240; ++id)
    run.system.entries.push_back({.id = id,
                                  .key = fmt::format("sysinfo_item_{}", id),
                                  .label = fmt::format("Item number {}", id),
                                  .integer = id,
                                  .text = fmt::format("value {} of machine {}", id, machine)});
  return pacemeter::benchmark::DumpJson(pacemeter::benchmark::WriteRunDocument(run),
                                        pacemeter::benchmark::JsonLayout::kCompact);
}

std::string Day(int day) {
  const int month = day / 28, in_month = day % 28;
  return fmt::format("{:04}-{:02}-{:02}T09:{:02}:00Z", 2024 + month / 12, 1 + month % 12,
                     1 + in_month, day % 60);
}

const std::vector<std::string>& HistoryTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> result;
    for (int run = 0; run < kHistoryRuns; ++run)
      result.push_back(Document("laptop-1.json", "laptop", Day(run), 0.9 + 0.002 * (run % 100),
                                run % 10 == 9, 0));
    return result;
  }();
  return texts;
}

const std::vector<std::string>& FleetTexts() {
  static const std::vector<std::string> texts = [] {
    const char* fixtures[] = {"laptop-1.json", "laptop-2.json", "server.json"};
    std::vector<std::string> result;
    for (int host = 0; host < kFleetHosts; ++host)
      result.push_back(Document(fixtures[host % 3], fmt::format("host-{:02}", host), Day(host),
                                0.5 + 0.04 * host, false, host % 7));
    return result;
  }();
  return texts;
}

std::vector<ReportRun> ParseAll(const std::vector<std::string>& texts) {
  std::vector<ReportRun> runs;
  runs.reserve(texts.size());
  int number = 1;
  for (const std::string& text : texts)
    runs.push_back({fmt::format("#{}", number++), pacemeter::benchmark::ReadRunDocument(
                                                      pacemeter::benchmark::ParseRunJson(text))});
  return runs;
}

void Parse(benchmark::State& state, const std::vector<std::string>& (*texts)()) {
  for (auto _ : state)
    benchmark::DoNotOptimize(ParseAll(texts()));
}

void Render(benchmark::State& state,
            const std::vector<std::string>& (*texts)(),
            pacemeter::benchmark::ReportView view) {
  std::vector<ReportRun> runs = ParseAll(texts());
  size_t bytes = 0;
  for (auto _ : state) {
    std::string page = pacemeter::benchmark::RenderHtmlReport(runs, view);
    bytes = page.size();
    benchmark::DoNotOptimize(page);
  }
  state.counters["page_bytes"] = static_cast<double>(bytes);
}

BENCHMARK_CAPTURE(Parse, History1000, HistoryTexts)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Render, History1000, HistoryTexts, pacemeter::benchmark::ReportView::kHistory)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Parse, Fleet50, FleetTexts)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Render, Fleet50, FleetTexts, pacemeter::benchmark::ReportView::kFleet)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
