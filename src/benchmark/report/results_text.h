// The saved runs as the terminal shows them: the history (--history) and a
// comparison of runs (--compare). Machine texts are escaped (TerminalText).
//
//   FormatHistory({{12, "2026-12-13T04:12:33Z", "0.1.0", "x86_64", "", "Core i7", 1002.3, 1980.1, true}})
//     ->  "  id  date (UTC)        arch    single   multi  processor\n"
//         "  12  2026-12-13 04:12  x86_64  1002.3  1980.1  Core i7\n"
//
//   FormatComparison({{"#12", run_12}, {"host2.json", run_host2}})
//     Runs
//       #12         2026-12-13 04:12  x86_64  Core i7
//       host2.json  2026-12-14 09:30  x86_64  AMD EPYC 7B13
//
//     sha1 (score; throughput in MiB/s)
//       run          single            multi
//       #12          1002.3           1980.1
//       host2.json   1503.4   1.50x   2990.0   1.51x
//     ...
//     summary (geometric mean of the scores)
//       ...
#ifndef PACEMETER_BENCHMARK_REPORT_RESULTS_TEXT_H_
#define PACEMETER_BENCHMARK_REPORT_RESULTS_TEXT_H_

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

// "2026-12-13T04:12:33Z" -> "2026-12-13 04:12"; other text unchanged.
[[nodiscard]] std::string ShortTime(const std::string& time);

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_REPORT_RESULTS_TEXT_H_
