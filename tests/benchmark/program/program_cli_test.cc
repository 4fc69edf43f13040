// The built program's command-line conventions, end to end: command lines
// against their status, standard output and standard error; --output
// checked before the run; every --json and --csv output read back by a JSON
// and a CSV reader; --forget and --machine over a sandboxed database; colour
// and the progress line on a pseudo-terminal.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/string_util.h"
#include "tests/support/launcher_sandbox.h"
#include "tests/support/program_sandbox.h"
#include "tests/support/result_fixture.h"
#include "tests/support/test_util.h"

namespace pacemeter {
namespace {

namespace fs = std::filesystem;
using test::RunResult;
using testing::HasSubstr;
using testing::StartsWith;

using CsvRecords = std::vector<std::vector<std::string>>;

// RFC 4180 as the program writes it: every record ends in CRLF; a quoted
// field may hold commas, CR, LF and doubled quotes. Nothing when the text
// breaks a rule or the records differ in their number of fields.
std::optional<CsvRecords> ParseCsv(const std::string& text) {
  CsvRecords records;
  std::vector<std::string> record;
  std::string field;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '"') {
      for (++i;; ++i) {
        if (i >= text.size())
          return std::nullopt;  // an unclosed quote
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            ++i;
            continue;
          }
          ++i;
          break;
        }
        field += text[i];
      }
    } else {
      while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
        if (text[i] == '"')
          return std::nullopt;  // a quote inside an unquoted field
        field += text[i++];
      }
    }
    record.push_back(std::move(field));
    field.clear();
    if (i < text.size() && text[i] == ',') {
      ++i;
    } else if (text.compare(i, 2, "\r\n") == 0) {
      i += 2;
      records.push_back(std::move(record));
      record.clear();
    } else {
      return std::nullopt;  // a bare LF or CR, or text after a closing quote
    }
  }
  if (!record.empty() || records.empty())
    return std::nullopt;  // the last record did not end in CRLF
  for (const auto& each : records) {
    if (each.size() != records.front().size())
      return std::nullopt;
  }
  return records;
}

TEST(CsvReaderTest, ReadsWhatTheRfcAllowsAndNothingElse) {
  EXPECT_EQ(ParseCsv("a,b\r\n\"x,\"\"y\"\"\r\nz\",\r\n"),
            (CsvRecords{{"a", "b"}, {"x,\"y\"\r\nz", ""}}));
  for (const char* bad : {"a,b\n", "a,b", "\"a,b\r\n", "a\"b\r\n", "a,b\r\nc\r\n"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(ParseCsv(bad), std::nullopt);
  }
}

// The pipe tables of a Markdown text (GitHub's): each table's rows, the
// header first and the rule left out, its cells trimmed and "\\|" read back
// as "|"; std::nullopt for a table whose rows differ in cell count, whose
// second line is not a rule of "---" or "---:", or that has no blank line
// before it (it would join the paragraph above).
using MarkdownTable = std::vector<std::vector<std::string>>;

std::optional<std::vector<MarkdownTable>> ParseMarkdownTables(const std::string& text) {
  std::vector<MarkdownTable> tables;
  std::istringstream lines(text);
  std::string previous = "", line;
  bool in_table = false;
  size_t row_in_table = 0;
  while (std::getline(lines, line)) {
    if (!line.starts_with("|")) {
      in_table = false;
      previous = line;
      continue;
    }
    if (!in_table) {
      if (!previous.empty())
        return std::nullopt;
      tables.emplace_back();
      in_table = true;
      row_in_table = 0;
    }
    if (!line.ends_with(" |"))
      return std::nullopt;
    std::vector<std::string> cells;
    std::string cell;
    for (size_t i = 1; i < line.size(); ++i) {
      if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|') {
        cell += '|';
        ++i;
      } else if (line[i] == '|') {
        const size_t first = cell.find_first_not_of(' ');
        cells.push_back(first == std::string::npos
                            ? ""
                            : cell.substr(first, cell.find_last_not_of(' ') - first + 1));
        cell.clear();
      } else {
        cell += line[i];
      }
    }
    if (!tables.back().empty() && cells.size() != tables.back().front().size())
      return std::nullopt;
    if (row_in_table++ == 1) {
      for (const std::string& rule : cells) {
        if (rule != "---" && rule != "---:")
          return std::nullopt;
      }
      continue;
    }
    tables.back().push_back(std::move(cells));
  }
  return tables;
}

