/*
 * Carries out the commands on the results database and on run documents: history, compare, forget,
 * import, the HTML report, and saving a finished run. Each command returns a process status (0
 * done, 1 failed, or kStatusAmbiguous for an unclear --machine), writes results to `out` and each
 * failure as one escaped line to `err`. Runs are named by a decimal run id, read from the
 * database, or by a file path, through ReadNamedRuns. Commands that only look check DatabaseExists
 * first and never create a database; store and document exceptions become error lines here.
 */
#include "benchmark/program/commands.h"

#include <errno.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include <fmt/format.h>

#include "base/file_util.h"
#include "benchmark/document/run_document.h"
#include "benchmark/document/terminal_text.h"
#include "benchmark/program/options.h"
#include "benchmark/report/html_report.h"
#include "benchmark/report/results_text.h"
#include "benchmark/report/run_comparison.h"
#include "benchmark/results/results_store.h"
#include "benchmark/workloads/scoring.h"

namespace pacemeter::benchmark {

namespace {

// One error line: outside text (file names, document texts, SQLite's
// words) escaped whole, line breaks included.
void Error(std::ostream& err, std::string_view message) {
  err << TerminalText(message) << '\n';
}

// Only ASCII digits count, so "12" and "007" are ids to look up while "#12", "-3" and "run.json"
// are read as file names.
bool IsRunId(const std::string& argument) {
  return !argument.empty() &&
         std::all_of(argument.begin(), argument.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether the database file is there. A database that cannot even be
// looked at (its folder is not ours to read) is no empty database:
// ResultsStoreError says so.
bool DatabaseExists(const std::string& database) {
  struct stat info;
  if (stat(database.c_str(), &info) == 0)
    return true;
  // Any other failure, such as a folder that may not be searched, throws instead of reading as
  // absent.
  if (errno == ENOENT)
    return false;
  throw ResultsStoreError(
      fmt::format("cannot use the results database {}: {}", database, strerror(errno)));
}

// A run named on the command line and its document, read.
struct NamedRun {
  std::string label;  // "#12", or the file name as given
  JsonObject json;
  RunDocument document;
};

// Reads and checks one run document's text; InvalidRunDocument when it is
// none.
void ReadDocument(const std::string& text, NamedRun& run) {
  // JSON parse, then the run-document read, then rescoring; when a step throws InvalidRunDocument,
  // `run` may be left partly filled.
  run.json = ParseRunJson(text);
  run.document = ReadRunDocument(run.json);
  RescoreRun(run.document);
}

// Reads each named run; false after writing why one cannot be read, with
// `verb` ("compare") in the line.
bool ReadNamedRuns(const std::string& database,
                   const std::vector<std::string>& runs,
                   std::string_view verb,
                   std::vector<NamedRun>& named,
                   std::ostream& err) {
  // Opened at most once, on the first run id whose database file exists, and shared by every later
  // id.
  std::optional<ResultsStore> store;
  for (const std::string& run : runs) {
    // The entry is added before reading so its label can name the run in the error lines below.
    NamedRun& entry = named.emplace_back();
    entry.label = run;
    try {
      std::string text;
      if (IsRunId(run)) {
        entry.label = "#" + run;
        const std::optional<int64_t> id = ParsePositiveCount(run);
        // While the database file is missing, `store` stays empty, so the id is reported as "no
        // run" in that database; the check is repeated for each id.
        if (!store && DatabaseExists(database))
          store.emplace(database, ResultsStore::Access::kRead);
        // An id ParsePositiveCount does not accept, or one the store has no document for, also
        // ends as "no run".
        std::optional<std::string> stored = id && store ? store->Document(*id) : std::nullopt;
        if (!stored) {
          Error(err, fmt::format("cannot {} run {}: there is no run {} in {}", verb, run, run,
                                 database));
          return false;
        }
        text = std::move(*stored);
      } else if (std::string error; !ReadFileToString(run, kMaxDocumentBytes, &text, &error)) {
        Error(err, fmt::format("cannot {} {}: {}", verb, run, error));
        return false;
      }
      ReadDocument(text, entry);
    } catch (const ResultsStoreError& error) {
      Error(err, error.what());
      return false;
    } catch (const InvalidRunDocument& error) {
      Error(err, fmt::format("cannot {} {}: {}", verb, entry.label, error.what()));
      return false;
    }
  }
  return true;
}

}  // namespace

int RunHistoryCommand(const std::string& database,
                      int64_t count,
                      std::ostream& out,
                      std::ostream& err,
                      ListingFormat format,
                      const std::optional<std::string>& machine) {
  const auto write = [&](const std::vector<StoredRun>& runs) {
    switch (format) {
      case ListingFormat::kJson:
        out << FormatHistoryJson(runs);
        return;
      case ListingFormat::kCsv:
        out << FormatHistoryCsv(runs);
        return;
      case ListingFormat::kMarkdown:
        out << FormatHistory(runs, TableLayout::kMarkdown);
        return;
      case ListingFormat::kText:
        break;
    }
    out << FormatHistory(runs);
  };
  try {
    // Looking is no reason to create a database.
    if (!DatabaseExists(database)) {
      write({});
      return 0;
    }
    ResultsStore store(database, ResultsStore::Access::kRead);
    std::optional<std::string> identifier;
    if (machine) {
      // A machine by its whole identifier, or by a start of one that no
      // other stored machine's identifier shares.
      const std::vector<std::string> candidates = store.Machines(*machine);
      if (std::find(candidates.begin(), candidates.end(), *machine) != candidates.end() ||
          candidates.empty()) {
        identifier = *machine;
      } else if (candidates.size() == 1) {
        identifier = candidates.front();
      } else {
        Error(err, fmt::format("--machine: {} is ambiguous: the start of {}", *machine,
                               fmt::join(candidates, ", ")));
        return kStatusAmbiguous;
      }
    }
    const std::vector<StoredRun> runs =
        identifier ? store.History(count, *identifier) : store.History(count);
    // Runs of other machines only: the listing says whose are missing.
    if (runs.empty() && machine &&
        (format == ListingFormat::kText || format == ListingFormat::kMarkdown) &&
        !store.History(1).empty()) {
      out << fmt::format("No runs of machine {} saved yet.\n", TerminalText(*machine));
      return 0;
    }
    write(runs);
  } catch (const ResultsStoreError& error) {
    Error(err, error.what());
    return 1;
  }
  return 0;
}

int RunCompareCommand(const std::string& database,
                      const std::vector<std::string>& runs,
                      std::ostream& out,
                      std::ostream& err,
                      ListingFormat format) {
  std::vector<NamedRun> named;
  // Any run that cannot be read stops the command with 1 before anything is written to `out`.
  if (!ReadNamedRuns(database, runs, "compare", named, err))
    return 1;
  std::vector<ComparedRun> compared;
  for (NamedRun& run : named)
    compared.push_back({std::move(run.label), std::move(run.document)});
  switch (format) {
    case ListingFormat::kJson:
      out << FormatComparisonJson(compared);
      break;
    case ListingFormat::kCsv:
      out << FormatComparisonCsv(compared);
      break;
    case ListingFormat::kText:
      out << FormatComparison(compared);
      break;
    case ListingFormat::kMarkdown:
      out << FormatComparison(compared, TableLayout::kMarkdown);
      break;
  }
  return 0;
}

int RunForgetCommand(const std::string& database,
                     const std::vector<std::string>& runs,
                     std::ostream& out,
                     std::ostream& err) {
  std::vector<int64_t> ids;
  // Every argument is checked as an id before the database is touched, so one bad id forgets
  // nothing.
  for (const std::string& run : runs) {
    const std::optional<int64_t> id = ParsePositiveCount(run);
    if (!id) {
      Error(err, fmt::format("cannot forget run {}: not a run id", run));
      return 1;
    }
    ids.push_back(*id);
  }
  try {
    // Nothing to forget is no reason to create a database.
    std::optional<int64_t> missing = ids.front();
    if (DatabaseExists(database)) {
      ResultsStore store(database);
      missing = store.Forget(ids);
    }
    // Forget gives back a run it did not find; the error names only that one run.
    if (missing) {
      Error(err, fmt::format("cannot forget run {}: there is no run {} in {}", *missing, *missing,
                             database));
      Error(err, "nothing was forgotten");
      return 1;
    }
  } catch (const ResultsStoreError& error) {
    Error(err, error.what());
    return 1;
  }
  // Confirmations are printed only after the whole forget succeeded, one line per id in the given
  // order.
  for (const int64_t id : ids)
    out << fmt::format("forgot run {}\n", id);
  return 0;
}

// The most saved runs of this machine a default report draws.
constexpr int64_t kHtmlHistoryRuns = 1000;

// Checks the database file and its SQLite "-wal" and "-shm" companions: output "results.db-wal"
// with database "results.db" gives a line ending "that is a file of the results database
// results.db".
std::string WhyOutputWouldReplaceDatabase(const std::string& output, const std::string& database) {
  for (const std::string_view companion : {"", "-wal", "-shm"}) {
    if (NamesSameFile(output, database + std::string(companion))) {
      return fmt::format("cannot write \"{}\": that is {}the results database {}", output,
                         companion.empty() ? "" : "a file of ", database);
    }
  }
  return "";
}

int RunHtmlCommand(const std::string& database,
                   const std::string& file,
                   const std::vector<std::string>& runs,
                   const std::string& this_machine,
                   std::ostream& out,
                   std::ostream& err) {
  // Checked before anything is read, so a report is never written over the database it draws from.
  if (const std::string problem = WhyOutputWouldReplaceDatabase(file, database); !problem.empty()) {
    Error(err, problem);
    return 1;
  }
  std::vector<NamedRun> named;
  ReportView view = ReportView::kAuto;
  if (runs.empty()) {
    // This machine's saved runs of the same kind as its latest, oldest
    // first: drawn over time when there are more than two, else the last
    // two side by side ("before, after"). A quick run is never drawn as
    // alike to a full one.
    std::string reading;
    try {
      if (!DatabaseExists(database)) {
        Error(err,
              fmt::format("--html: no runs saved yet in {}; name runs or JSON files", database));
        return 1;
      }
      ResultsStore store(database, ResultsStore::Access::kRead);
      for (const StoredRun& run : store.History(kHtmlHistoryRuns, this_machine)) {
        std::optional<std::string> text = store.Document(run.id);
        if (!text)
          continue;
        NamedRun entry;
        // `reading` is set before ReadDocument, so a refused document is named in the error below,
        // for example as "#12".
        entry.label = reading = "#" + std::to_string(run.id);
        ReadDocument(*text, entry);
        // Every run is compared with the first one kept, the one History gave first, so the set
        // stays alike to that run and not merely to its neighbours.
        if (named.empty() || ComparableRuns(named.front().document, entry.document))
          named.push_back(std::move(entry));
      }
    } catch (const ResultsStoreError& error) {
      Error(err, error.what());
      return 1;
    } catch (const InvalidRunDocument& error) {
      Error(err, fmt::format("cannot draw {}: {}", reading, error.what()));
      return 1;
    }
    if (named.empty()) {
      Error(err,
            fmt::format("--html: no run of this machine is saved in {}; name runs or JSON files",
                        database));
      return 1;
    }
    view = named.size() > 2 ? ReportView::kHistory : ReportView::kSideBySide;
    // Reversed after the view is chosen, so the runs reach the report in the opposite of History's
    // order.
    std::reverse(named.begin(), named.end());
  } else if (!ReadNamedRuns(database, runs, "draw", named, err)) {
    return 1;
  }

  std::vector<ReportRun> report_runs;
  for (NamedRun& run : named)
    report_runs.push_back({RunSource(run.label), std::move(run.document)});
  // Rendered in full in memory, then written atomically, so a failure leaves any old report file
  // as it was.
  if (std::string error; !WriteFileAtomically(file, RenderHtmlReport(report_runs, view), &error)) {
    Error(err, error);
    return 1;
  }
  out << fmt::format("Report of {} run{} written to {}\n", report_runs.size(),
                     report_runs.size() == 1 ? "" : "s", TerminalText(file));
  return 0;
}

int RunImportCommand(const std::string& database,
                     const std::vector<std::string>& files,
                     std::ostream& out,
                     std::ostream& err) {
  // Every file is checked before the first is stored: all or nothing.
  std::vector<JsonObject> documents;
  for (const std::string& file : files) {
    std::string text, error;
    try {
      if (!ReadFileToString(file, kMaxDocumentBytes, &text, &error))
        throw InvalidRunDocument(error);
      JsonObject document = ParseRunJson(text);
      (void)ReadRunDocument(document);
      documents.push_back(document);
    } catch (const InvalidRunDocument& refusal) {
      Error(err, fmt::format("cannot import {}: {}", file, refusal.what()));
      Error(err, "nothing was imported");
      return 1;
    }
  }
  std::vector<ImportedRun> stored;
  try {
    // Created only after every file passed, with default access; a store failure also prints the
    // "nothing was imported" line.
    ResultsStore store(database);
    stored = store.Import(documents);
  } catch (const ResultsStoreError& error) {
    Error(err, error.what());
    Error(err, "nothing was imported");
    return 1;
  }
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string file = TerminalText(files[i]);
    // stored[i] is matched to files[i] by position; a document already in the database is reported
    // with the id Import gives for it.
    if (stored[i].already_stored)
      out << fmt::format("{}: already stored as run {}\n", file, stored[i].id);
    else
      out << fmt::format("{}: imported as run {}\n", file, stored[i].id);
  }
  return 0;
}

// Save's result is dropped; both kinds of refusal become one line beginning "the run was not
// saved: " and a false result.
bool SaveRun(const std::string& database, const JsonObject& document, std::ostream& err) {
  try {
    ResultsStore store(database);
    (void)store.Save(document);
  } catch (const ResultsStoreError& error) {
    Error(err, std::string("the run was not saved: ") + error.what());
    return false;
  } catch (const InvalidRunDocument& error) {
    Error(err, std::string("the run was not saved: ") + error.what());
    return false;
  }
  return true;
}

}  // namespace pacemeter::benchmark
