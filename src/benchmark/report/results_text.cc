/*
 * Formats the stored history of runs and comparisons of runs as text tables, JSON and CSV. The
 * history forms each walk the StoredRun list once, one row or object per run in the given order. A
 * comparison first names every run with NameComparedRuns, then gathers each run's workloads by
 * name with CollectWorkloads, and weighs each run's figure against the first run's for every
 * workload, the summary and each category sub-score, in single and then multi phase. The text form
 * builds its tables directly, while the CSV and JSON forms share ComparisonRows, so all three list
 * the same sections in the same order. Summary and category sections are dropped together whenever
 * SummaryMismatch gives a reason.
 */
#include "benchmark/report/results_text.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

#include "base/string_util.h"
#include "benchmark/disturbance/disturbance.h"
#include "benchmark/document/json_values.h"
#include "benchmark/document/terminal_text.h"
#include "benchmark/report/run_comparison.h"
#include "benchmark/report/text_table.h"

namespace pacemeter::benchmark {

namespace {

// Under every comparison: what the figures mean.
constexpr char kComparisonMethod[] =
    "\nratio: each run against the first, the middle of all ratios of their rounds\n"
    "(Hodges-Lehmann) with its 95% interval; p and verdict: a two-sided Mann-Whitney\n"
    "test at 5% on the rounds of each side (rounds: first+this run's); a difference\n"
    "beside a disturbed run is not called.\n";

// Under a comparison with verdicts: how large a difference must be to be
// called one.
constexpr char kNegligibleDifferenceNote[] =
    "a difference is called only when its 95% interval lies beyond ±1% (two runs of\n"
    "one machine differ by about that much).\n";

// Under a listing with a run measured against older references.
constexpr char kRescoredNote[] =
    "\nrescored: measured against older references; its scores are worked out again\n"
    "from its throughputs (a multi-threaded score counts against all the reference\n"
    "machine's threads, so 1000 is the reference machine in both phases).\n";

// Each run's workloads by name, so that a comparison of many workloads
// looks each one up once per run instead of searching the list.
using WorkloadIndex = std::unordered_map<std::string_view, const WorkloadResult*>;

// Keys are string_views into the names owned by `results`, so the index is valid only while that
// RunResult lives and its workload vector is not changed; emplace keeps the first entry when two
// workloads share a name.
WorkloadIndex IndexWorkloads(const RunResult& results) {
  WorkloadIndex index;
  for (const WorkloadResult& workload : results.workloads)
    index.emplace(workload.name, &workload);
  return index;
}

// Gives null when the run has no workload of that name; callers hand that null to PhaseFigure or
// check it before using it.
const WorkloadResult* Lookup(const WorkloadIndex& index, std::string_view name) {
  const auto found = index.find(name);
  return found == index.end() ? nullptr : found->second;
}

}  // namespace

// An empty identifier shows as "-"; otherwise the first kShortMachineDigits characters, and substr
// keeps a shorter identifier whole.
std::string ShortMachine(const std::string& identifier) {
  return identifier.empty() ? "-" : identifier.substr(0, kShortMachineDigits);
}

// One table row per stored run in the order given; an empty list gives a sentence instead of a
// table with only its header.
std::string FormatHistory(const std::vector<StoredRun>& runs, TableLayout layout) {
  if (runs.empty())
    return "No runs saved yet.\n";
  TextTable table("rlllrr", /*indent=*/2);
  table.AddRow(
      {"id", "date (UTC)", "arch", "machine", "single", "multi", "label", "kind", "processor"});
  // The intervals of both phases of every run, gathered for CoverageNote under the table; a phase
  // without an interval adds nothing.
  std::vector<ConfidenceInterval> shown;
  for (const StoredRun& run : runs) {
    for (const std::optional<ConfidenceInterval>& interval :
         {run.single_interval, run.multi_interval}) {
      if (interval)
        shown.push_back(*interval);
    }
    // The markers follow the processor in a fixed order (incomplete, disturbed, rescored); a
    // disturbance that is unknown (nullopt) is treated as none.
    std::string processor = TerminalText(TrimWhitespace(run.processor));
    if (!run.complete)
      processor += " (incomplete)";
    if (run.disturbed.value_or(false))
      processor += " (disturbed)";
    if (run.rescored)
      processor += " (rescored)";
    table.AddRow({std::to_string(run.id), ShortTime(run.time), TerminalText(run.architecture),
                  TerminalText(ShortMachine(run.machine_identifier)),
                  ScoreWithSpread(run.single_score, run.single_interval),
                  ScoreWithSpread(run.multi_score, run.multi_interval),
                  run.label.empty() ? "-" : TerminalText(run.label),
                  TerminalText(KindText(run.quick, run.workloads)), processor});
  }
  std::string text = table.Render(layout) + CoverageNote(shown);
  // The rescored note is added once, however many runs are rescored.
  if (std::any_of(runs.begin(), runs.end(), [](const StoredRun& run) { return run.rescored; }))
    text += kRescoredNote;
  return text;
}

// An unknown kind (no `quick`) gives "-". Otherwise, for example: quick with no listed workloads
// gives "quick"; quick with {"zip", "sort"} gives "quick, partial: zip, sort"; not quick with
// {"zip"} gives "partial: zip"; not quick with none gives "full".
std::string KindText(std::optional<bool> quick, const std::vector<std::string>& workloads) {
  if (!quick)
    return "-";
  std::string text = *quick ? "quick" : "";
  if (!workloads.empty())
    text += fmt::format("{}partial: {}", text.empty() ? "" : ", ", fmt::join(workloads, ", "));
  return text.empty() ? "full" : text;
}

namespace {

// An unknown value becomes JSON null rather than false, so a reader can tell "not recorded" from
// "no".
JsonValue OptionalBool(std::optional<bool> value) {
  return value ? JsonBool(*value) : JsonNull();
}

// An unknown value becomes an empty CSV field, for the same reason.
std::string CsvBool(std::optional<bool> value) {
  return value ? (*value ? "true" : "false") : "";
}

}  // namespace

// One JSON object per run under "runs"; a missing interval makes both of its bounds null, and
// scores go through JsonRealOrNull.
std::string FormatHistoryJson(const std::vector<StoredRun>& runs) {
  JsonArray list = JsonArray::Create();
  for (const StoredRun& run : runs) {
    JsonObject object = JsonObject::Create();
    object.Set("id", JsonInteger(run.id));
    object.Set("time", JsonString(run.time));
    object.Set("version", JsonString(run.program_version));
    object.Set("architecture", JsonString(run.architecture));
    object.Set("machine_identifier", JsonString(run.machine_identifier));
    object.Set("processor", JsonString(run.processor));
    object.Set("label", JsonString(run.label));
    object.Set("quick", OptionalBool(run.quick));
    JsonArray workloads = JsonArray::Create();
    for (const std::string& name : run.workloads)
      workloads.Append(JsonString(name));
    object.Set("workloads", workloads);
    object.Set("complete", JsonBool(run.complete));
    object.Set("imported", JsonBool(run.imported));
    object.Set("disturbed", OptionalBool(run.disturbed));
    object.Set("rescored", JsonBool(run.rescored));
    object.Set("single_score", JsonRealOrNull(run.single_score));
    object.Set("multi_score", JsonRealOrNull(run.multi_score));
    object.Set("single_low", run.single_interval ? JsonReal(run.single_interval->low) : JsonNull());
    object.Set("single_high",
               run.single_interval ? JsonReal(run.single_interval->high) : JsonNull());
    object.Set("multi_low", run.multi_interval ? JsonReal(run.multi_interval->low) : JsonNull());
    object.Set("multi_high", run.multi_interval ? JsonReal(run.multi_interval->high) : JsonNull());
    list.Append(object);
  }
  JsonObject document = JsonObject::Create();
  document.Set("runs", list);
  return DumpJson(document);
}

// The header and each record must list their 19 fields in the same order; a column added to one
// must be added to the other at the same place.
std::string FormatHistoryCsv(const std::vector<StoredRun>& runs) {
  std::string csv = CsvRecord({"id", "time", "version", "architecture", "machine_identifier",
                               "processor", "label", "quick", "workloads", "complete", "imported",
                               "disturbed", "rescored", "single_score", "multi_score", "single_low",
                               "single_high", "multi_low", "multi_high"});
  // Gives one bound of an interval, or an empty field when the phase has no interval.
  const auto bound = [](const std::optional<ConfidenceInterval>& interval, bool high) {
    return interval ? CsvNumber(high ? interval->high : interval->low) : CsvField("");
  };
  for (const StoredRun& run : runs) {
    // A run's workload names share one field, joined with spaces ("zip sort"); `complete`,
    // `imported` and `rescored` are plain bools, so CsvBool always writes "true" or "false" for
    // them.
    csv += CsvRecord({std::to_string(run.id), run.time, run.program_version, run.architecture,
                      run.machine_identifier, run.processor, run.label, CsvBool(run.quick),
                      fmt::format("{}", fmt::join(run.workloads, " ")), CsvBool(run.complete),
                      CsvBool(run.imported), CsvBool(run.disturbed), CsvBool(run.rescored),
                      CsvNumber(run.single_score), CsvNumber(run.multi_score),
                      bound(run.single_interval, false), bound(run.single_interval, true),
                      bound(run.multi_interval, false), bound(run.multi_interval, true)});
  }
  return csv;
}

namespace {

// The categories some compared run has a workload of, in their order.
std::vector<std::string_view> CategoriesOf(const std::vector<ComparedRun>& runs) {
  // The outer loop over kCategories keeps their order; a category is kept as soon as any run has a
  // summary score for it in either phase, and the break stops it being added twice.
  std::vector<std::string_view> categories;
  for (const std::string_view category : kCategories) {
    for (const ComparedRun& run : runs) {
      if (SummaryScore(run.document.results, false, category) ||
          SummaryScore(run.document.results, true, category)) {
        categories.push_back(category);
        break;
      }
    }
  }
  return categories;
}

// Five cells, matching the ratio, 95% interval, p, rounds and verdict columns; a figure with no
// ratio gives five empty cells so that every row has the same width. A ratio of 1.034 shows as
// "1.03x", and rounds as "5+5" only when the first run had rounds.
std::vector<std::string> VerdictCells(const Weighed& weighed) {
  if (!weighed.ratio)
    return {"", "", "", "", ""};
  return {fmt::format("{:.2f}x", *weighed.ratio),
          weighed.interval
              ? fmt::format("{:.2f}x to {:.2f}x", weighed.interval->low, weighed.interval->high)
              : "",
          weighed.p_value ? fmt::format("{:.3g}", *weighed.p_value) : "",
          weighed.first_rounds > 0
              ? fmt::format("{}+{}", weighed.first_rounds, weighed.other_rounds)
              : "",
          weighed.verdict};
}

// A failed figure shows "failed" in place of its score, whatever the score holds.
std::string Cell(const Figure& figure) {
  if (figure.failed)
    return "failed";
  return ScoreWithSpread(figure.score, figure.interval);
}

// The workloads of runs compared: each run's by name, and every workload
// any run has, in the order they first appear.
struct ComparedWorkloads {
  std::vector<WorkloadIndex> indexes;
  std::vector<const WorkloadResult*> workloads;
};

// The union lists the first run's workloads in its order, then each workload a later run adds. Its
// pointers and the string_view keys of `seen` point into the runs' documents, so they are valid
// only while `runs` lives.
ComparedWorkloads CollectWorkloads(const std::vector<ComparedRun>& runs) {
  ComparedWorkloads collected;
  collected.indexes.reserve(runs.size());
  std::unordered_set<std::string_view> seen;
  for (const ComparedRun& run : runs) {
    collected.indexes.push_back(IndexWorkloads(run.document.results));
    for (const WorkloadResult& workload : run.document.results.workloads) {
      if (seen.insert(workload.name).second)
        collected.workloads.push_back(&workload);
    }
  }
  return collected;
}

// What a run of a comparison is called: a stored run by its id ("#12"),
// which the commands take back; a file's run as the HTML report calls it
// (RunDisplayName: its label, else the file's name). Runs that would share
// a name get their date after it ("laptop 2026-12-14 09:30"), and runs of
// the same minute their file's name instead ("laptop (b.json)").
struct ComparedName {
  std::string name;
  std::string source;     // RunSource
  bool labelled = false;  // the name is the document's label
};

// Two passes: the first gives each run its plain name and counts how many runs share it, and the
// second renames only the runs whose plain name is shared.
std::vector<ComparedName> NameComparedRuns(const std::vector<ComparedRun>& runs) {
  std::vector<ComparedName> names;
  std::unordered_map<std::string, size_t> count;
  for (const ComparedRun& run : runs) {
    ComparedName& named = names.emplace_back();
    named.source = RunSource(run.label);
    // A stored run's source is its id ("#12"); it keeps that id as its name and is never renamed
    // below.
    const bool stored = named.source.starts_with('#');
    named.name = stored ? named.source : RunDisplayName(named.source, run.document);
    // labelled is set only when the document's label gave the name; a file without a label is
    // named by its file's name.
    named.labelled = !stored && !run.document.label.empty();
    ++count[named.name];
  }
  // Every run's dated name is built and counted, even for runs that keep their plain name, so
  // dated_count sees every candidate.
  std::vector<std::string> dated(runs.size());
  std::unordered_map<std::string, size_t> dated_count;
  for (size_t i = 0; i < runs.size(); ++i) {
    dated[i] = names[i].name + " " + ShortTime(runs[i].document.time);
    ++dated_count[dated[i]];
  }
  for (size_t i = 0; i < runs.size(); ++i) {
    // A name used by one run only, or a stored id, stays as it is.
    if (count[names[i].name] < 2 || names[i].source.starts_with('#'))
      continue;
    // Two runs labelled "laptop" at different minutes get ShortTime added after the label; two at
    // the same minute get their file's name in parentheses, for example "laptop (b.json)".
    names[i].name =
        dated_count[dated[i]] < 2 ? dated[i] : names[i].name + " (" + names[i].source + ")";
  }
  return names;
}

// Why the summaries of these runs are not alike, or "" when they are: the
// first of the others whose summary is not alike the first run's.
std::string SummaryMismatch(const std::vector<ComparedRun>& runs,
                            const std::vector<ComparedName>& names) {
  // Each later run is checked against the first only, not against the others. With fewer than two
  // runs the loop does not run and the summaries count as alike.
  for (size_t i = 1; i < runs.size(); ++i) {
    std::string mismatch = SummaryMismatch(runs.front().document, TerminalText(names.front().name),
                                           runs[i].document, TerminalText(names[i].name));
    if (!mismatch.empty())
      return mismatch;
  }
  return "";
}

// The lines under a comparison that say what holds for the verdicts shown:
// which runs had too few rounds for any verdict, and, when the test gave
// verdicts, how large a difference must be to be called one.
std::string VerdictNotes(const std::vector<std::pair<std::string, Weighed>>& shown) {
  // "3+3" -> the runs weighed with those rounds, in order, each once.
  std::vector<std::pair<std::string, std::vector<std::string>>> too_few;
  // Set once any tested figure got a verdict other than too few samples; figures that were not
  // tested are skipped.
  bool called = false;
  for (const auto& [name, weighed] : shown) {
    if (!weighed.tested)
      continue;
    if (*weighed.tested != Verdict::kTooFewSamples) {
      called = true;
      continue;
    }
    // Runs are grouped by their rounds text ("3+3"), and the groups keep the order in which they
    // first appear.
    const std::string rounds = fmt::format("{}+{}", weighed.first_rounds, weighed.other_rounds);
    auto group = std::find_if(too_few.begin(), too_few.end(),
                              [&](const auto& entry) { return entry.first == rounds; });
    if (group == too_few.end())
      group = too_few.insert(too_few.end(), {rounds, {}});
    const std::string run = TerminalText(name);
    // A run is named once per group even though it is weighed in many rows (each workload, phase
    // and summary). With #13 and #14 both at 3+3 the group reads "3+3 rounds (#13, #14)".
    if (std::find(group->second.begin(), group->second.end(), run) == group->second.end())
      group->second.push_back(run);
  }
  std::string text;
  if (!too_few.empty()) {
    std::vector<std::string> groups;
    for (const auto& [rounds, names] : too_few)
      groups.push_back(fmt::format("{} rounds ({})", rounds, fmt::join(names, ", ")));
    text += fmt::format(
        "too few samples to tell, with {}: so few rounds can never\n"
        "reach p < 5%, whatever they measure (--quick takes 3).\n",
        fmt::join(groups, "; "));
  }
  if (called)
    text += kNegligibleDifferenceNote;
  return text;
}

}  // namespace

// Builds the list of runs, then one table per workload with its failures below it, then the
// summary and category tables or the reason they are left out, and ends with the method and
// verdict notes. `names` is indexed like `runs`.
std::string FormatComparison(const std::vector<ComparedRun>& runs, TableLayout layout) {
  const std::vector<ComparedName> names = NameComparedRuns(runs);
  std::string text = "Runs\n";
  TextTable overview("l", /*indent=*/2);
  // A Markdown table needs its header; the terminal's list of runs has none.
  if (layout == TableLayout::kMarkdown)
    overview.AddRow({"run", "date (UTC)", "arch", "processor"});
  for (size_t i = 0; i < runs.size(); ++i) {
    const RunDocument& document = runs[i].document;
    std::string notes;
    // The document's label is added in brackets only when the name did not come from it, which is
    // the case for a stored run that has a label.
    if (!document.label.empty() && !names[i].labelled)
      notes += " [" + TerminalText(document.label) + "]";
    if (names[i].labelled)
      notes += " (from " + TerminalText(names[i].source) + ")";
    if (!document.results.complete)
      notes += " (incomplete)";
    // Only a quick or partial kind is noted; a full run adds nothing.
    if (document.kind && (document.kind->quick || !document.kind->workloads.empty()))
      notes += " (" + TerminalText(KindText(document.kind->quick, document.kind->workloads)) + ")";
    if (document.disturbance)
      notes += " (disturbed)";
    if (document.rescored)
      notes += " (rescored)";
    overview.AddRow({TerminalText(names[i].name), ShortTime(document.time),
                     TerminalText(document.program.architecture),
                     TerminalText(TrimWhitespace(document.system.ProcessorName())) + notes});
  }
  text += overview.Render(layout);

  const ComparedWorkloads compared = CollectWorkloads(runs);
  const std::vector<WorkloadIndex>& indexes = compared.indexes;
  const std::vector<const WorkloadResult*>& workloads = compared.workloads;

  // Every verdict shown, by the run it weighs, for the notes under them.
  std::vector<std::pair<std::string, Weighed>> shown;
  // One table: a row per run and phase, each against the first run; a
  // workload's with each run's throughput beside its score.
  auto render = [&](bool throughputs, auto&& figure_of) {
    // Each alignment string has one letter per header column: 9 with the throughput column, 8
    // without.
    TextTable table(throughputs ? "llrrrlrrl" : "llrrlrrl", /*indent=*/2);
    std::vector<std::string> header = {"run", "phase", "score"};
    if (throughputs)
      header.push_back("throughput");
    header.insert(header.end(), {"ratio", "95% interval", "p", "rounds", "verdict"});
    table.AddRow(std::move(header));
    // All runs' single-phase rows come first, then all their multi-phase rows.
    for (const bool multi : {false, true}) {
      // The first run's figure is the baseline for every run weighed in this phase.
      const Figure first = figure_of(size_t{0}, multi);
      for (size_t i = 0; i < runs.size(); ++i) {
        const Figure figure = figure_of(i, multi);
        std::vector<std::string> row = {TerminalText(names[i].name), multi ? "multi" : "single",
                                        Cell(figure)};
        if (throughputs)
          row.push_back(
              figure.throughput && !figure.failed ? fmt::format("{:.1f}", *figure.throughput) : "");
        // The first run is the baseline, so its five verdict cells are left empty.
        if (i == 0) {
          row.resize(row.size() + 5);
        } else {
          // Whether either run was disturbed goes to Weigh, because the method note says that a
          // difference next to a disturbed run is not called.
          const Weighed weighed = Weigh(
              first, figure,
              runs[0].document.disturbance.has_value() || runs[i].document.disturbance.has_value());
          const std::vector<std::string> verdict = VerdictCells(weighed);
          row.insert(row.end(), verdict.begin(), verdict.end());
          // Every weighed row is kept, by run name, for VerdictNotes under the tables.
          shown.emplace_back(names[i].name, weighed);
        }
        table.AddRow(std::move(row));
      }
    }
    return table.Render(layout);
  };

  for (const WorkloadResult* named : workloads) {
    const std::string& name = named->name;
    // The unit is taken from the first run that has this workload.
    text += fmt::format("\n{} (score; throughput in {})\n", TerminalText(name),
                        TerminalText(named->unit));
    text += render(/*throughputs=*/true, [&](size_t run, bool multi) {
      return PhaseFigure(Lookup(indexes[run], name), multi);
    });
    // Failure reasons follow the workload's table, one line for each run whose workload failed.
    for (size_t run = 0; run < runs.size(); ++run) {
      const WorkloadResult* workload = Lookup(indexes[run], name);
      if (workload != nullptr && workload->failure) {
        text += fmt::format("  {} failed: {}\n", TerminalText(names[run].name),
                            TerminalText(*workload->failure));
      }
    }
  }

  text += "\nsummary (geometric mean of the scores)\n";
  // With a mismatch, the summary and every category sub-score are left out together, with the
  // single reason.
  if (const std::string mismatch = SummaryMismatch(runs, names); !mismatch.empty()) {
    text += fmt::format("  left out: {}, so their summaries are not alike\n", mismatch);
  } else {
    text += render(/*throughputs=*/false, [&](size_t run, bool multi) {
      return SummaryFigure(runs[run].document.results, multi);
    });
    for (const std::string_view category : CategoriesOf(runs)) {
      text += fmt::format("\n{} sub-score (geometric mean of the {} workloads' scores)\n",
                          CategoryLabel(category), CategoryLabel(category));
      text += render(/*throughputs=*/false, [&](size_t run, bool multi) {
        return CategoryFigure(runs[run].document.results, multi, category);
      });
    }
  }
  // The method note is always added; the verdict notes and the rescored note follow only when they
  // apply.
  text += kComparisonMethod;
  text += VerdictNotes(shown);
  if (std::any_of(runs.begin(), runs.end(),
                  [](const ComparedRun& run) { return run.document.rescored; }))
    text += kRescoredNote;
  return text;
}

namespace {

// One figure of a comparison against the first run's, as the CSV and JSON
// forms give it.
struct ComparisonRow {
  std::string section;  // the workload's name, or "summary"
  std::string unit;     // the throughput's: a workload's own, "" for a summary
  std::string run;
  bool multi = false;
  Figure figure;
  // Stays default-built for the first run, which is never weighed.
  Weighed weighed = {};  // against the first run; empty for the first run itself
};

// Rows in the same order as the text tables: for each workload, single then multi, runs in order;
// then "summary" and one "summary_<category>" section per category, and those only when the
// summaries are alike.
std::vector<ComparisonRow> ComparisonRows(const std::vector<ComparedRun>& runs,
                                          const std::vector<ComparedName>& names) {
  const ComparedWorkloads compared = CollectWorkloads(runs);
  const std::vector<WorkloadIndex>& indexes = compared.indexes;
  const std::vector<const WorkloadResult*>& workloads = compared.workloads;
  std::vector<ComparisonRow> rows;
  const auto add = [&](const std::string& section, const std::string& unit, auto&& figure_of) {
    for (const bool multi : {false, true}) {
      const Figure first = figure_of(size_t{0}, multi);
      for (size_t i = 0; i < runs.size(); ++i) {
        ComparisonRow& row = rows.emplace_back();
        row.section = section;
        row.unit = unit;
        row.run = names[i].name;
        row.multi = multi;
        row.figure = figure_of(i, multi);
        // The first run is the baseline, so its row keeps the empty Weighed.
        if (i == 0)
          continue;
        row.weighed = Weigh(
            first, row.figure,
            runs[0].document.disturbance.has_value() || runs[i].document.disturbance.has_value());
      }
    }
  };
  for (const WorkloadResult* named : workloads) {
    const std::string& name = named->name;
    add(name, named->unit,
        [&](size_t run, bool multi) { return PhaseFigure(Lookup(indexes[run], name), multi); });
  }
  if (SummaryMismatch(runs, names).empty()) {
    add("summary", "",
        [&](size_t run, bool multi) { return SummaryFigure(runs[run].document.results, multi); });
    for (const std::string_view category : CategoriesOf(runs)) {
      add("summary_" + std::string(category), "", [&](size_t run, bool multi) {
        return CategoryFigure(runs[run].document.results, multi, category);
      });
    }
  }
  return rows;
}

// Sixteen fields, in the order of kRowFields. The two rounds fields are filled only when the other
// run had rounds, which leaves them empty for the first run.
std::vector<CsvField> RowFields(const ComparisonRow& row) {
  const Figure& figure = row.figure;
  return {row.section,
          row.run,
          row.multi ? "multi" : "single",
          CsvNumber(figure.score),
          figure.interval ? CsvNumber(figure.interval->low) : "",
          figure.interval ? CsvNumber(figure.interval->high) : "",
          figure.failed ? "true" : "false",
          CsvNumber(figure.throughput),
          row.unit,
          CsvNumber(row.weighed.ratio),
          row.weighed.interval ? CsvNumber(row.weighed.interval->low) : "",
          row.weighed.interval ? CsvNumber(row.weighed.interval->high) : "",
          CsvNumber(row.weighed.p_value),
          row.weighed.other_rounds > 0 ? std::to_string(row.weighed.first_rounds) : "",
          row.weighed.other_rounds > 0 ? std::to_string(row.weighed.other_rounds) : "",
          row.weighed.verdict};
}

// The score has no unit; the throughput is in its workload's
// (throughput_unit), and a summary has none.
constexpr const char* kRowFields[] = {
    "section", "run",          "phase",           "score",  "low",       "high",
    "failed",  "throughput",   "throughput_unit", "ratio",  "ratio_low", "ratio_high",
    "p_value", "first_rounds", "rounds",          "verdict"};

}  // namespace

// The header comes from kRowFields, so it stays in step with RowFields as long as both keep the
// same order.
std::string FormatComparisonCsv(const std::vector<ComparedRun>& runs) {
  std::string csv = CsvRecord(std::vector<CsvField>(std::begin(kRowFields), std::end(kRowFields)));
  for (const ComparisonRow& row : ComparisonRows(runs, NameComparedRuns(runs)))
    csv += CsvRecord(RowFields(row));
  return csv;
}

// Writes "runs" (each run's name, source and facts), "rows" (the same rows as the CSV form) and
// "summary_left_out", which is null when the summaries are alike. An empty unit or verdict becomes
// null.
std::string FormatComparisonJson(const std::vector<ComparedRun>& runs) {
  const std::vector<ComparedName> names = NameComparedRuns(runs);
  JsonArray listed = JsonArray::Create();
  for (size_t i = 0; i < runs.size(); ++i) {
    const RunDocument& document = runs[i].document;
    JsonObject object = JsonObject::Create();
    object.Set("name", JsonString(names[i].name));
    object.Set("source", JsonString(names[i].source));
    object.Set("time", JsonString(document.time));
    object.Set("architecture", JsonString(document.program.architecture));
    object.Set("processor", JsonString(document.system.ProcessorName()));
    object.Set("label", JsonString(document.label));
    // A document without a kind gives null; a full run gives "full".
    object.Set("kind", document.kind
                           ? JsonString(KindText(document.kind->quick, document.kind->workloads))
                           : JsonNull());
    object.Set("complete", JsonBool(document.results.complete));
    object.Set("disturbed", JsonBool(document.disturbance.has_value()));
    object.Set("rescored", JsonBool(document.rescored));
    listed.Append(object);
  }
  JsonArray rows = JsonArray::Create();
  for (const ComparisonRow& row : ComparisonRows(runs, names)) {
    const Figure& figure = row.figure;
    JsonObject object = JsonObject::Create();
    object.Set("section", JsonString(row.section));
    object.Set("run", JsonString(row.run));
    object.Set("phase", JsonString(row.multi ? "multi" : "single"));
    object.Set("score", JsonRealOrNull(figure.score));
    object.Set("low", figure.interval ? JsonReal(figure.interval->low) : JsonNull());
    object.Set("high", figure.interval ? JsonReal(figure.interval->high) : JsonNull());
    object.Set("failed", JsonBool(figure.failed));
    object.Set("throughput", JsonRealOrNull(figure.throughput));
    object.Set("throughput_unit", row.unit.empty() ? JsonNull() : JsonString(row.unit));
    object.Set("ratio", JsonRealOrNull(row.weighed.ratio));
    object.Set("ratio_low",
               row.weighed.interval ? JsonReal(row.weighed.interval->low) : JsonNull());
    object.Set("ratio_high",
               row.weighed.interval ? JsonReal(row.weighed.interval->high) : JsonNull());
    object.Set("p_value", JsonRealOrNull(row.weighed.p_value));
    object.Set("first_rounds", row.weighed.other_rounds > 0
                                   ? JsonInteger(static_cast<int64_t>(row.weighed.first_rounds))
                                   : JsonNull());
    object.Set("rounds", row.weighed.other_rounds > 0
                             ? JsonInteger(static_cast<int64_t>(row.weighed.other_rounds))
                             : JsonNull());
    object.Set("verdict",
               row.weighed.verdict.empty() ? JsonNull() : JsonString(row.weighed.verdict));
    rows.Append(object);
  }
  JsonObject document = JsonObject::Create();
  document.Set("runs", listed);
  document.Set("rows", rows);
  const std::string mismatch = SummaryMismatch(runs, names);
  document.Set("summary_left_out", mismatch.empty() ? JsonNull() : JsonString(mismatch));
  return DumpJson(document);
}

// A stored id ("#12") is kept as given; a path keeps only what follows its last '/', so
// "runs/laptop-1.json" gives "laptop-1.json". A path without a slash, or one ending in '/', is
// returned whole.
std::string RunSource(const std::string& given) {
  if (given.starts_with('#'))
    return given;
  const size_t slash = given.find_last_of('/');
  return slash == std::string::npos || slash + 1 == given.size() ? given : given.substr(slash + 1);
}

// The document's label when it has one; otherwise the source, as RunSource gave it.
std::string RunDisplayName(const std::string& source, const RunDocument& document) {
  return document.label.empty() ? source : document.label;
}

std::string ShortTime(const std::string& time) {
  // "2026-12-13T04:12:33Z": date, a space, hours and minutes.
  if (time.size() < 16 || time[10] != 'T')
    return time;
  // The first 10 characters are the date and the 5 after the 'T' are hours and minutes, so the
  // seconds and zone are dropped.
  return time.substr(0, 10) + " " + time.substr(11, 5);
}

}  // namespace pacemeter::benchmark
