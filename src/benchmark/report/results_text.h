// The saved runs as the terminal shows them: the history (--history) and a
// comparison of runs (--compare). Machine texts are escaped (TerminalText).
//
//   FormatHistory({{12, "2026-12-13T04:12:33Z", "0.1.0", "x86_64", "", "Core i7", 1002.3, 1980.1,
//                   true, false, "lab-3", false, {}, true}})
//     ->  "  id  date (UTC)        arch    single   multi  label  kind  processor\n"
//         "  12  2026-12-13 04:12  x86_64  1002.3  1980.1  lab-3  full  Core i7 (disturbed)\n"
//
// A run's kind (KindText) is "full", "quick", or says which workloads ran
// when they were named: "partial: sha1, nbody", "quick, partial: sha1".
//
//   FormatComparison({{"#12", run_12}, {"host2.json", run_host2}})
//     Runs
//       #12         2026-12-13 04:12  x86_64  Core i7 [lab-3]
//       host2.json  2026-12-14 09:30  x86_64  AMD EPYC 7B13 [host2]
//
//     sha1 (score; throughput in MiB/s)
//       run         phase          score  ratio  95% interval    verdict
//       #12         single  1002.3 ± 0.8%
//       host2.json  single  1503.4 ± 0.5%  1.50x  1.48x to 1.52x  faster
//       #12         multi   1980.1 ± 1.0%
//       host2.json  multi   1979.0 ± 1.1%  1.00x  0.98x to 1.02x  no significant difference
//     ...
//     summary (geometric mean of the scores)
//       ...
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
#include "benchmark/results/results_store.h"

namespace pacemeter::benchmark {

// One run of a comparison and the name it goes by: "#12" for a stored run,
// the file name as given for a JSON file.
struct ComparedRun {
  std::string label;
  RunDocument document;
};

// One line per run, newest first, under a header; "No runs saved yet.\n"
// when there are none.
[[nodiscard]] std::string FormatHistory(const std::vector<StoredRun>& runs);

// One table per workload (in the order the runs name them, the first run's
// first) with each run's single- and multi-threaded score and its ratio to
// the first run's, then the summary scores the same way. A phase that did not
// run or a failed workload shows "-" or "failed"; a ratio needs both scores.
[[nodiscard]] std::string FormatComparison(const std::vector<ComparedRun>& runs);

// The history and the comparison for programs: JSON (one object, indented,
// ending in a newline) and CSV (text_table.h: CsvRecord).
//
//   FormatHistoryJson(runs) -> {"runs": [{"id": 12, "time": "2026-12-13T04:12:33Z",
//       "version": "0.1.0", "architecture": "x86_64", "machine_identifier": "m1",
//       "processor": "Core i7", "label": "lab-3", "quick": false, "workloads": [],
//       "complete": true, "imported": false, "disturbed": true,
//       "single_score": 1002.3, "multi_score": 1980.1}, ...]}
//   FormatHistoryCsv(runs)  -> the same fields, a header and one record a run
//       ("workloads" joined by spaces; an unknown quick or disturbed empty)
[[nodiscard]] std::string FormatHistoryJson(const std::vector<StoredRun>& runs);
[[nodiscard]] std::string FormatHistoryCsv(const std::vector<StoredRun>& runs);

// A comparison's figures, one row per workload (or "summary"), phase and run:
//
//   FormatComparisonCsv(runs) ->
//     section,unit,run,phase,score,low,high,failed,ratio,ratio_low,ratio_high,verdict
//     sha1,MiB/s,#12,single,1002.3,998,1006,false,,,,
//     sha1,MiB/s,host2.json,single,1503.4,1500,1510,false,1.5,1.48,1.52,faster
//     ...
//   FormatComparisonJson(runs) -> {"runs": [{"name": "#12", "time": ..., "architecture": ...,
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
