#include "benchmark/report/results_text.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

#include "benchmark/document/terminal_text.h"
#include "benchmark/monitor/monitor.h"
#include "benchmark/report/text_table.h"

namespace pacemeter::benchmark {

namespace {

// Under every comparison: what the figures mean.
constexpr char kComparisonMethod[] =
    "\nratio: each run against the first, the middle of all ratios of their samples\n"
    "(Hodges-Lehmann) with its 95% interval; verdict: a two-sided Mann-Whitney test at\n"
    "5%. Three samples a phase (--quick) can never show a difference.\n";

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
  table.AddRow({"id", "date (UTC)", "arch", "single", "multi", "label", "processor"});
  for (const StoredRun& run : runs) {
    std::string processor = TerminalText(run.processor);
    if (!run.complete)
      processor += " (incomplete)";
    if (run.quick.value_or(false))
      processor += " (quick)";
    if (run.disturbed.value_or(false))
      processor += " (disturbed)";
    table.AddRow({std::to_string(run.id), ShortTime(run.time), TerminalText(run.architecture),
                  ScoreText(run.single_score), ScoreText(run.multi_score),
                  run.label.empty() ? "-" : TerminalText(run.label), processor});
  }
  return table.Render();
}

namespace {

// One figure of a run in a comparison: its score and the samples behind it.
struct Figure {
  std::optional<double> score;
  std::vector<double> samples;
  std::optional<ConfidenceInterval> interval;
  bool failed = false;
};

Figure PhaseFigure(const WorkloadResult* workload, bool multi) {
  Figure figure;
  if (workload == nullptr)
    return figure;
  if (workload->failure) {
    figure.failed = true;
    return figure;
  }
  const std::optional<PhaseResult>& phase = multi ? workload->multi : workload->single;
  if (!phase)
    return figure;
  figure.score = phase->score;
  figure.samples = ScoreSamples(*phase);
  figure.interval = ScoreInterval(*phase);
  return figure;
}

Figure SummaryFigure(const RunResult& results, bool multi) {
  Figure figure;
  figure.score = multi ? results.multi_score : results.single_score;
  figure.samples = SummaryScoreSamples(results, multi);
  figure.interval = SummaryInterval(results, multi);
  return figure;
}

bool Positive(const std::vector<double>& samples) {
  return std::all_of(samples.begin(), samples.end(), [](double x) { return x > 0; });
}

// The ratio, its interval and the verdict of `other` against `first`.
std::vector<std::string> VerdictCells(const Figure& first, const Figure& other) {
  if (!first.score || !other.score || !(*first.score > 0))
    return {"", "", ""};
  if (first.samples.empty() || other.samples.empty() || !Positive(first.samples) ||
      !Positive(other.samples)) {
    // Documents of format 1 measured a phase once: a ratio, nothing to weigh it.
    return {fmt::format("{:.2f}x", *other.score / *first.score), "", "no samples to tell"};
  }
  const Comparison comparison = CompareSamples(first.samples, other.samples);
  std::string interval;
  if (std::isfinite(comparison.interval.low) && std::isfinite(comparison.interval.high))
    interval = fmt::format("{:.2f}x to {:.2f}x", comparison.interval.low, comparison.interval.high);
  return {fmt::format("{:.2f}x", comparison.ratio), interval,
          std::string(VerdictText(comparison.verdict))};
}

std::string Cell(const Figure& figure) {
  if (figure.failed)
    return "failed";
  return ScoreWithSpread(figure.score, figure.interval);
}

// Why the summaries of these runs are not alike, or "" when they are: runs
// of different workload sets, or a quick run beside a full one.
std::string SummaryMismatch(const std::vector<ComparedRun>& runs) {
  const auto names = [](const RunDocument& document) {
    std::vector<std::string> list;
    for (const WorkloadResult& workload : document.results.workloads)
      list.push_back(workload.name);
    std::sort(list.begin(), list.end());
    return list;
  };
  const auto quick = [](const RunDocument& document) {
    return document.kind && document.kind->quick;
  };
  const RunDocument& first = runs.front().document;
  for (size_t i = 1; i < runs.size(); ++i) {
    const RunDocument& other = runs[i].document;
    if (names(other) != names(first)) {
      return fmt::format("{} and {} ran different workloads", TerminalText(runs.front().label),
                         TerminalText(runs[i].label));
    }
    if (quick(other) != quick(first)) {
      const bool first_quick = quick(first);
      return fmt::format("{} is a quick run, {} a full one",
                         TerminalText(first_quick ? runs.front().label : runs[i].label),
                         TerminalText(first_quick ? runs[i].label : runs.front().label));
    }
  }
  return "";
}

}  // namespace

std::string FormatComparison(const std::vector<ComparedRun>& runs) {
  std::string text = "Runs\n";
  TextTable overview("l", /*indent=*/2);
  for (const ComparedRun& run : runs) {
    const RunDocument& document = run.document;
    std::string notes;
    if (!document.label.empty())
      notes += " [" + TerminalText(document.label) + "]";
    if (!document.results.complete)
      notes += " (incomplete)";
    if (document.kind && document.kind->quick)
      notes += " (quick)";
    if (JudgeRun(document.results).disturbed())
      notes += " (disturbed)";
    overview.AddRow({TerminalText(run.label), ShortTime(document.time),
                     TerminalText(document.program.architecture),
                     TerminalText(document.system.ProcessorName()) + notes});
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

  // One table: a row per run and phase, each against the first run.
  auto render = [&](auto&& figure_of) {
    TextTable table("llrrll", /*indent=*/2);
    table.AddRow({"run", "phase", "score", "ratio", "95% interval", "verdict"});
    for (const bool multi : {false, true}) {
      const Figure first = figure_of(size_t{0}, multi);
      for (size_t i = 0; i < runs.size(); ++i) {
        const Figure figure = figure_of(i, multi);
        std::vector<std::string> row = {TerminalText(runs[i].label), multi ? "multi" : "single",
                                        Cell(figure)};
        const std::vector<std::string> verdict =
            i == 0 ? std::vector<std::string>{"", "", ""} : VerdictCells(first, figure);
        row.insert(row.end(), verdict.begin(), verdict.end());
        table.AddRow(std::move(row));
      }
    }
    return table.Render();
  };

  for (const WorkloadResult* named : workloads) {
    const std::string& name = named->name;
    text += fmt::format("\n{} (score; throughput in {})\n", TerminalText(name),
                        TerminalText(named->unit));
    text += render(
        [&](size_t run, bool multi) { return PhaseFigure(Lookup(indexes[run], name), multi); });
    for (size_t run = 0; run < runs.size(); ++run) {
      const WorkloadResult* workload = Lookup(indexes[run], name);
      if (workload != nullptr && workload->failure) {
        text += fmt::format("  {} failed: {}\n", TerminalText(runs[run].label),
                            TerminalText(*workload->failure));
      }
    }
  }

  text += "\nsummary (geometric mean of the scores)\n";
  if (const std::string mismatch = SummaryMismatch(runs); !mismatch.empty()) {
    text += fmt::format("  left out: {}, so their summaries are not alike\n", mismatch);
  } else {
    text += render(
        [&](size_t run, bool multi) { return SummaryFigure(runs[run].document.results, multi); });
  }
  text += kComparisonMethod;
  return text;
}

std::string ShortTime(const std::string& time) {
  // "2026-12-13T04:12:33Z": date, a space, hours and minutes.
  if (time.size() < 16 || time[10] != 'T')
    return time;
  return time.substr(0, 10) + " " + time.substr(11, 5);
}

}  // namespace pacemeter::benchmark
