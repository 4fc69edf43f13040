#include "benchmark/report/run_report.h"

#include <vector>

#include <fmt/format.h>

#include "benchmark/document/terminal_text.h"
#include "benchmark/monitor/monitor.h"
#include "benchmark/report/text_table.h"

namespace pacemeter::benchmark {

namespace {

constexpr char kNone[] = "-";

std::string Score(const std::optional<PhaseResult>& phase,
                  bool failed,
                  std::vector<ConfidenceInterval>& shown) {
  if (!phase || failed)
    return kNone;
  const std::optional<ConfidenceInterval> interval = ScoreInterval(*phase);
  if (interval)
    shown.push_back(*interval);
  return ScoreWithSpread(phase->score, interval);
}

std::string Throughput(const std::optional<PhaseResult>& phase,
                       const std::string& unit,
                       bool failed) {
  return phase && !failed ? fmt::format("{:.1f} {}", phase->throughput, TerminalText(unit)) : kNone;
}

std::string Outcome(const WorkloadResult& workload) {
  if (workload.failure)
    return "failed: " + TerminalText(*workload.failure);
  if (workload.single && workload.multi)
    return "passed";
  return "not finished";
}

}  // namespace

std::string DisturbanceText(const RunDisturbance& run) {
  std::string text;
  const auto part = [&](const RunDisturbance::Part& phases, const char* kind) {
    if (phases.disturbed == 0)
      return;
    text += fmt::format(
        "Disturbed: in {} of {} {}-threaded phase{} {} (at worst); those scores are low by about "
        "that much.\n",
        phases.disturbed, phases.watched, kind, phases.watched == 1 ? "" : "s",
        phases.worst.Sentence());
  };
  part(run.single, "single");
  part(run.multi, "multi");
  return text;
}

std::string FormatScaling(const RunResult& result) {
  TextTable table("lrrrr", /*indent=*/2);
  table.AddRow({"workload", "threads", "throughput", "", "efficiency"});
  bool any = false;
  for (const WorkloadResult& workload : result.workloads) {
    if (workload.scaling.empty() || workload.failure)
      continue;
    any = true;
    const PhaseResult& one = workload.scaling.front();
    for (const PhaseResult& step : workload.scaling) {
      // Efficiency: the throughput over what `threads` copies of the
      // single-threaded phase would give.
      const double ideal = static_cast<double>(step.threads) * one.throughput;
      table.AddRow({TerminalText(workload.name), std::to_string(step.threads),
                    fmt::format("{:.1f}", step.throughput), TerminalText(workload.unit),
                    ideal > 0 ? fmt::format("{:.0f}%", step.throughput / ideal * 100) : kNone});
    }
  }
  return any ? "\nScaling (throughput and efficiency = throughput / (threads x 1 thread))\n" +
                   table.Render()
             : "";
}

std::string FormatRunReport(const RunResult& result, int64_t threads) {
  TextTable table("lrr");
  table.AddRow({"Workload", "Single", "Multi", "Throughput (1 thread)",
                fmt::format("Throughput ({} thread{})", threads, threads == 1 ? "" : "s"),
                "Result"});
  std::vector<ConfidenceInterval> shown;
  for (const WorkloadResult& workload : result.workloads) {
    const bool failed = workload.failure.has_value();
    table.AddRow({TerminalText(workload.name), Score(workload.single, failed, shown),
                  Score(workload.multi, failed, shown),
                  Throughput(workload.single, workload.unit, failed),
                  Throughput(workload.multi, workload.unit, failed), Outcome(workload)});
  }
  std::string text = table.Render();

  text += '\n';
  if (result.single_score || result.multi_score) {
    const std::optional<ConfidenceInterval> single = SummaryInterval(result, false);
    const std::optional<ConfidenceInterval> multi = SummaryInterval(result, true);
    for (const auto& interval : {single, multi}) {
      if (interval)
        shown.push_back(*interval);
    }
    text += fmt::format("Score (geometric mean): single-threaded {}, multi-threaded {}\n",
                        ScoreWithSpread(result.single_score, single),
                        ScoreWithSpread(result.multi_score, multi));
  } else {
    text += "Score: none, no workload passed\n";
  }
  std::vector<std::string> failed;
  for (const WorkloadResult& workload : result.workloads) {
    if (workload.failure)
      failed.push_back(TerminalText(workload.name));
  }
  if (!failed.empty())
    text += fmt::format("Failed: {} (left out of the score)\n", fmt::join(failed, ", "));
  if (!result.complete)
    text += "Incomplete: the run was stopped; the score covers what finished.\n";
  text += CoverageNote(shown);
  text += DisturbanceText(JudgeRun(result));
  text += FormatScaling(result);
  return text;
}

}  // namespace pacemeter::benchmark
