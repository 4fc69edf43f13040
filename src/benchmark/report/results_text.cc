#include "benchmark/report/results_text.h"

#include <optional>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

#include "benchmark/document/terminal_text.h"
#include "benchmark/report/text_table.h"

namespace pacemeter::benchmark {

namespace {

// The ratio of a score to the first run's, when both are there.
std::string Ratio(const std::optional<double>& score, const std::optional<double>& first) {
  if (!score || !first || *first <= 0)
    return "-";
  return fmt::format("{:.2f}x", *score / *first);
}

std::optional<double> PhaseScore(const WorkloadResult* workload, bool multi) {
  if (workload == nullptr || workload->failure)
    return std::nullopt;
  const std::optional<PhaseResult>& phase = multi ? workload->multi : workload->single;
  return phase ? std::optional<double>(phase->score) : std::nullopt;
}

std::string PhaseCell(const WorkloadResult* workload, bool multi) {
  if (workload != nullptr && workload->failure)
    return "failed";
  return ScoreText(PhaseScore(workload, multi));
}

// Each run's workloads by name, so that a comparison of many workloads
// looks each one up once per run instead of searching the list.
using WorkloadIndex = std::unordered_map<std::string_view, const WorkloadResult*>;

WorkloadIndex IndexWorkloads(const RunResult& results) {
  WorkloadIndex index;
  for (const WorkloadResult& workload : results.workloads)
    index.emplace(workload.name, &workload);
  return index;
}

const WorkloadResult* Lookup(const WorkloadIndex& index, std::string_view name) {
  const auto found = index.find(name);
  return found == index.end() ? nullptr : found->second;
}

}  // namespace

std::string FormatHistory(const std::vector<StoredRun>& runs) {
  if (runs.empty())
    return "No runs saved yet.\n";
  TextTable table("rllrr", /*indent=*/2);
  table.AddRow({"id", "date (UTC)", "arch", "single", "multi", "processor"});
  for (const StoredRun& run : runs) {
    std::string processor = TerminalText(run.processor);
    if (!run.complete)
      processor += " (incomplete)";
    table.AddRow({std::to_string(run.id), ShortTime(run.time), TerminalText(run.architecture),
                  ScoreText(run.single_score), ScoreText(run.multi_score), processor});
  }
  return table.Render();
}

std::string FormatComparison(const std::vector<ComparedRun>& runs) {
  std::string text = "Runs\n";
  TextTable overview("l", /*indent=*/2);
  for (const ComparedRun& run : runs) {
    const RunDocument& document = run.document;
    overview.AddRow({TerminalText(run.label), ShortTime(document.time),
                     TerminalText(document.program.architecture),
                     TerminalText(document.system.ProcessorName()) +
                         (document.results.complete ? "" : " (incomplete)")});
  }
  text += overview.Render();

  std::vector<WorkloadIndex> indexes;
  indexes.reserve(runs.size());
  for (const ComparedRun& run : runs)
    indexes.push_back(IndexWorkloads(run.document.results));

  // Every workload any run has, in the order they first appear.
  std::vector<const WorkloadResult*> workloads;
  std::unordered_set<std::string_view> seen;
  for (const ComparedRun& run : runs) {
    for (const WorkloadResult& workload : run.document.results.workloads) {
      if (seen.insert(workload.name).second)
        workloads.push_back(&workload);
    }
  }

  // One table: the label, then score and ratio of each phase.
  auto render = [&](auto&& scores) {
    // Fixed widths keep the columns of every workload's table in line.
    TextTable table("lrrrr", /*indent=*/2, {0, 7, 6, 7, 6});
    table.AddRow({"run", "single", "", "multi", ""});
    std::optional<double> first_single, first_multi;
    for (size_t i = 0; i < runs.size(); ++i) {
      auto [single_cell, single, multi_cell, multi] = scores(i);
      if (i == 0) {
        first_single = single;
        first_multi = multi;
      }
      table.AddRow({TerminalText(runs[i].label), single_cell,
                    i == 0 ? "" : Ratio(single, first_single), multi_cell,
                    i == 0 ? "" : Ratio(multi, first_multi)});
    }
    return table.Render();
  };

  for (const WorkloadResult* named : workloads) {
    const std::string& name = named->name;
    text += fmt::format("\n{} (score; throughput in {})\n", TerminalText(name),
                        TerminalText(named->unit));
    text += render([&](size_t run) {
      const WorkloadResult* workload = Lookup(indexes[run], name);
      return std::tuple(PhaseCell(workload, false), PhaseScore(workload, false),
                        PhaseCell(workload, true), PhaseScore(workload, true));
    });
    for (size_t run = 0; run < runs.size(); ++run) {
      const WorkloadResult* workload = Lookup(indexes[run], name);
      if (workload != nullptr && workload->failure) {
        text += fmt::format("  {} failed: {}\n", TerminalText(runs[run].label),
                            TerminalText(*workload->failure));
      }
    }
  }

  text += "\nsummary (geometric mean of the scores)\n";
  text += render([&](size_t run) {
    const RunResult& results = runs[run].document.results;
    return std::tuple(ScoreText(results.single_score), results.single_score,
                      ScoreText(results.multi_score), results.multi_score);
  });
  return text;
}

std::string ShortTime(const std::string& time) {
  // "2026-12-13T04:12:33Z": date, a space, hours and minutes.
  if (time.size() < 16 || time[10] != 'T')
    return time;
  return time.substr(0, 10) + " " + time.substr(11, 5);
}

}  // namespace pacemeter::benchmark
