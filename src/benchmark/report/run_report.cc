/*
 * Turns one run's results into the report the user reads and into CSV. The text report has a
 * per-workload table, the summary geometric means and category sub-scores, then notes on failures,
 * a stopped run, coverage and disturbance, and finally the scaling table. Score records every
 * interval it prints in a shared vector, so CoverageNote speaks only of intervals on screen.
 * Outcome both fills the result cell and, in colour, finds that cell again, so the two uses must
 * agree. The CSV writer emits records of exactly the header's seventeen fields, in the header's
 * order.
 */
#include "benchmark/report/run_report.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include <fmt/format.h>

#include "benchmark/disturbance/disturbance.h"
#include "benchmark/document/terminal_text.h"
#include "benchmark/report/text_table.h"

namespace pacemeter::benchmark {

namespace {

// The cell for a figure that is not shown.
constexpr char kNone[] = "-";

// "-" for a missing phase or a failed workload; otherwise the score with its spread. The interval
// is appended to `shown` only when one exists, keeping `shown` equal to what is printed.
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

// A failed workload shows "-" even when its phase has a throughput; one decimal, so 1015.04 with
// unit MiB/s gives "1015.0 MiB/s".
std::string Throughput(const std::optional<PhaseResult>& phase,
                       const std::string& unit,
                       bool failed) {
  return phase && !failed ? fmt::format("{:.1f} {}", phase->throughput, TerminalText(unit)) : kNone;
}

// Checked in order: a failure wins even when both phases exist. "passed" needs both phases. "not
// run" needs no phase and no scaling step. Anything else, such as a single phase without a multi
// one, or scaling steps alone, is "not finished".
std::string Outcome(const WorkloadResult& workload) {
  if (workload.failure)
    return "failed: " + TerminalText(*workload.failure);
  if (workload.single && workload.multi)
    return "passed";
  if (!workload.single && !workload.multi && workload.scaling.empty())
    return "not run";
  return "not finished";
}

}  // namespace

// At most one "Disturbed" line per kind, single before multi, then the drift lines. Every line
// ends in a newline, which FormatRunReport strips before colouring.
std::string DisturbanceText(const RunDisturbance& run) {
  std::string text;
  const auto part = [&](const RunDisturbance::Part& phases, const char* kind) {
    // A kind with no disturbed phase adds nothing, so a quiet run gives "".
    if (phases.disturbed == 0)
      return;
    // The plural follows the watched count: 1 gives "phase", 6 gives "phases".
    text += fmt::format(
        "Disturbed: in {} of {} {}-threaded phase{} {} (at worst); those scores are lower than "
        "the machine can do, by an amount not known.\n",
        phases.disturbed, phases.watched, kind, phases.watched == 1 ? "" : "s",
        phases.worst.Sentence());
  };
  part(run.single, "single");
  part(run.multi, "multi");
  // Each part is paired with its multi flag so DriftSentence words the drift for the right kind.
  for (const auto& [phases, multi] : {std::pair{&run.single, false}, std::pair{&run.multi, true}}) {
    if (const std::string drift = DriftSentence(*phases, multi); !drift.empty()) {
      std::string sentence = drift;
      // Capitalised through unsigned char, since std::toupper is undefined for negative char
      // values.
      sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
      text += "Drifted: " + sentence + ".\n";
    }
  }
  return text;
}

std::string FormatScaling(const RunResult& result, TableLayout layout) {
  // Five columns: the name on the left and the rest on the right. The unnamed fourth column holds
  // the unit beside its throughput.
  TextTable table("lrrrr", /*indent=*/2);
  table.AddRow({"workload", "threads", "throughput", "", "efficiency"});
  bool any = false;
  for (const WorkloadResult& workload : result.workloads) {
    // Workloads without steps and failed workloads get no rows; `any` stays false when none is
    // left, and the function then returns "".
    if (workload.scaling.empty() || workload.failure)
      continue;
    any = true;
    // The first step is the reference. With its throughput 1015.0 and a 2-thread step at 1990.2,
    // ideal is 2030.0 and the efficiency cell is "98%".
    const PhaseResult& one = workload.scaling.front();
    for (const PhaseResult& step : workload.scaling) {
      // Efficiency: the throughput over what `threads` copies of the
      // single-threaded phase would give.
      const double ideal = static_cast<double>(step.threads) * one.throughput;
      // An ideal of zero (zero threads or a zero first throughput) shows "-" instead of dividing
      // by zero.
      table.AddRow({TerminalText(workload.name), std::to_string(step.threads),
                    fmt::format("{:.1f}", step.throughput), TerminalText(workload.unit),
                    ideal > 0 ? fmt::format("{:.0f}%", step.throughput / ideal * 100) : kNone});
    }
  }
  return any ? "\nScaling (throughput and efficiency = throughput / (threads x 1 thread))\n" +
                   table.Render(layout)
             : "";
}

std::string FormatRunReport(const RunResult& result,
                            int64_t threads,
                            bool colour,
                            TableLayout layout) {
  // Markdown never gets colour codes, whatever the caller asked.
  colour = colour && layout == TableLayout::kTerminal;
  // One thread in both phases: the second column would repeat the first.
  const bool one_thread = threads == 1;
  TextTable table(one_thread ? "lr" : "lrr");
  if (one_thread) {
    table.AddRow({"Workload", "Score", "Throughput (1 thread)", "Result"});
  } else {
    table.AddRow({"Workload", "Single", "Multi", "Throughput (1 thread)",
                  fmt::format("Throughput ({} threads)", threads), "Result"});
  }
  // Filled by Score and the summary code in print order, then handed to CoverageNote.
  std::vector<ConfidenceInterval> shown;
  for (const WorkloadResult& workload : result.workloads) {
    const bool failed = workload.failure.has_value();
    if (one_thread) {
      table.AddRow({TerminalText(workload.name), Score(workload.single, failed, shown),
                    Throughput(workload.single, workload.unit, failed), Outcome(workload)});
    } else {
      table.AddRow({TerminalText(workload.name), Score(workload.single, failed, shown),
                    Score(workload.multi, failed, shown),
                    Throughput(workload.single, workload.unit, failed),
                    Throughput(workload.multi, workload.unit, failed), Outcome(workload)});
    }
  }
  std::string text = table.Render(layout);
  // Relies on the rendered text having one header line and then one line per workload in result
  // order. Anything after those lines is kept as it is.
  if (colour) {
    // The result is the last cell of its line: marking it moves no column.
    std::string marked;
    // Skips the header line and its newline.
    size_t start = text.find('\n') + 1;
    marked += text.substr(0, start);
    for (const WorkloadResult& workload : result.workloads) {
      const size_t end = text.find('\n', start);
      std::string line = text.substr(start, end - start);
      const std::string outcome = Outcome(workload);
      // Only a failed workload's line is changed, and only when it really ends in the outcome
      // text. A line that does not is copied unchanged.
      if (workload.failure && line.ends_with(outcome))
        line = line.substr(0, line.size() - outcome.size()) + Marked(outcome, Mark::kFailure, true);
      marked += line + '\n';
      start = end + 1;
    }
    // Appends whatever follows the last workload line.
    text = marked + text.substr(start);
  }

  text += '\n';
  // With neither summary score there is no summary line, only "Score: none".
  if (result.single_score || result.multi_score) {
    const std::optional<ConfidenceInterval> single = SummaryInterval(result, false);
    const std::optional<ConfidenceInterval> multi = SummaryInterval(result, true);
    // One thread: the multi interval is not printed, so it is not added to `shown`.
    if (one_thread) {
      if (single)
        shown.push_back(*single);
      text += fmt::format("Score (geometric mean, 1 thread): {}\n",
                          ScoreWithSpread(result.single_score, single));
    } else {
      for (const auto& interval : {single, multi}) {
        if (interval)
          shown.push_back(*interval);
      }
      text += fmt::format("Score (geometric mean): single-threaded {}, multi-threaded {}\n",
                          ScoreWithSpread(result.single_score, single),
                          ScoreWithSpread(result.multi_score, multi));
    }
    // The sub-scores, where the run has workloads of more than one category.
    std::vector<std::string_view> categories;
    // Collects the categories that have a score in either phase.
    for (const std::string_view category : kCategories) {
      if (SummaryScore(result, false, category) || SummaryScore(result, true, category))
        categories.push_back(category);
    }
    // With fewer than two categories the loop runs over an empty list, so no sub-score lines
    // appear.
    for (const std::string_view category :
         categories.size() > 1 ? categories : std::vector<std::string_view>{}) {
      const std::optional<ConfidenceInterval> sub_single = SummaryInterval(result, false, category);
      const std::optional<ConfidenceInterval> sub_multi = SummaryInterval(result, true, category);
      // As for the summary, the multi sub-interval is recorded only when it is printed.
      for (const auto& interval : {sub_single, one_thread ? std::nullopt : sub_multi}) {
        if (interval)
          shown.push_back(*interval);
      }
      std::string label = CategoryLabel(category);
      label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
      if (one_thread) {
        text += fmt::format("  {} workloads: {}\n", label,
                            ScoreWithSpread(SummaryScore(result, false, category), sub_single));
      } else {
        text += fmt::format("  {} workloads: single-threaded {}, multi-threaded {}\n", label,
                            ScoreWithSpread(SummaryScore(result, false, category), sub_single),
                            ScoreWithSpread(SummaryScore(result, true, category), sub_multi));
      }
    }
  } else {
    text += "Score: none, no workload passed\n";
  }
  // Failed workloads are named once more under the summary, since the score leaves them out.
  std::vector<std::string> failed;
  for (const WorkloadResult& workload : result.workloads) {
    if (workload.failure)
      failed.push_back(TerminalText(workload.name));
  }
  if (!failed.empty()) {
    text += Marked(fmt::format("Failed: {} (left out of the score)", fmt::join(failed, ", ")),
                   Mark::kFailure, colour) +
            '\n';
  }
  if (!result.complete) {
    text += Marked("Incomplete: the run was stopped; the score covers what finished.",
                   Mark::kWarning, colour) +
            '\n';
  }
  // Comes after the summary so it covers the table's and the summary's intervals.
  text += CoverageNote(shown);
  const std::string disturbance = DisturbanceText(JudgeRun(result));
  // The final newline is removed before marking so the colour ends before the line break, then
  // added back.
  if (colour && !disturbance.empty())
    text += Marked(disturbance.substr(0, disturbance.size() - 1), Mark::kWarning, true) + '\n';
  else
    text += disturbance;
  text += FormatScaling(result, layout);
  return text;
}

std::string FormatRunCsv(const RunResult& result, int64_t threads) {
  // Seventeen columns. Every record below pushes exactly this many fields, in this order.
  std::string csv = CsvRecord(
      {"workload", "unit", "single_score", "single_low", "single_high", "single_throughput",
       "multi_threads", "multi_score", "multi_low", "multi_high", "multi_throughput", "result",
       "failure", "single_coverage", "multi_coverage", "single_disturbance", "multi_disturbance"});
  // Pushes four fields: score, interval low, interval high, throughput. Each is empty when not
  // shown.
  const auto phase_fields = [](const std::optional<PhaseResult>& phase, bool failed,
                               std::vector<CsvField>& fields) {
    const bool shown = phase && !failed;
    const std::optional<ConfidenceInterval> interval = shown ? ScoreInterval(*phase) : std::nullopt;
    fields.push_back(shown ? CsvNumber(phase->score) : "");
    fields.push_back(interval ? CsvNumber(interval->low) : "");
    fields.push_back(interval ? CsvNumber(interval->high) : "");
    fields.push_back(shown ? CsvNumber(phase->throughput) : "");
  };
  const auto coverage = [](const std::optional<PhaseResult>& phase, bool failed) -> CsvField {
    const std::optional<ConfidenceInterval> interval =
        phase && !failed ? ScoreInterval(*phase) : std::nullopt;
    return interval ? CsvNumber(interval->coverage) : "";
  };
  // What disturbed a phase: its load's words, or its drift.
  const std::vector<const PhaseResult*> drifted = DriftedPhases(result);
  const auto disturbance = [&drifted](const std::optional<PhaseResult>& phase,
                                      bool multi) -> CsvField {
    if (!phase)
      return "";
    // The load's words and the drift words are joined by "; " when both are present.
    std::string words = phase->load && phase->load->disturbance ? *phase->load->disturbance : "";
    if (std::find(drifted.begin(), drifted.end(), &*phase) != drifted.end())
      words += (words.empty() ? "" : "; ") + DriftWords(phase->drift->change, multi);
    return words;
  };
  const std::string thread_count = std::to_string(threads);
  for (const WorkloadResult& workload : result.workloads) {
    const bool failed = workload.failure.has_value();
    std::vector<CsvField> fields = {workload.name, workload.unit};
    phase_fields(workload.single, failed, fields);
    fields.push_back(thread_count);
    phase_fields(workload.multi, failed, fields);
    // Just "failed" here, since the reason goes in the next column.
    fields.push_back(failed ? "failed" : Outcome(workload));
    fields.push_back(workload.failure.value_or(""));
    fields.push_back(coverage(workload.single, failed));
    fields.push_back(coverage(workload.multi, failed));
    fields.push_back(disturbance(workload.single, false));
    fields.push_back(disturbance(workload.multi, true));
    csv += CsvRecord(fields);
  }
  // Four fields, like phase_fields; the summary has no throughput, so the fourth is empty.
  const auto summary_fields = [&](bool multi, std::vector<CsvField>& fields) {
    const std::optional<ConfidenceInterval> interval = SummaryInterval(result, multi);
    fields.push_back(CsvNumber(multi ? result.multi_score : result.single_score));
    fields.push_back(interval ? CsvNumber(interval->low) : "");
    fields.push_back(interval ? CsvNumber(interval->high) : "");
    fields.push_back("");
  };
  // A sub-score's row: the summary's figures over one category's workloads.
  const auto category_fields = [&](bool multi, std::string_view category,
                                   std::vector<CsvField>& fields) {
    const std::optional<ConfidenceInterval> interval = SummaryInterval(result, multi, category);
    fields.push_back(CsvNumber(SummaryScore(result, multi, category)));
    fields.push_back(interval ? CsvNumber(interval->low) : "");
    fields.push_back(interval ? CsvNumber(interval->high) : "");
    fields.push_back("");
  };
  // Name "summary" and an empty unit. The remaining pushes below bring it to seventeen fields.
  std::vector<CsvField> summary = {"summary", ""};
  summary_fields(false, summary);
  summary.push_back(thread_count);
  summary_fields(true, summary);
  // "not finished" marks a stopped run, whose score covers only what finished.
  summary.push_back(result.complete ? "" : "not finished");
  summary.push_back("");
  for (const bool multi : {false, true}) {
    const std::optional<ConfidenceInterval> interval = SummaryInterval(result, multi);
    summary.push_back(interval ? CsvNumber(interval->coverage) : "");
  }
  // The run's judgement, in the single-threaded column; both say it.
  const std::string judged = JudgeRun(result).Summary();
  summary.push_back(judged);
  summary.push_back(judged);
  csv += CsvRecord(summary);
  // Unlike the text report, a row is written for every category with a score, even when there is
  // only one.
  for (const std::string_view category : kCategories) {
    if (!SummaryScore(result, false, category) && !SummaryScore(result, true, category))
      continue;
    std::vector<CsvField> row = {"summary_" + std::string(category), ""};
    category_fields(false, category, row);
    row.push_back(thread_count);
    category_fields(true, category, row);
    row.push_back(result.complete ? "" : "not finished");
    row.push_back("");
    for (const bool multi : {false, true}) {
      const std::optional<ConfidenceInterval> interval = SummaryInterval(result, multi, category);
      row.push_back(interval ? CsvNumber(interval->coverage) : "");
    }
    // The disturbance columns stay empty; the run's judgement is on the summary record.
    row.push_back("");
    row.push_back("");
    csv += CsvRecord(row);
  }
  // A scaling run's steps, as the text's scaling table gives them: the
  // step's thread count and figures in the multi-threaded columns.
  for (const WorkloadResult& workload : result.workloads) {
    // Failed workloads' steps are left out, as in FormatScaling.
    if (workload.failure)
      continue;
    for (const PhaseResult& step : workload.scaling) {
      // Name and unit, then the four single-threaded fields left empty.
      std::vector<CsvField> fields = {workload.name, workload.unit, "", "", "", ""};
      fields.push_back(std::to_string(step.threads));
      // `failed` is false because failed workloads were skipped above.
      phase_fields(step, false, fields);
      fields.push_back("scaling step");
      fields.push_back("");
      fields.push_back("");
      fields.push_back(coverage(step, false));
      fields.push_back("");
      // A step of more than one thread is worded as multi-threaded drift, a one-thread step as
      // single-threaded.
      fields.push_back(disturbance(step, step.threads > 1));
      csv += CsvRecord(fields);
    }
  }
  return csv;
}

}  // namespace pacemeter::benchmark
