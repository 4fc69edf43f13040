// The commands over the results store: --history, --compare, --import,
// --forget and --html, and the saving of a finished run.
//
// Each command writes its report to `out` and its one-line errors to `err`
// (every outside text in them escaped, line breaks too, so one error is one
// line), and returns the program's exit status: 0 when it did its work, 1
// when it could not (an unreadable file, a refused document, a damaged or
// inaccessible database). The texts themselves come from
// report/results_text.h and report/html_report.h.
//
// A run is named on the command line by its id in the database (digits
// only) or by a JSON file written by --output; a file is read only when it
// is a regular file of at most kMaxDocumentBytes.
#ifndef PACEMETER_BENCHMARK_PROGRAM_COMMANDS_H_
#define PACEMETER_BENCHMARK_PROGRAM_COMMANDS_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/json.h"

namespace pacemeter::benchmark {

// The largest run document read from a file: a document is a few hundred
// KB even for a machine with many processors.
inline constexpr size_t kMaxDocumentBytes = 8 << 20;

// How a listing is written: text for a person, or --json / --csv
// (report/results_text.h).
enum class ListingFormat { kText, kJson, kCsv, kMarkdown };

// The status of a command whose command line named something that is not
// one thing: a usage error, after which the caller says where to look.
inline constexpr int kStatusAmbiguous = 2;

// --history [N]: the last `count` runs of the database at `database`, only
// those of the machine `machine` names when one is given: a stored
// machine's whole identifier, or the start of just one ("577bd190"). A
// start that several machines' identifiers share is refused with
// kStatusAmbiguous and a line that lists them:
//   "--machine: 5 is ambiguous: the start of 577bd190..., 5f0c2a..."
// A missing database has no runs and is not created.
int RunHistoryCommand(const std::string& database,
                      int64_t count,
                      std::ostream& out,
                      std::ostream& err,
                      ListingFormat format = ListingFormat::kText,
                      const std::optional<std::string>& machine = std::nullopt);

// --compare A B...: at least two runs, as the options ensure.
int RunCompareCommand(const std::string& database,
                      const std::vector<std::string>& runs,
                      std::ostream& out,
                      std::ostream& err,
                      ListingFormat format = ListingFormat::kText);

// --forget RUN...: deletes the runs with these ids (as the options ensure)
// from the database, all of them or, when one is not there, none:
//   "forgot run 3\n" a run on `out`;
//   "cannot forget run 99: there is no run 99 in /x/results.db" on `err`.
int RunForgetCommand(const std::string& database,
                     const std::vector<std::string>& runs,
                     std::ostream& out,
                     std::ostream& err);

// --html FILE [RUN...]: one HTML page of the runs named, or without any, of
// the latest run of the machine `this_machine` identifies and the one
// before it; written to FILE atomically.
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

// Why a file named for output (--output, --html) must not be written,
// because writing it would destroy the results database at `database`: it
// is the database or one of the two files SQLite keeps beside it (-wal,
// -shm), or would become one; "" otherwise.
//   ("r.db", "r.db")  -> "cannot write \"r.db\": that is the results database r.db"
[[nodiscard]] std::string WhyOutputWouldReplaceDatabase(const std::string& output,
                                                        const std::string& database);

// Saves a finished run: true when it is stored, false after writing the one
// line that says why not to `err`.
bool SaveRun(const std::string& database, const JsonObject& document, std::ostream& err);

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_PROGRAM_COMMANDS_H_
