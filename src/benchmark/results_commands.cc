/*
 * Carries out the results-store commands. Each command turns its arguments into run documents,
 * checks them, then writes a report to `out` or one-line reasons to `err`. It returns 0 on
 * success, 1 when a file, document or database fails, and 2 for too few arguments. Run ids and
 * JSON file names are resolved by ReadNamedRuns, which opens the store lazily; the texts are then
 * parsed with ParseResultJson and checked with ReadResultDocument before anything is shown or
 * stored. FormatHistory and FormatComparison build their text through TextTable, and texts taken
 * from runs and files pass through TerminalText before they are printed.
 */
#include "benchmark/results_commands.h"

#include <errno.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "benchmark/html_report.h"
#include "benchmark/output_file.h"
#include "benchmark/terminal_text.h"

namespace pacemeter::benchmark {

namespace {

// Columns of text, each left- or right-aligned to its widest cell, two
// spaces apart and indented by two; trailing spaces are dropped.
class TextTable {
 public:
  // `right_aligned` is read per column index, so "rllrr" right-aligns columns 0, 3 and 4, and any
  // column past its end is left-aligned; `min_widths` gives floor widths that a wider cell may
  // exceed.
  explicit TextTable(std::string right_aligned, std::vector<size_t> min_widths = {})
      : right_aligned_(std::move(right_aligned)), min_widths_(std::move(min_widths)) {}

  void Add(std::vector<std::string> row) { rows_.push_back(std::move(row)); }

  std::string Render() const {
    // Widths start at the floors and grow to the widest cell, counted in display columns
    // (TextColumns) rather than bytes; rows may differ in length, so the vector grows to fit the
    // longest row.
    std::vector<size_t> widths = min_widths_;
    for (const auto& row : rows_) {
      widths.resize(std::max(widths.size(), row.size()));
      for (size_t i = 0; i < row.size(); ++i)
        widths[i] = std::max(widths[i], TextColumns(row[i]));
    }
    std::string text;
    for (const auto& row : rows_) {
      std::string line = "  ";
      for (size_t i = 0; i < row.size(); ++i) {
        // Never negative, because each width is at least the column count of every cell in that
        // column. Example: with width 6, the cell "12" gets four spaces before it when
        // right-aligned.
        std::string padding(widths[i] - TextColumns(row[i]), ' ');
        bool right = i < right_aligned_.size() && right_aligned_[i] == 'r';
        line += right ? padding + row[i] : row[i] + padding;
        if (i + 1 < row.size())
          line += "  ";
      }
      // Drops the padding left after a left-aligned last cell; a line of only spaces becomes
      // empty, because npos plus one wraps to zero.
      line.erase(line.find_last_not_of(' ') + 1);
      text += line + "\n";
    }
    return text;
  }

 private:
  std::string right_aligned_;  // 'r' at the index of each right-aligned column
  std::vector<size_t> min_widths_;
  std::vector<std::vector<std::string>> rows_;
};

std::string Score(const std::optional<double>& score) {
  // One decimal place; a missing score prints as "-".
  return score ? fmt::format("{:.1f}", *score) : "-";
}

// The ratio of a score to the first run's, when both are there.
std::string Ratio(const std::optional<double>& score, const std::optional<double>& first) {
  // A first score of zero or below gives "-" instead of a division by it. Example: 1503.4 over
  // 1002.3 gives "1.50x".
  if (!score || !first || *first <= 0)
    return "-";
  return fmt::format("{:.2f}x", *score / *first);
}

// Reads the whole file; the reason in `error` when it cannot.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
  // stat runs first, so a missing path reports errno's reason and a folder is refused with its own
  // message before any stream is opened.
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    error = strerror(errno);
    return false;
  }
  if (S_ISDIR(info.st_mode)) {
    error = "is a folder";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = strerror(errno);
    return false;
  }
  std::ostringstream content;
  // Copies the bytes as they are, since the stream was opened in binary mode.
  content << in.rdbuf();
  bytes = content.str();
  return true;
}

