// The workloads' results as the text table the user reads, for a run with
// two threads in the multi-threaded phase:
//
//   Workload   Single   Multi  Throughput (1 thread)  Throughput (2 threads)  Result
//   sha1       1002.3  1980.1  1015.0 MiB/s           2010.3 MiB/s            passed
//   bzip2           -       -  -                      -                       failed: round trip
//   ...
//
//   Score (geometric mean): single-threaded 1002.3, multi-threaded 1980.1
//
// A run of one thread (--threads 1) measured the same thing twice: its
// table has one score and one throughput column ("Score", "Throughput (1
// thread)") and its summary one score.
//
// A run stopped by Ctrl-C says so under the table ("Incomplete: ..."), and
// so does a run whose phases were disturbed, with the size:
//
//   Disturbed: in 6 of 6 multi-threaded phases other processes took 41% of
//   the processor time (at worst); those scores are lower than the machine
//   can do, by an amount not known.
// Scores come from the harness (workloads/harness.h); this module only
// shows them.
#ifndef PACEMETER_BENCHMARK_REPORT_RUN_REPORT_H_
#define PACEMETER_BENCHMARK_REPORT_RUN_REPORT_H_

#include <cstdint>
#include <string>

#include "benchmark/disturbance/disturbance.h"
#include "benchmark/document/run_document.h"
#include "benchmark/report/text_table.h"

namespace pacemeter::benchmark {

// The table, the summary and, for a stopped run, the incomplete note; every
// line ends in a newline. `threads` heads the multi-threaded column. With
// `colour` (a terminal that takes it) failures are red and the incomplete
// and disturbed notes yellow. In Markdown (TableLayout::kMarkdown) the
// tables are pipe tables and nothing is coloured.
[[nodiscard]] std::string FormatRunReport(const RunResult& result,
                                          int64_t threads,
                                          bool colour = false,
                                          TableLayout layout = TableLayout::kTerminal);

// The table as CSV (text_table.h: CsvRecord), one record per workload, a
// record "summary" of the geometric means, and for a scaling run one record
// per step ("scaling step", its thread count and figures in the multi
// columns). Every figure and flag the text shows is there: each score's
// interval and its coverage (below 0.95 with too few rounds), what disturbed
// each phase (its load's words or its drift), and on the summary record the
// run's judgement:
//
//   workload,unit,single_score,single_low,single_high,single_throughput,
//     multi_threads,multi_score,multi_low,multi_high,multi_throughput,result,failure,
//     single_coverage,multi_coverage,single_disturbance,multi_disturbance
//   sha1,MiB/s,1002.3,998.1,1004.9,1015.2,2,1980.1,1975.5,1990,2010.5,passed,,0.96875,0.96875,,
//   bzip2,MiB/s,,,,,2,,,,,failed,round trip differs,,,,
//   summary,,1006.1,1001.2,1010,,2,1980.1,,,,,,0.96875,,,
//
// (one line of header). A phase that did not run leaves its fields empty;
// "result" is passed, failed, not finished or scaling step.
[[nodiscard]] std::string FormatRunCsv(const RunResult& result, int64_t threads);

// A scaling run's steps: each workload's throughput at every thread count
// and its efficiency, throughput / (threads x single-threaded throughput):
//
//   Scaling (throughput and efficiency = throughput / (threads x 1 thread))
//     workload  threads  throughput         efficiency
//     sha1            1      1015.0  MiB/s        100%
//     sha1            2      1990.2  MiB/s         98%
//
// "" for a run without steps.
[[nodiscard]] std::string FormatScaling(const RunResult& result,
                                        TableLayout layout = TableLayout::kTerminal);

// The "Disturbed: ..." lines of a run; "" for a quiet one.
[[nodiscard]] std::string DisturbanceText(const RunDisturbance& run);

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_REPORT_RUN_REPORT_H_
