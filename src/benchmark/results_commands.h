// The commands over the results store: --history, --compare and --import,
// and the saving of a finished run.
//
// Each command writes its report to `out` and its one-line errors to `err`,
// and returns the program's exit status: 0 when it did its work, 1 when it
// could not (an unreadable file, a refused document, a damaged database).
// The texts are built by pure functions the tests read as tables:
//
//   FormatHistory({{12, "2026-12-13T04:12:33Z", "0.1.0", "x86_64", "", "Core i7", 1002.3, 1980.1, true}})
//     ->  "  id  date (UTC)        arch    single   multi  processor\n"
//         "  12  2026-12-13 04:12  x86_64  1002.3  1980.1  Core i7\n"
//
//   pacemeter --compare 12 host2.json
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
#ifndef PACEMETER_BENCHMARK_RESULTS_COMMANDS_H_
#define PACEMETER_BENCHMARK_RESULTS_COMMANDS_H_

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "benchmark/result_document.h"
#include "benchmark/results_store.h"

namespace pacemeter::benchmark {

// One run of a comparison and the name it goes by: "#12" for a stored run,
// the file name as given for a JSON file.
struct ComparedRun {
  std::string label;
  ResultDocument document;
};

// A positive decimal count ("20"); nothing for "0", "-1", "2x", "" or a
// number too large.
[[nodiscard]] std::optional<int64_t> ParseRunCount(std::string_view text);

// One line per run, newest first, under a header; "No runs saved yet.\n"
// when there are none. Machine texts are escaped (TerminalText).
[[nodiscard]] std::string FormatHistory(const std::vector<StoredRun>& runs);

// One table per workload (in the order the runs name them, the first run's
// first) with each run's single- and multi-threaded score and its ratio to
// the first run's, then the summary scores the same way. A phase that did not
// run or a failed workload shows "-" or "failed"; a ratio needs both scores.
[[nodiscard]] std::string FormatComparison(const std::vector<ComparedRun>& runs);

// --history [N]: the last `count` runs of the database at `database`. A
// missing database has no runs and is not created.
int RunHistoryCommand(const std::string& database, int64_t count, std::ostream& out, std::ostream& err);

// --compare A B...: each argument is a run id of the database (digits only)
// or a JSON file written by --output.
int RunCompareCommand(const std::string& database,
                      const std::vector<std::string>& runs,
                      std::ostream& out,
                      std::ostream& err);

// --html FILE [RUN...]: one HTML page of the runs named (run ids or JSON
// files), or without any, of the latest run of the machine `this_machine`
// identifies and the one before it; written to FILE atomically.
int RunHtmlCommand(const std::string& database,
                   const std::string& file,
                   const std::vector<std::string>& runs,
                   const std::string& this_machine,
                   std::ostream& out,
                   std::ostream& err);

// --import FILE...: every file is read and checked first, then all are stored
// in one transaction; one bad file and nothing is stored.
int RunImportCommand(const std::string& database,
                     const std::vector<std::string>& files,
                     std::ostream& out,
                     std::ostream& err);

// Saves a finished run: true when it is stored, false after writing the one
// line that says why not to `err`.
bool SaveRun(const std::string& database, const JsonObject& document, std::ostream& err);

namespace internal {

// "2026-12-13T04:12:33Z" -> "2026-12-13 04:12"; other text unchanged.
[[nodiscard]] std::string ShortTime(const std::string& time);

}  // namespace internal

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_RESULTS_COMMANDS_H_
