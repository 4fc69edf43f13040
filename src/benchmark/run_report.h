// The workloads' results, as the text table the user reads and as the
// run's JSON document (format 1) that tools read.
//
// Text, for a run with two threads in the multi-threaded phase:
//
//   Workload   Single   Multi  Throughput (1 thread)  Throughput (2 threads)  Result
//   sha1       1002.3  1980.1  1015.0 MiB/s           2010.3 MiB/s            passed
//   bzip2           -       -  -                      -                       failed: round trip
//   ...
//
//   Score (geometric mean): single-threaded 1002.3, multi-threaded 1980.1
//
// A run stopped by Ctrl-C says so under the table ("Incomplete: ..."), and
// its document has "complete": false. Scores come from the harness
// (harness.h); this module only shows them.
#ifndef PACEMETER_BENCHMARK_RUN_REPORT_H_
#define PACEMETER_BENCHMARK_RUN_REPORT_H_

#include <ctime>
#include <string>

#include "base/json.h"
#include "benchmark/harness.h"
#include "benchmark/system_report.h"

namespace pacemeter::benchmark {

// The shape version of the document; a reader refuses a larger one.
inline constexpr int kDocumentFormat = 1;

// What the document says about the program and the run besides the results.
struct RunHeader {
  std::string version;       // PROJECT_VERSION, "0.1.0"
  std::string architecture;  // the program's own: "x86_64" or "x86_32"
  std::string time;          // UTC start of the run, IsoUtcTime
  unsigned threads = 0;      // of the multi-threaded phase; 0 when no workload runs
};

// "2026-12-13T04:12:33Z".
[[nodiscard]] std::string IsoUtcTime(std::time_t time);

// The table, the summary and, for a stopped run, the incomplete note; every
// line ends in a newline. `threads` heads the multi-threaded column.
[[nodiscard]] std::string FormatRunReport(const RunResult& result, unsigned threads);

// The whole document: "format", "program", "time", "complete", "threads",
// the system report's members, "workloads" and "scores".
[[nodiscard]] JsonObject RunDocument(const RunHeader& header,
                                     const SystemReport& system,
                                     const RunResult& result);

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_RUN_REPORT_H_