TEST(MarkdownReaderTest, ReadsPipeTablesAndNothingElse) {
  EXPECT_EQ(ParseMarkdownTables("a\n\n| x | y |\n| --- | ---: |\n| 1 \\| 2 |  |\n\nb\n"),
            (std::vector<MarkdownTable>{{{"x", "y"}, {"1 | 2", ""}}}));
  for (const char* bad :
       {"a\n| x |\n| --- |\n", "\n| x |\n| - |\n", "\n| x |\n| --- |\n| 1 | 2 |\n"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(ParseMarkdownTables(bad), std::nullopt);
  }
}

class ProgramCliTest : public test::ProgramSandboxTest {
 protected:
  std::string Name() const { return kProgramName; }
  std::string TryLine() const { return "Try '" + Name() + " --help'.\n"; }
};

// The conventions, one command line each: status, standard output (exactly,
// or how it begins) and standard error (exactly).
TEST_F(ProgramCliTest, ConventionsOfTheCommandLine) {
  const std::string name = Name();
  const struct Case {
    std::vector<std::string> args;
    int status;
    std::string out_starts;  // standard output begins so ("" : is empty)
    std::string err;
  } kCases[] = {
      {{"-h"}, 0, "usage: " + name + " [--arch 64|32] [--sysinfo]", ""},
      {{"--help"}, 0, "usage: " + name + " [--arch 64|32] [--sysinfo]", ""},
      {{"-V"},
       0,
       std::string("pacemeter ") + PACEMETER_VERSION + " " + PROGRAM_ARCHITECTURE + "\nCommit: ",
       ""},
      // A usage error: the problem, then where to look; nothing more.
      {{"--bogus"}, 2, "", name + ": unknown option \"--bogus\"\n" + TryLine()},
      {{"-x"}, 2, "", name + ": unknown option \"-x\"\n" + TryLine()},
      {{"--threads", "0"},
       2,
       "",
       name + ": --threads: \"0\" is not a whole number from 1 to 1024\n" + TryLine()},
      {{"--json", "--csv"}, 2, "", name + ": --json and --csv exclude each other\n" + TryLine()},
      {{"--machine", "this"}, 2, "", name + ": --machine goes with --history\n" + TryLine()},
      // "--" ends the options; what follows is no option.
      {{"--list-workloads", "--", "--json"},
       2,
       "",
       name + ": unexpected argument \"--json\"\n" + TryLine()},
      {{"--list-workloads", "--"}, 0, "sha1     ", ""},
      // Forgetting in an empty database: an error, and no database made.
      {{"--forget", "4"},
       1,
       "",
       name + ": cannot forget run 4: there is no run 4 in " +
           (sandbox_.dir() / "none.db").string() + "\n" + name + ": nothing was forgotten\n"},
  };
  for (const Case& c : kCases) {
    std::vector<std::string> args = {"--results-db", (sandbox_.dir() / "none.db").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(testing::PrintToString(args));
    const RunResult run = RunProgram(args);
    EXPECT_EQ(run.status, c.status);
    if (c.out_starts.empty())
      EXPECT_EQ(run.out, "");
    else
      EXPECT_THAT(run.out, StartsWith(c.out_starts));
    EXPECT_EQ(run.err, c.err);
  }
  EXPECT_FALSE(fs::exists(sandbox_.dir() / "none.db"));

  // Through the launcher, the name the user typed, and --arch for it.
  const RunResult bogus = sandbox_.RunLauncher({"--arch", "64", "--bogus"});
  EXPECT_EQ(bogus.status, 2);
  EXPECT_EQ(bogus.err, "pacemeter: unknown option \"--bogus\"\nTry 'pacemeter --help'.\n");
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);)
    lines.push_back(line);
  return lines;
}

