/*
 * Turns a finished RunResult into two forms: a padded text table with a score summary for the
 * terminal, and the JSON run document holding the header, the system report, each workload's
 * phases and the scores. Table, Score, Throughput and Outcome build the text, while PhaseJson and
 * the JSON helpers build the document, writing absent phases and failures as null. Neither path
 * computes a score; both only format what the result holds.
 */
#include "benchmark/run_report.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "benchmark/json_values.h"
#include "benchmark/terminal_text.h"

namespace pacemeter::benchmark {

namespace {

constexpr char kNone[] = "-";

// A failed workload prints "-" even when its phase was filled, so the partial numbers of a failure
// never show.
std::string Score(const std::optional<PhaseResult>& phase, bool failed) {
  return phase && !failed ? fmt::format("{:.1f}", phase->score) : kNone;
}

std::string Throughput(const std::optional<PhaseResult>& phase,
                       const std::string& unit,
                       bool failed) {
  return phase && !failed ? fmt::format("{:.1f} {}", phase->throughput, TerminalText(unit)) : kNone;
}

// Failure is checked first. "passed" needs both phases, so a run stopped between them reads "not
// finished".
std::string Outcome(const WorkloadResult& workload) {
  if (!workload.failure.empty())
    return "failed: " + TerminalText(workload.failure);
  if (workload.single && workload.multi)
    return "passed";
  return "not finished";
}

// Columns padded to their widest cell; numbers (the score columns) to the
// right, the rest to the left. The last column is not padded.
std::string Table(const std::vector<std::vector<std::string>>& rows,
                  const std::vector<bool>& right_aligned) {
  // Widths are sized by `right_aligned`, so no row may have more cells than that vector has
  // entries.
  std::vector<size_t> widths(right_aligned.size(), 0);
  for (const auto& row : rows) {
    for (size_t column = 0; column < row.size(); ++column)
      widths[column] = std::max(widths[column], TextColumns(row[column]));
  }
  std::string text;
  for (const auto& row : rows) {
    std::string line;
    for (size_t column = 0; column < row.size(); ++column) {
      const std::string& cell = row[column];
      const std::string padding(widths[column] - TextColumns(cell), ' ');
      if (column > 0)
        line += "  ";
      // Only a left-aligned last cell goes unpadded, which keeps trailing spaces off the line; a
      // right-aligned last cell is still padded.
      if (right_aligned[column])
        line += padding + cell;
      else
        line += column + 1 < row.size() ? cell + padding : cell;
    }
    text += line + '\n';
  }
  return text;
}

// A missing phase becomes JSON null rather than an absent key, so every workload carries both
// "single" and "multi".
JsonValue PhaseJson(const std::optional<PhaseResult>& phase) {
  if (!phase)
    return JsonNull();
  JsonObject object = JsonObject::Create();
  object.Set("threads", JsonInteger(phase->threads));
  object.Set("units", JsonInteger(static_cast<int64_t>(phase->units)));
  object.Set("amount", JsonReal(phase->amount));
  object.Set("seconds", JsonReal(phase->seconds));
  object.Set("throughput", JsonReal(phase->throughput));
  object.Set("score", JsonReal(phase->score));
  return JsonValue(object.get());
}

}  // namespace

std::string IsoUtcTime(std::time_t time) {
  std::tm utc{};
  // gmtime_r fills `utc` in UTC. tm_year counts from 1900 and tm_mon from zero, hence the +1900
  // and +1 below.
  gmtime_r(&time, &utc);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                     utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

std::string FormatRunReport(const RunResult& result, unsigned threads) {
  // The header of the multi-threaded throughput column names the thread count, singular for one:
  // "Throughput (1 thread)".
  std::vector<std::vector<std::string>> rows = {
      {"Workload", "Single", "Multi", "Throughput (1 thread)",
       fmt::format("Throughput ({} thread{})", threads, threads == 1 ? "" : "s"), "Result"}};
  for (const WorkloadResult& workload : result.workloads) {
    const bool failed = !workload.failure.empty();
    rows.push_back({TerminalText(workload.name), Score(workload.single, failed),
                    Score(workload.multi, failed),
                    Throughput(workload.single, workload.unit, failed),
                    Throughput(workload.multi, workload.unit, failed), Outcome(workload)});
  }
  // Only the two score columns are right-aligned.
  std::string text = Table(rows, {false, true, true, false, false, false});

  text += '\n';
  // The summary line appears when either score exists, and a missing one prints "-"; with neither
  // score, the run is reported as having no score.
  if (result.single_score || result.multi_score) {
    const auto figure = [](const std::optional<double>& score) {
      return score ? fmt::format("{:.1f}", *score) : std::string(kNone);
    };
    text += fmt::format("Score (geometric mean): single-threaded {}, multi-threaded {}\n",
                        figure(result.single_score), figure(result.multi_score));
  } else {
    text += "Score: none, no workload passed\n";
  }
  std::vector<std::string> failed;
  // Failed workloads are listed by name, comma-separated, in result order.
  for (const WorkloadResult& workload : result.workloads) {
    if (!workload.failure.empty())
      failed.push_back(TerminalText(workload.name));
  }
  if (!failed.empty()) {
    text += fmt::format("Failed: {} (left out of the score)\n", fmt::join(failed, ", "));
  }
  if (!result.complete)
    text += "Incomplete: the run was stopped; the score covers what finished.\n";
  return text;
}

JsonObject RunDocument(const RunHeader& header,
                       const SystemReport& system,
                       const RunResult& result) {
  JsonObject document = JsonObject::Create();
  document.Set("format", JsonInteger(kDocumentFormat));
  JsonObject program = JsonObject::Create();
  program.Set("name", JsonString("pacemeter"));
  program.Set("version", JsonString(header.version));
  program.Set("architecture", JsonString(header.architecture));
  document.Set("program", program);
  document.Set("time", JsonString(header.time));
  document.Set("complete", JsonBool(result.complete));
  document.Set("threads", JsonInteger(header.threads));
  AddSystemReport(system, document);

  JsonArray workloads = JsonArray::Create();
  for (const WorkloadResult& workload : result.workloads) {
    JsonObject item = JsonObject::Create();
    item.Set("name", JsonString(workload.name));
    item.Set("unit", JsonString(workload.unit));
    // An empty failure string is written as null instead of "".
    item.Set("failure", workload.failure.empty() ? JsonNull() : JsonString(workload.failure));
    item.Set("single", PhaseJson(workload.single));
    item.Set("multi", PhaseJson(workload.multi));
    workloads.Append(item);
  }
  document.Set("workloads", workloads);
  JsonObject scores = JsonObject::Create();
  scores.Set("single", JsonRealOrNull(result.single_score));
  scores.Set("multi", JsonRealOrNull(result.multi_score));
  document.Set("scores", scores);
  return document;
}

}  // namespace pacemeter::benchmark
