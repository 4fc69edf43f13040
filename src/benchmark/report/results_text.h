// The saved runs as the terminal shows them: the history (--history) and a
// comparison of runs (--compare). Machine texts are escaped (TerminalText).
//
//   FormatHistory({{12, "2026-12-13T04:12:33Z", "0.1.0", "x86_64", "577bd190a1c9...", "Core i7",
//                   1002.3, 1980.1, true, false, "lab-3", false, {}, true, false,
//                   ConfidenceInterval{997, 1008, 0.96}, std::nullopt}})
//     ->  "  id  date (UTC)        arch    machine          single   multi  label  kind  ...\n"
//         "  12  2026-12-13 04:12  x86_64  577bd190  1002.3 ± 0.6%  1980.1  lab-3  full  ...\n"
//     (the processor last: "Core i7 (disturbed)"); under intervals that
//     cover less than 95% (quick runs) a line says so (text_table.h:
//     CoverageNote).
//
// A run's kind (KindText) is "full", "quick", or says which workloads ran
// when they were named: "partial: sha1, nbody", "quick, partial: sha1".
//
//   FormatComparison({{"#12", run_12}, {"/tmp/x/host2.json", run_host2}})
//     Runs
//       #12    2026-12-13 04:12  x86_64  Core i7 [lab-3]
//       host2  2026-12-14 09:30  x86_64  AMD EPYC 7B13 (from host2.json)
//
//     sha1 (score; throughput in MiB/s)
//       run    phase          score  throughput  ratio  95% interval    p  rounds  verdict
//       #12    single  1002.3 ± 0.8%      1017.1
//       host2  single  1503.4 ± 0.5%      1525.9  1.50x  1.48x to 1.52x ...  faster
//       #12    multi   1980.1 ± 1.0%      2009.8
//       host2  multi   1979.0 ± 1.1%      2008.7  1.00x  0.98x to 1.02x ...  no significant ...
//     ...
//     summary (geometric mean of the scores)
//       ...
//
// A stored run goes by its id; a file's run as the HTML report names it
// (RunDisplayName: its label, else the file's name without its folders),
// with its date when two runs would share a name (its file's name when
// they share the minute too). Under the tables: what the
// figures mean, which runs had too few rounds to tell anything, and, when
// there are verdicts, how large a difference must be to be called.
//
// The ratio is the Hodges-Lehmann estimate of the two runs' score samples,
// its interval Moses', the verdict a two-sided Mann-Whitney test at 5 %
// (statistics/statistics.h). Documents of format 1, which measured a phase
// once, get a ratio and "no samples to tell". Summaries of runs over
// different workload sets, or of a quick run beside a full one, are left
// out, and the comparison says why.
#ifndef PACEMETER_BENCHMARK_REPORT_RESULTS_TEXT_H_
#define PACEMETER_BENCHMARK_REPORT_RESULTS_TEXT_H_

#include <optional>
#include <string>
#include <vector>

#include "benchmark/document/run_document.h"
#include "benchmark/report/text_table.h"
#include "benchmark/results/results_store.h"

namespace pacemeter::benchmark {

// One run of a comparison and where it came from: "#12" for a stored run,
// the file name as given for a JSON file ("/tmp/x/host2.json").
struct ComparedRun {
  std::string label;
  RunDocument document;
};

// Where a run came from as the reports show it: a stored run's "#12", a
// file's name without its folders.
//   RunSource("#12") -> "#12";  RunSource("/tmp/x/a.json") -> "a.json"
[[nodiscard]] std::string RunSource(const std::string& given);

// What the reports call a run: its document's label, else `source`
// (RunSource; documents of format 1 have no label).
[[nodiscard]] std::string RunDisplayName(const std::string& source, const RunDocument& document);

// How many characters of a machine identifier the history shows; --machine
// takes any start of one that no other stored machine's shares.
inline constexpr size_t kShortMachineDigits = 8;

// "577bd190a1c9776b04e624440f73e68eb5fd05a7" -> "577bd190"; "" -> "-".
[[nodiscard]] std::string ShortMachine(const std::string& identifier);

// One line per run, newest first, under a header; "No runs saved yet.\n"
// when there are none.
[[nodiscard]] std::string FormatHistory(const std::vector<StoredRun>& runs,
                                        TableLayout layout = TableLayout::kTerminal);

// One table per workload (in the order the runs name them, the first run's
// first) with each run's single- and multi-threaded score and its ratio to
// the first run's, then the summary scores the same way. A phase that did not
// run or a failed workload shows "-" or "failed"; a ratio needs both scores.
[[nodiscard]] std::string FormatComparison(const std::vector<ComparedRun>& runs,
                                           TableLayout layout = TableLayout::kTerminal);

// The history and the comparison for programs: JSON (one object, indented,
// ending in a newline) and CSV (text_table.h: CsvRecord).
//
//   FormatHistoryJson(runs) -> {"runs": [{"id": 12, "time": "2026-12-13T04:12:33Z",
//       "version": "0.1.0", "architecture": "x86_64", "machine_identifier": "m1",
//       "processor": "Core i7", "label": "lab-3", "quick": false, "workloads": [],
//       "complete": true, "imported": false, "disturbed": true,
//       "single_score": 1002.3, "multi_score": 1980.1, "single_low": 997.0,
//       "single_high": 1008.0, "multi_low": null, "multi_high": null}, ...]}
//   FormatHistoryCsv(runs)  -> the same fields, a header and one record a run
//       ("workloads" joined by spaces; an unknown quick or disturbed empty)
[[nodiscard]] std::string FormatHistoryJson(const std::vector<StoredRun>& runs);
[[nodiscard]] std::string FormatHistoryCsv(const std::vector<StoredRun>& runs);

// A comparison's figures, one row per workload (or "summary"), phase and run:
//
//   FormatComparisonCsv(runs) ->
//     section,run,phase,score,low,high,failed,throughput,throughput_unit,ratio,...,verdict
//     sha1,#12,single,1002.3,998,1006,false,1017.1,MiB/s,,...,
//     sha1,host2,single,1503.4,1500,1510,false,1525.9,MiB/s,1.5,...,faster
//     ...
//   (the score has no unit; a summary's row has no throughput)
//   FormatComparisonJson(runs) -> {"runs": [{"name": "#12", "source": "#12", "time": ...,
//       "processor": ..., "label": ..., "kind": "full", "complete": true, "disturbed": false},
//       ...], "rows": [{"section": "sha1", ... the CSV's fields ...}, ...],
//       "summary_left_out": null}
//
// Summaries that are not alike are left out of the rows, and
// "summary_left_out" says why.
[[nodiscard]] std::string FormatComparisonJson(const std::vector<ComparedRun>& runs);
[[nodiscard]] std::string FormatComparisonCsv(const std::vector<ComparedRun>& runs);

// "full", "quick", "partial: sha1, nbody", "quick, partial: sha1": what
// kind of run it was; "-" when the run does not say (format 1).
[[nodiscard]] std::string KindText(std::optional<bool> quick,
                                   const std::vector<std::string>& workloads);

// "2026-12-13T04:12:33Z" -> "2026-12-13 04:12"; other text unchanged.
[[nodiscard]] std::string ShortTime(const std::string& time);

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_REPORT_RESULTS_TEXT_H_