// --version names the build, one line each: the version, the commit, the
// compiler with the build type's flags, the date of the reference figures;
// the same through the launcher, which passes -V and --version on. No path
// of the build machine is in it.
TEST_F(ProgramCliTest, VersionNamesTheBuild) {
  const RunResult version = RunProgram({"--version"});
  ASSERT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(version.err, "");
  const std::vector<std::string> lines = Lines(version.out);
  ASSERT_EQ(lines.size(), 4u) << version.out;
  EXPECT_EQ(lines[0], std::string("pacemeter ") + PACEMETER_VERSION + " " + PROGRAM_ARCHITECTURE);
  EXPECT_THAT(lines[1], testing::MatchesRegex("Commit: [0-9A-Za-z._+/-]+"));
  // Built from a git checkout (this one's .git is a folder, or a file in a
  // worktree): the commit is known, its name ending in 12 hex digits.
  if (fs::exists(fs::path(PACEMETER_SOURCE_DIR) / ".git") && std::string(GIT_PATH) != "" &&
      !std::string(GIT_PATH).ends_with("-NOTFOUND")) {
    EXPECT_THAT(lines[1], testing::ContainsRegex("[0-9a-f]{12}(-dirty)?$"));
  }
  EXPECT_THAT(lines[2], StartsWith(std::string("Compiler: ") + BUILD_COMPILER + ", flags "));
  EXPECT_THAT(lines[2], HasSubstr(BUILD_TYPE_FLAGS));
  EXPECT_EQ(lines[3], "Reference figures: 2026-12-14");
  EXPECT_THAT(version.out, testing::Not(HasSubstr(PACEMETER_BINARY_DIR)));
  EXPECT_THAT(version.out, testing::Not(HasSubstr(PACEMETER_SOURCE_DIR)));

  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-V"}, {"--version"}, {"--arch", "64", "-V"}}) {
    SCOPED_TRACE(testing::PrintToString(args));
    const RunResult via = sandbox_.RunLauncher(args);
    EXPECT_EQ(via.status, 0) << via.err;
    EXPECT_EQ(via.out, version.out);
  }
}

// The commit comes from cmake/build_commit.cmake at every build: "unknown"
// outside a git checkout of the tree itself or without git, never a failed
// build; in a checkout, git's name for the commit, "-dirty" after an edit.
TEST_F(ProgramCliTest, BuildCommitScript) {
  const std::string script = std::string(PACEMETER_SOURCE_DIR) + "/cmake/build_commit.cmake";
  const fs::path header = sandbox_.dir() / "build_commit.h";
  const auto commit_of = [&](const fs::path& tree, const std::string& git) {
    const RunResult run =
        sandbox_.Run(CMAKE_PATH, {CMAKE_PATH, "-DSOURCE_DIR=" + tree.string(),
                                  "-DOUTPUT=" + header.string(), "-DGIT=" + git, "-P", script});
    EXPECT_EQ(run.status, 0) << run.err;
    std::smatch match;
    const std::string text = test::ReadFile(header);
    static const std::regex define("#define PACEMETER_BUILD_COMMIT \"([^\"]*)\"\n");
    return std::regex_search(text, match, define) ? match[1].str() : "(no definition)";
  };
  const fs::path plain = sandbox_.dir() / "plain";
  fs::create_directories(plain);
  const std::string git = GIT_PATH;
  EXPECT_EQ(commit_of(plain, ""), "unknown");
  if (git.empty() || git.ends_with("-NOTFOUND"))
    GTEST_SKIP() << "git is not installed: the checkout cases need it";
  EXPECT_EQ(commit_of(plain, git), "unknown");

  const fs::path checkout = sandbox_.dir() / "checkout";
  fs::create_directories(checkout);
  test::WriteFile(checkout / "file", "one\n");
  const std::vector<std::string> env = {"GIT_AUTHOR_NAME=t", "GIT_AUTHOR_EMAIL=t@example.org",
                                        "GIT_COMMITTER_NAME=t", "GIT_COMMITTER_EMAIL=t@example.org",
                                        "HOME=" + sandbox_.dir().string()};
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"init", "-q"}, {"add", "file"}, {"commit", "-q", "-m", "one"}}) {
    std::vector<std::string> argv = {git, "-C", checkout.string()};
    argv.insert(argv.end(), command.begin(), command.end());
    ASSERT_EQ(sandbox_.Run(git, argv, env).status, 0) << testing::PrintToString(argv);
  }
  const std::string clean = commit_of(checkout, git);
  EXPECT_THAT(clean, testing::MatchesRegex("[0-9a-f]{12}"));
  test::WriteFile(checkout / "file", "two\n");
  EXPECT_EQ(commit_of(checkout, git), clean + "-dirty");
  // A folder inside the checkout is not the checkout the program is built
  // from.
  fs::create_directories(checkout / "sub");
  EXPECT_EQ(commit_of(checkout / "sub", git), "unknown");
}