bool IsRunId(const std::string& argument) {
  // Digits only, at least one: "012" counts, while "+1" and "1a" do not. Whether the number fits
  // in an id is left to ParseRunCount.
  return !argument.empty() && std::all_of(argument.begin(), argument.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool DatabaseExists(const std::string& database) {
  struct stat info;
  // Any successful stat counts as present, whatever kind of entry is at the path.
  return stat(database.c_str(), &info) == 0;
}

// A workload's entry of one run, or nullptr when the run does not have it.
const ResultWorkload* FindWorkload(const ResultDocument& document, const std::string& name) {
  // Returns the first entry with that name, so when a name is duplicated within one document, only
  // its first entry is shown.
  for (const ResultWorkload& workload : document.workloads) {
    if (workload.name == name)
      return &workload;
  }
  return nullptr;
}

std::optional<double> PhaseScore(const ResultWorkload* workload, bool multi) {
  // A failed workload has no score even when a phase was measured, so it never feeds a ratio.
  if (workload == nullptr || workload->failure)
    return std::nullopt;
  const std::optional<ResultPhase>& phase = multi ? workload->multi : workload->single;
  return phase ? std::optional<double>(phase->score) : std::nullopt;
}

std::string PhaseCell(const ResultWorkload* workload, bool multi) {
  // Failure is checked before the phase, so a failed workload reads "failed" rather than its
  // score; an absent workload (nullptr) falls through to "-".
  if (workload != nullptr && workload->failure)
    return "failed";
  return Score(PhaseScore(workload, multi));
}

}  // namespace

std::optional<int64_t> ParseRunCount(std::string_view text) {
  int64_t count = 0;
  // from_chars reads base-ten digits with an optional leading minus. Overflow sets
  // errc::result_out_of_range, and stopping early, as in "2x", leaves `end` short of the text's
  // end.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  // The empty check comes first, so text[0] is never read on empty input; zero and negative counts
  // are refused by count <= 0.
  if (text.empty() || text[0] == '+' || error != std::errc() || end != text.data() + text.size() || count <= 0)
    return std::nullopt;
  return count;
}

std::string FormatHistory(const std::vector<StoredRun>& runs) {
  if (runs.empty())
    return "No runs saved yet.\n";
  // Right-aligns id, single and multi; date, arch and processor are left-aligned, the processor
  // because it lies past the string's end.
  TextTable table("rllrr");
  table.Add({"id", "date (UTC)", "arch", "single", "multi", "processor"});
  for (const StoredRun& run : runs) {
    std::string processor = TerminalText(run.processor);
    if (!run.complete)
      processor += " (incomplete)";
    table.Add({std::to_string(run.id), internal::ShortTime(run.time), TerminalText(run.architecture),
               Score(run.single_score), Score(run.multi_score), processor});
  }
  return table.Render();
}

std::string FormatComparison(const std::vector<ComparedRun>& runs) {
  std::string text = "Runs\n";
  // Only the label column is named; the other three columns fall past the string and are
  // left-aligned.
  TextTable overview("l");
  for (const ComparedRun& run : runs) {
    const ResultDocument& document = run.document;
    overview.Add({TerminalText(run.label), internal::ShortTime(document.time),
                  TerminalText(document.architecture),
                  TerminalText(document.ProcessorName()) + (document.complete ? "" : " (incomplete)")});
  }
  text += overview.Render();

  // Every workload any run has, in the order they first appear.
  std::vector<std::pair<std::string, std::string>> workloads;  // name, unit
  // A linear search keeps the order of first appearance; a name already seen keeps the unit of the
  // run that named it first.
  for (const ComparedRun& run : runs) {
    for (const ResultWorkload& workload : run.document.workloads) {
      auto same = [&](const auto& known) { return known.first == workload.name; };
      if (std::none_of(workloads.begin(), workloads.end(), same))
        workloads.emplace_back(workload.name, workload.unit);
    }
  }

  // One table: the label, then score and ratio of each phase.
  auto render = [&](auto&& scores) {
    // Fixed widths keep the columns of every workload's table in line.
    TextTable table("lrrrr", {0, 7, 6, 7, 6});
    table.Add({"run", "single", "", "multi", ""});
    // The first run is the baseline: its scores are kept for the ratios of every later row, and
    // its own ratio cells stay empty.
    std::optional<double> first_single, first_multi;
    for (size_t i = 0; i < runs.size(); ++i) {
      // `scores` returns the shown cell and the numeric score of each phase separately, so a
      // failed workload shows "failed" while its score stays empty and no ratio is drawn from it.
      auto [single_cell, single, multi_cell, multi] = scores(runs[i].document);
      if (i == 0) {
        first_single = single;
        first_multi = multi;
      }
      table.Add({TerminalText(runs[i].label), single_cell, i == 0 ? "" : Ratio(single, first_single),
                 multi_cell, i == 0 ? "" : Ratio(multi, first_multi)});
    }
    return table.Render();
  };

  for (const auto& [workload_name, unit] : workloads) {
    // A named copy: lambdas may not capture a structured binding before C++20
    // compilers caught up (clang 14).
    const std::string& name = workload_name;
    text += fmt::format("\n{} (score; throughput in {})\n", TerminalText(name),
                        TerminalText(unit));
    // A run without this workload gets a null entry, which shows "-" and no ratio.
    text += render([&](const ResultDocument& document) {
      const ResultWorkload* workload = FindWorkload(document, name);
      return std::tuple(PhaseCell(workload, false), PhaseScore(workload, false), PhaseCell(workload, true),
                        PhaseScore(workload, true));
    });
    // Failure reasons follow the table, one line per failed run, so the table's cells stay short.
    for (const ComparedRun& run : runs) {
      const ResultWorkload* workload = FindWorkload(run.document, name);
      if (workload != nullptr && workload->failure) {
        text += fmt::format("  {} failed: {}\n", TerminalText(run.label),
                            TerminalText(*workload->failure));
      }
    }
  }

  text += "\nsummary (geometric mean of the scores)\n";
  // The summary uses each document's stored geometric means, with the same baseline and fixed
  // widths as the workload tables.
  text += render([](const ResultDocument& document) {
    return std::tuple(Score(document.single_score), document.single_score, Score(document.multi_score),
                      document.multi_score);
  });
  return text;
}

int RunHistoryCommand(const std::string& database, int64_t count, std::ostream& out, std::ostream& err) {
  // Looking is no reason to create a database.
  if (!DatabaseExists(database)) {
    // Prints the empty-history message and returns 0, as an empty store would.
    out << FormatHistory({});
    return 0;
  }
  try {
    // Opening and reading can both throw ResultsStoreError; either one becomes a single line on
    // `err` and status 1.
    ResultsStore store(database);
    out << FormatHistory(store.History(count));
  } catch (const ResultsStoreError& error) {
    err << error.what() << "\n";
    return 1;
  }
  return 0;
}

namespace {

// A run named on the command line: a run id of the database (digits only) or
// a JSON file written by --output.
struct NamedRun {
  std::string label;  // "#12", or the file name as given
  std::string text;   // the run's JSON document
};

// Reads each named run; false after writing why one cannot be read, with
// `verb` ("compare") in the line.
bool ReadNamedRuns(const std::string& database,
                   const std::vector<std::string>& runs,
                   std::string_view verb,
                   std::vector<NamedRun>& named,
                   std::ostream& err) {
  // Opened at most once, on the first run id, and only when the database file exists; a command
  // naming only files never opens the store.
  std::optional<ResultsStore> store;
  for (const std::string& run : runs) {
    // The label starts as the argument as given; for a run id it is replaced by "#" and the
    // digits.
    NamedRun& entry = named.emplace_back(NamedRun{run, ""});
    try {
      if (IsRunId(run)) {
        entry.label = "#" + run;
        // Digits that ParseRunCount refuses, such as "0" or a number too large, leave `id` empty
        // and are reported like an unknown run.
        std::optional<int64_t> id = ParseRunCount(run);
        if (!store && DatabaseExists(database))
          store.emplace(database);
        // A missing database, an unusable id or an id the store lacks all end in the same "there
        // is no run" message.
        std::optional<std::string> stored = id && store ? store->Document(*id) : std::nullopt;
        if (!stored) {
          err << fmt::format("cannot {} run {}: there is no run {} in {}\n", verb, run, run, database);
          return false;
        }
        entry.text = std::move(*stored);
      } else if (std::string error; !ReadWholeFile(run, entry.text, error)) {
        err << fmt::format("cannot {} {}: {}\n", verb, TerminalText(run), error);
        return false;
      }
    } catch (const ResultsStoreError& error) {
      err << error.what() << "\n";
      return false;
    }
  }
  return true;
}

}  // namespace

int RunCompareCommand(const std::string& database,
                      const std::vector<std::string>& runs,
                      std::ostream& out,
                      std::ostream& err) {
  // Fewer than two runs is a usage error, status 2, kept apart from the 1 of a failed read.
  if (runs.size() < 2) {
    err << "--compare needs at least two runs (run ids or JSON files)\n";
    return 2;
  }
  std::vector<NamedRun> named;
  if (!ReadNamedRuns(database, runs, "compare", named, err))
    return 1;
  std::vector<ComparedRun> compared;
  for (const NamedRun& run : named) {
    try {
      // Each text is parsed and checked in argument order; the first invalid one stops the command
      // before anything is written to `out`.
      compared.push_back({run.label, ReadResultDocument(ParseResultJson(run.text))});
    } catch (const InvalidResultDocument& error) {
      err << fmt::format("cannot compare {}: {}\n", TerminalText(run.label), error.what());
      return 1;
    }
  }
  out << FormatComparison(compared);
  return 0;
}

int RunHtmlCommand(const std::string& database,
                   const std::string& file,
                   const std::vector<std::string>& runs,
                   const std::string& this_machine,
                   std::ostream& out,
                   std::ostream& err) {
  std::vector<NamedRun> named;
  if (runs.empty()) {
    // This machine's latest run and the one before, oldest first, so the
    // report reads as "before, after".
    if (!DatabaseExists(database)) {
      err << fmt::format("--html: no runs saved yet in {}; name runs or JSON files\n", database);
      return 1;
    }
    try {
      ResultsStore store(database);
      // At most two runs. A run whose document the store does not return is skipped, so the report
      // may hold only one.
      std::vector<StoredRun> latest = store.History(2, this_machine);
      for (auto run = latest.rbegin(); run != latest.rend(); ++run) {
        if (std::optional<std::string> text = store.Document(run->id))
          named.push_back({"#" + std::to_string(run->id), std::move(*text)});
      }
    } catch (const ResultsStoreError& error) {
      err << error.what() << "\n";
      return 1;
    }
    // Reached when this machine has no saved runs, or none whose document came back.
    if (named.empty()) {
      err << fmt::format("--html: no run of this machine is saved in {}; name runs or JSON files\n",
                         database);
      return 1;
    }
  } else if (!ReadNamedRuns(database, runs, "draw", named, err)) {
    return 1;
  }

  std::vector<ReportRun> report_runs;
  for (const NamedRun& run : named) {
    try {
      // The parsed JSON object is what goes into the report; ReadResultDocument only checks it and
      // supplies the time and architecture for the label, such as "#12 2026-12-13 04:12 (x86_64)".
      const JsonObject document = ParseResultJson(run.text);
      const ResultDocument checked = ReadResultDocument(document);
      report_runs.push_back({fmt::format("{} {} ({})", run.label, internal::ShortTime(checked.time),
                                         checked.architecture),
                             document});
    } catch (const InvalidResultDocument& error) {
      err << fmt::format("cannot draw {}: {}\n", TerminalText(run.label), error.what());
      return 1;
    }
  }
  // The page is rendered in full before anything is written; WriteFileAtomically reports why it
  // failed through `error`.
  if (std::string error; !WriteFileAtomically(file, RenderHtmlReport(report_runs), &error)) {
    err << error << "\n";
    return 1;
  }
  // Plural unless the count is one: "Report of 2 runs written to ...".
  out << fmt::format("Report of {} run{} written to {}\n", report_runs.size(),
                     report_runs.size() == 1 ? "" : "s", TerminalText(file));
  return 0;
}

int RunImportCommand(const std::string& database,
                     const std::vector<std::string>& files,
                     std::ostream& out,
                     std::ostream& err) {
  if (files.empty()) {
    err << "--import needs at least one JSON file\n";
    return 2;
  }
  // Every file is checked before the first is stored: all or nothing.
  std::vector<JsonObject> documents;
  for (const std::string& file : files) {
    std::string text, error;
    try {
      // A read failure is rethrown as InvalidResultDocument, so one handler reports read and check
      // failures alike.
      if (!ReadWholeFile(file, text, error))
        throw InvalidResultDocument(error);
      // Parsed and checked here; the result of the check is discarded, and only whether it throws
      // matters.
      JsonObject document = ParseResultJson(text);
      (void)ReadResultDocument(document);
      documents.push_back(document);
    } catch (const InvalidResultDocument& refusal) {
      err << fmt::format("cannot import {}: {}\n", TerminalText(file), refusal.what());
      err << "nothing was imported\n";
      return 1;
    }
  }
  std::vector<ImportedRun> stored;
  try {
    ResultsStore store(database);
    // All checked documents go to the store in a single call.
    stored = store.Import(documents);
  } catch (const ResultsStoreError& error) {
    err << error.what() << "\n" << "nothing was imported\n";
    return 1;
  }
  // Pairs stored[i] with files[i], so Import must return one entry per document, in the order
  // given.
  for (size_t i = 0; i < files.size(); ++i) {
    std::string file = TerminalText(files[i]);
    if (stored[i].already_stored)
      out << fmt::format("{}: already stored as run {}\n", file, stored[i].id);
    else
      out << fmt::format("{}: imported as run {}\n", file, stored[i].id);
  }
  return 0;
}

bool SaveRun(const std::string& database, const JsonObject& document, std::ostream& err) {
  try {
    // Construction and Save may each throw either error type; both lead to the same "not saved"
    // line and a return of false.
    ResultsStore store(database);
    (void)store.Save(document);
  } catch (const ResultsStoreError& error) {
    err << "the run was not saved: " << error.what() << "\n";
    return false;
  } catch (const InvalidResultDocument& error) {
    err << "the run was not saved: " << error.what() << "\n";
    return false;
  }
  return true;
}

namespace internal {

std::string ShortTime(const std::string& time) {
  // "2026-12-13T04:12:33Z": date, a space, hours and minutes.
  if (time.size() < 16 || time[10] != 'T')
    return time;
  // The size check of 16 guarantees that indices 11 to 15 exist; the 'T' at index 10 and the
  // seconds are dropped.
  return time.substr(0, 10) + " " + time.substr(11, 5);
}

}  // namespace internal

}  // namespace pacemeter::benchmark
