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
// A run stopped by Ctrl-C says so under the table ("Incomplete: ..."), and
// so does a run whose phases were disturbed, with the size:
//
//   Disturbed: in 6 of 6 multi-threaded phases other processes took 41% of
//   the processor time (at worst); those scores are low by about that much.
// Scores come from the harness (workloads/harness.h); this module only
// shows them.
#ifndef PACEMETER_BENCHMARK_REPORT_RUN_REPORT_H_
#define PACEMETER_BENCHMARK_REPORT_RUN_REPORT_H_

#include <cstdint>
#include <string>

#include "benchmark/document/run_document.h"
#include "benchmark/monitor/monitor.h"

namespace pacemeter::benchmark {

// The table, the summary and, for a stopped run, the incomplete note; every
// line ends in a newline. `threads` heads the multi-threaded column.
[[nodiscard]] std::string FormatRunReport(const RunResult& result, int64_t threads);

// A scaling run's steps: each workload's throughput at every thread count
// and its efficiency, throughput / (threads x single-threaded throughput):
//
//   Scaling (throughput and efficiency = throughput / (threads x 1 thread))
//     workload  threads  throughput         efficiency
//     sha1            1      1015.0  MiB/s        100%
//     sha1            2      1990.2  MiB/s         98%
//
// "" for a run without steps.
[[nodiscard]] std::string FormatScaling(const RunResult& result);

// The "Disturbed: ..." lines of a run; "" for a quiet one.
[[nodiscard]] std::string DisturbanceText(const RunDisturbance& run);

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_REPORT_RUN_REPORT_H_