// The help fits 78 columns, every line of it; the usage names the
// launcher's --arch.
TEST_F(ProgramCliTest, HelpFitsTheTerminal) {
  const RunResult help = sandbox_.RunLauncher({"-h"});
  ASSERT_EQ(help.status, 0);
  std::istringstream lines(help.out);
  for (std::string line; std::getline(lines, line);)
    EXPECT_LE(line.size(), 78u) << line;
  EXPECT_THAT(help.out, StartsWith("usage: pacemeter [--arch 64|32] [--sysinfo] "));
  EXPECT_THAT(help.out, HasSubstr("\n  --forget RUN...  "));
}

// --sysinfo runs no workload: the options that shape a run are said to do
// nothing there, each on its own line, and the report still comes.
TEST_F(ProgramCliTest, SysinfoSaysWhichOptionsHaveNoEffect) {
  const RunResult run = RunProgram(
      {"--sysinfo", "--samples", "4", "--threads", "2", "--workload", "sha1", "--time", "9"});
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* option : {"--samples", "--threads", "--workload", "--time"}) {
    EXPECT_THAT(run.err, HasSubstr(std::string("warning: ") + option +
                                   " has no effect with --sysinfo, which runs no workload\n"));
  }
  EXPECT_THAT(run.out, HasSubstr("\nThreads:"));
  EXPECT_EQ(RunProgram({"--sysinfo"}).err, "");
}

// --all shows every system entry, the empty ones too: more lines, and
// every line of the informative report among them.
TEST_F(ProgramCliTest, AllShowsEverySystemEntry) {
  const RunResult some = RunProgram({"--sysinfo"});
  const RunResult all = RunProgram({"--sysinfo", "--all"});
  ASSERT_EQ(some.status, 0) << some.err;
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_GT(std::count(all.out.begin(), all.out.end(), '\n'),
            std::count(some.out.begin(), some.out.end(), '\n'));
  EXPECT_THAT(all.out, HasSubstr("\nL4 Caches:"));
}

// --output - is standard output: the document alone, which parses.
TEST_F(ProgramCliTest, OutputDashIsStandardOutput) {
  const RunResult run = RunProgram({"--sysinfo", "--output", "-"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(JsonObject::Parse(run.out).Get("threads").AsInt64(), 0);
  EXPECT_FALSE(fs::exists(sandbox_.dir() / "-"));
}

// A file that cannot be written is said before any workload runs (nothing
// on standard output, status 1), and the check leaves nothing behind.
TEST_F(ProgramCliTest, OutputIsCheckedBeforeTheRun) {
  const fs::path folder = sandbox_.dir() / "out";
  fs::create_directory(folder);
  const struct {
    std::string path;
    std::string reason;
  } kCases[] = {
      {"/proc/x.json", ""},  // the kernel's reason, whatever this kernel says
      {(folder / "missing" / "x.json").string(), "No such file or directory"},
      {folder.string(), "Is a directory"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    const RunResult run = RunProgram({"--quick", "--no-save", "--output", c.path});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, StartsWith(Name() + ": cannot write \"" + c.path + "\": " + c.reason));
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
  // A good place passes the check, which leaves no file there when the run
  // then stops (here at a thread count the machine refuses), and an
  // existing file is left as it was.
  const fs::path kept = folder / "kept.json";
  test::WriteFile(kept, "old");
  for (const fs::path& path : {folder / "new.json", kept}) {
    const RunResult run =
        RunProgram({"--quick", "--no-save", "--threads", "1024", "--output", path.string()});
    EXPECT_EQ(run.status, 2) << run.err;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  EXPECT_EQ(test::ReadFile(kept), "old");
}

// One more thread than logical processors: a one-line warning, and the run
// goes on.
TEST_F(ProgramCliTest, ThreadsAboveTheProcessorsWarn) {
  const long processors = sysconf(_SC_NPROCESSORS_ONLN);
  const std::string threads = std::to_string(processors + 1);
  const RunResult run =
      RunProgram({"--quick", "--no-save", "--workload", "sha1", "--threads", threads});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, Name() + ": warning: --threads " + threads + " is more than the " +
                         std::to_string(processors) + " logical processor" +
                         (processors == 1 ? "" : "s") + " here: threads will share them\n");
  EXPECT_THAT(run.out, HasSubstr("Throughput (" + threads + " threads)"));

  // One thread: one score column.
  const RunResult one =
      RunProgram({"--quick", "--no-save", "--workload", "sha1", "--threads", "1"});
  ASSERT_EQ(one.status, 0) << one.err;
  EXPECT_THAT(one.out,
              testing::ContainsRegex("\nWorkload +Score +Throughput \\(1 thread\\) +Result\n"));
  EXPECT_THAT(one.out, testing::Not(HasSubstr("Multi")));
}

// Every --json and --csv output reads back, with the figures in place.
TEST_F(ProgramCliTest, MachineReadableOutputOfEveryCommand) {
  const std::string db = database();
  const RunResult csv_run = RunProgram({"--quick", "--workload", "sha1", "--workload", "nbody",
                                        "--results-db", db, "--csv", "--label", "lab, \"3\""});
  ASSERT_EQ(csv_run.status, 0) << csv_run.err;
  const std::optional<CsvRecords> table = ParseCsv(csv_run.out);
  ASSERT_TRUE(table) << csv_run.out;
  // header, sha1, nbody, the summary and its integer and floating-point parts
  ASSERT_EQ(table->size(), 6u);
  EXPECT_EQ(table->at(0).at(0), "workload");
  EXPECT_EQ(table->at(1).at(0), "sha1");
  EXPECT_EQ(table->at(2).at(0), "nbody");
  EXPECT_EQ(table->at(3).at(0), "summary");
  EXPECT_EQ(table->at(4).at(0), "summary_integer");
  EXPECT_EQ(table->at(5).at(0), "summary_floating_point");
  EXPECT_GT(std::stod(table->at(1).at(2)), 0);  // sha1's single-threaded score
  // Each sub-score is the one workload of its category.
  EXPECT_NEAR(std::stod(table->at(4).at(2)), std::stod(table->at(1).at(2)), 0.01);
  EXPECT_NEAR(std::stod(table->at(5).at(7)), std::stod(table->at(2).at(7)), 0.01);

  ASSERT_EQ(RunProgram({"--quick", "--workload", "sha1", "--workload", "nbody", "--results-db", db,
                        "--json"})
                .status,
            0);

  // The JSON list names the workloads the text list does, in its order.
  const JsonObject listed = JsonObject::Parse(RunProgram({"--list-workloads", "--json"}).out);
  std::string names_in_text;
  std::istringstream text_list(RunProgram({"--list-workloads"}).out);
  for (std::string line; std::getline(text_list, line);)
    names_in_text += line.substr(0, line.find(' ')) + " ";
  std::string names_in_json;
  for (size_t i = 0; i < listed.Get("workloads").AsArray().size(); ++i)
    names_in_json +=
        listed.Get("workloads").AsArray().At(i).AsObject().Get("name").AsString() + " ";
  EXPECT_EQ(names_in_json, names_in_text);
  EXPECT_TRUE(names_in_json.starts_with("sha1 ")) << names_in_json;
  const JsonArray workloads = listed.Get("workloads").AsArray();
  EXPECT_EQ(workloads.At(0).AsObject().Get("category").AsString(), "integer");
  EXPECT_EQ(workloads.At(5).AsObject().Get("category").AsString(), "floating_point");

  const RunResult history_json = RunProgram({"--history", "--json", "--results-db", db});
  ASSERT_EQ(history_json.status, 0) << history_json.err;
  const JsonArray runs = JsonObject::Parse(history_json.out).Get("runs").AsArray();
  ASSERT_EQ(runs.size(), 2u);
  // Newest first (the later id within one second): run 1 is the second.
  const JsonObject first = runs.At(1).AsObject();
  EXPECT_EQ(runs.At(0).AsObject().Get("id").AsInt64(), 2);
  EXPECT_EQ(first.Get("label").AsString(), "lab, \"3\"");
  EXPECT_TRUE(first.Get("quick").AsBool());
  EXPECT_EQ(first.Get("workloads").AsArray().size(), 2u);

  const RunResult history_csv = RunProgram({"--history", "--csv", "--results-db", db});
  ASSERT_EQ(history_csv.status, 0) << history_csv.err;
  const std::optional<CsvRecords> history = ParseCsv(history_csv.out);
  ASSERT_TRUE(history) << history_csv.out;
  ASSERT_EQ(history->size(), 3u);
  EXPECT_EQ(history->at(0).at(6), "label");
  EXPECT_THAT((std::vector<std::string>{history->at(1).at(6), history->at(2).at(6)}),
              testing::Contains("lab, \"3\""));
  EXPECT_EQ(history->at(1).at(8), "sha1 nbody");

  const RunResult compare_json = RunProgram({"--compare", "1", "2", "--json", "--results-db", db});
  ASSERT_EQ(compare_json.status, 0) << compare_json.err;
  const JsonObject comparison = JsonObject::Parse(compare_json.out);
  EXPECT_EQ(comparison.Get("runs").AsArray().size(), 2u);
  // Two workloads, the summary and its integer and floating-point parts; two
  // phases, two runs.
  const JsonArray rows = comparison.Get("rows").AsArray();
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(rows.At(16).AsObject().Get("section").AsString(), "summary_floating_point");
  EXPECT_FALSE(comparison.Get("runs").AsArray().At(0).AsObject().Get("rescored").AsBool());

  const RunResult compare_csv = RunProgram({"--compare", "1", "2", "--csv", "--results-db", db});
  ASSERT_EQ(compare_csv.status, 0) << compare_csv.err;
  const std::optional<CsvRecords> compared = ParseCsv(compare_csv.out);
  ASSERT_TRUE(compared) << compare_csv.out;
  EXPECT_EQ(compared->size(), 21u);
  EXPECT_EQ(compared->at(0).at(7), "throughput");
  EXPECT_EQ(compared->at(2).at(1), "#2");
  EXPECT_GT(std::stod(compared->at(2).at(7)), 0);  // sha1's throughput
  EXPECT_EQ(compared->at(2).at(8), "MiB/s");
  EXPECT_FALSE(compared->at(2).at(9).empty());  // the ratio to run 1
}

// --markdown writes a run's table, --history and --compare as pipe tables
// that read back cell for cell; --quiet prints the scores and nothing of the
// machine or the schedule.
TEST_F(ProgramCliTest, MarkdownAndQuiet) {
  const std::string db = database();
  const RunResult run = RunProgram({"--quick", "--workload", "sha1", "--workload", "nbody",
                                    "--results-db", db, "--markdown", "--label", "a|b"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("```text\n")) << run.out;
  std::optional<std::vector<MarkdownTable>> tables = ParseMarkdownTables(run.out);
  ASSERT_TRUE(tables) << run.out;
  ASSERT_EQ(tables->size(), 1u) << run.out;
  ASSERT_EQ(tables->front().size(), 3u);  // the header, sha1, nbody
  EXPECT_EQ(tables->front()[0][0], "Workload");
  EXPECT_EQ(tables->front()[1][0], "sha1");
  EXPECT_EQ(tables->front()[2].back(), "passed");

  const RunResult quiet = RunProgram({"--quick", "--workload", "sha1", "-q", "--results-db", db});
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_TRUE(quiet.out.starts_with("Workload")) << quiet.out;
  EXPECT_THAT(quiet.out, testing::HasSubstr("Score (geometric mean)"));
  EXPECT_THAT(quiet.out, testing::Not(testing::HasSubstr("Processor")));
  EXPECT_THAT(quiet.out, testing::Not(testing::HasSubstr("Measured in")));
  EXPECT_EQ(quiet.err, "");

  const RunResult history = RunProgram({"--history", "--markdown", "--results-db", db});
  ASSERT_EQ(history.status, 0) << history.err;
  tables = ParseMarkdownTables(history.out);
  ASSERT_TRUE(tables) << history.out;
  ASSERT_EQ(tables->size(), 1u);
  ASSERT_EQ(tables->front().size(), 3u);  // the header and two runs
  EXPECT_EQ(tables->front()[0][0], "id");
  EXPECT_EQ(tables->front()[2][6], "a|b");  // the older run's label, its "|" escaped

  const RunResult compare = RunProgram({"--compare", "1", "2", "--markdown", "--results-db", db});
  ASSERT_EQ(compare.status, 0) << compare.err;
  tables = ParseMarkdownTables(compare.out);
  ASSERT_TRUE(tables) << compare.out;
  // The runs, then sha1's table: a row per run and phase under the header.
  ASSERT_GE(tables->size(), 2u);
  EXPECT_EQ(tables->at(0).size(), 3u);
  EXPECT_EQ(tables->at(1).size(), 5u);
  EXPECT_EQ(tables->at(1)[0][0], "run");
}

// --forget deletes exactly the runs named, all or none, and their ids are
// not given again; --history --machine lists one machine's runs, named by
// its identifier or the start of it.
TEST_F(ProgramCliTest, ForgetAndMachine) {
  const std::string db = database();
  for (int run = 0; run < 2; ++run)
    ASSERT_EQ(RunProgram({"--quick", "--workload", "sha1", "--results-db", db}).status, 0);
  const fs::path other = sandbox_.dir() / "other.json";
  test::WriteFile(other, test::ResultJson({.machine = "0ther-machine"}));
  ASSERT_EQ(RunProgram({"--import", other.string(), "--results-db", db}).status, 0);
  const fs::path alike = sandbox_.dir() / "alike.json";
  test::WriteFile(alike, test::ResultJson({.machine = "0ther-m%chine"}));

  const auto ids = [&](std::vector<std::string> args) {
    args.insert(args.end(), {"--history", "--json", "--results-db", db});
    const RunResult run = RunProgram(args);
    EXPECT_EQ(run.status, 0) << run.err;
    const JsonArray runs = JsonObject::Parse(run.out).Get("runs").AsArray();
    std::vector<int64_t> listed;
    for (size_t i = 0; i < runs.size(); ++i)
      listed.push_back(runs.At(i).AsObject().Get("id").AsInt64());
    std::sort(listed.begin(), listed.end());
    return listed;
  };
  EXPECT_EQ(ids({}), (std::vector<int64_t>{1, 2, 3}));
  EXPECT_EQ(ids({"--machine", "this"}), (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(ids({"--machine", "0ther-machine"}), (std::vector<int64_t>{3}));
  EXPECT_EQ(ids({"--machine", "unknown"}), (std::vector<int64_t>{}));
  EXPECT_EQ(ids({"--machine", "0ther"}), (std::vector<int64_t>{3}));
  EXPECT_EQ(ids({"--machine", "0ther-m_"}), (std::vector<int64_t>{}));

  // One unknown id: nothing is forgotten.
  const RunResult unknown = RunProgram({"--forget", "1", "99", "--results-db", db});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err, Name() + ": cannot forget run 99: there is no run 99 in " + db + "\n" +
                             Name() + ": nothing was forgotten\n");
  EXPECT_EQ(ids({}), (std::vector<int64_t>{1, 2, 3}));

  const RunResult forget = RunProgram({"--forget", "1", "3", "--results-db", db});
  ASSERT_EQ(forget.status, 0) << forget.err;
  EXPECT_EQ(forget.out, "forgot run 1\nforgot run 3\n");
  EXPECT_EQ(ids({}), (std::vector<int64_t>{2}));
  const RunResult gone = RunProgram({"--compare", "1", "2", "--results-db", db});
  EXPECT_EQ(gone.status, 1);
  EXPECT_THAT(gone.err, HasSubstr("there is no run 1 in"));

  // Run 3 was the newest: the next run is 4 all the same.
  const RunResult next = RunProgram({"--import", alike.string(), "--results-db", db});
  ASSERT_EQ(next.status, 0) << next.err;
  EXPECT_EQ(next.out, alike.string() + ": imported as run 4\n");
  EXPECT_EQ(ids({"--machine", "0ther"}), (std::vector<int64_t>{4}));

  // A start two machines share names neither: a usage error that lists them.
  test::WriteFile(other, test::ResultJson({.machine = "0ther-machine"}));
  ASSERT_EQ(RunProgram({"--import", other.string(), "--results-db", db}).status, 0);
  const RunResult ambiguous = RunProgram({"--history", "--machine", "0ther", "--results-db", db});
  EXPECT_EQ(ambiguous.status, 2);
  EXPECT_EQ(ambiguous.out, "");
  EXPECT_EQ(ambiguous.err, Name() +
                               ": --machine: 0ther is ambiguous: the start of 0ther-m%chine, "
                               "0ther-machine\n" +
                               TryLine());
  EXPECT_EQ(ids({"--machine", "0ther-m%"}), (std::vector<int64_t>{4}));
}

// What a program wrote to a pseudo-terminal (its standard output and
// error both), started in the sandbox with these environment variables
// instead of this process's TERM and NO_COLOR.
struct TerminalRun {
  int status = -1;
  std::string output;
};

TerminalRun RunOnTerminal(const std::vector<std::string>& argv,
                          const std::vector<std::string>& env) {
  TerminalRun result;
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
    return result;
  const std::string terminal = ptsname(master);
  std::vector<std::string> environment = env;
  for (char** e = environ; *e; ++e) {
    const std::string_view entry = *e;
    if (!entry.starts_with("TERM=") && !entry.starts_with("NO_COLOR="))
      environment.emplace_back(entry);
  }
  std::vector<char*> args, envp;
  for (const auto& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const auto& e : environment)
    envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int tty = setsid() < 0 ? -1 : open(terminal.c_str(), O_RDWR);
    if (tty < 0 || dup2(tty, STDOUT_FILENO) < 0 || dup2(tty, STDERR_FILENO) < 0)
      _exit(97);
    execve(args[0], args.data(), envp.data());
    _exit(99);
  }
  // Read until the terminal's last writer is gone (EIO).
  char buffer[4096];
  for (ssize_t n; (n = read(master, buffer, sizeof buffer)) != 0;) {
    if (n < 0) {
      if (errno == EINTR)
        continue;
      break;
    }
    result.output.append(buffer, static_cast<size_t>(n));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  close(master);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

// On a terminal: the warning in colour, the progress line with the time
// left; NO_COLOR takes the colour away, TERM=dumb every escape sequence.
TEST_F(ProgramCliTest, ColourAndProgressOnATerminal) {
  const std::string threads = std::to_string(sysconf(_SC_NPROCESSORS_ONLN) + 1);
  const std::vector<std::string> argv = {
      program().string(), "--quick", "--no-save", "--workload", "sha1", "--threads", threads};
  const TerminalRun colour = RunOnTerminal(argv, {"TERM=xterm"});
  ASSERT_EQ(colour.status, 0) << colour.output;
  EXPECT_THAT(colour.output, HasSubstr("\x1b[33mwarning: --threads"));
  EXPECT_THAT(colour.output,
              testing::ContainsRegex("\r\x1b\\[Ksha1, [a-z]+-threaded(, round [0-9]+)?: [0-9]+%, "
                                     "[0-9]+ s left"));

  const TerminalRun no_colour = RunOnTerminal(argv, {"TERM=xterm", "NO_COLOR=1"});
  ASSERT_EQ(no_colour.status, 0) << no_colour.output;
  EXPECT_THAT(no_colour.output, HasSubstr(": warning: --threads"));
  EXPECT_THAT(no_colour.output, testing::Not(HasSubstr("\x1b[3")));
  EXPECT_THAT(no_colour.output, HasSubstr("\x1b[K"));  // cursor control stays

  const TerminalRun dumb = RunOnTerminal(argv, {"TERM=dumb"});
  ASSERT_EQ(dumb.status, 0) << dumb.output;
  EXPECT_THAT(dumb.output, HasSubstr(": warning: --threads"));
  EXPECT_THAT(dumb.output,
              testing::ContainsRegex("\rsha1, [a-z]+-threaded(, round [0-9]+)?: [0-9]+%"));
  EXPECT_EQ(dumb.output.find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace pacemeter
