// The results store through the built program: runs saved as they finish,
// --history, --compare and --import, a damaged database, several programs
// finishing at once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/json.h"
#include "tests/support/launcher_sandbox.h"
#include "tests/support/program_sandbox.h"
#include "tests/support/test_util.h"

namespace pacemeter {
namespace {

namespace fs = std::filesystem;
using test::LauncherSandbox;
using test::RunResult;
using testing::HasSubstr;
using testing::MatchesRegex;

class ProgramResultsTest : public test::ProgramSandboxTest {};

// "1234.5" for the document's summary score, as the history shows it.
std::string Shown(const JsonObject& document, const char* phase) {
  return fmt::format("{:.1f}", document.Get("scores").AsObject().Get(phase).AsDouble());
}

TEST_F(ProgramResultsTest, CompleteRunsAreSavedAndListed) {
  const fs::path output = sandbox_.dir() / "run.json";
  RunResult run = RunProgram(
      {"--quick", "--workload", "sha1", "--results-db", database(), "--output", output.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const JsonObject document = JsonObject::Parse(test::ReadFile(output));

  RunResult history = RunProgram({"--results-db", database(), "--history"});
  ASSERT_EQ(history.status, 0) << history.err;
  EXPECT_THAT(
      history.out,
      MatchesRegex("  id  date \\(UTC\\) +arch +machine +single +multi +label +kind +processor\n"
                   "   1  [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}  " +
                   std::string(PROGRAM_ARCHITECTURE) + "  " +
                   document.Get("machine_identifier").AsString().substr(0, 8) + " +" +
                   Shown(document, "single") + " ± [0-9.]+% +" + Shown(document, "multi") +
                   " ± [0-9.]+%  [^\n]*  quick, partial: sha1  [^\n]*\n"
                   // three rounds give no 95% interval, and a line says so
                   "± is a [0-9.]+% interval [^\n]*\n"));

  // The --output file of a saved run is that run.
  RunResult again = RunProgram({"--results-db", database(), "--import", output.string()});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, output.string() + ": already stored as run 1\n");

  // A second run, compared with the first and with the file.
  ASSERT_EQ(RunProgram({"--quick", "--workload=sha1", "--results-db=" + database()}).status, 0);
  RunResult compare =
      RunProgram({"--results-db", database(), "--compare", "1", "2", output.string()});
  ASSERT_EQ(compare.status, 0) << compare.err;
  EXPECT_THAT(compare.out, HasSubstr("\nsha1 (score; throughput in MiB/s)\n"));
  EXPECT_THAT(compare.out,
              testing::ContainsRegex("\n  #2 +single +[0-9.]+ ± [0-9.]+% +[0-9.]+ +[0-9.]+x +"
                                     "3\\+3 +too few samples to tell\n"));
  // The file is run 1: ratios of exactly one. It goes by its label, and
  // its throughput is the document's.
  const JsonObject multi =
      document.Get("workloads").AsArray().At(0).AsObject().Get("multi").AsObject();
  EXPECT_THAT(compare.out,
              testing::ContainsRegex("\n  " + document.Get("label").AsString() +
                                     " +multi +[0-9.]+ ± [0-9.]+% +" +
                                     fmt::format("{:.1f}", multi.Get("throughput").AsDouble()) +
                                     " +1.00x +3\\+3 +too few samples to tell\n"));
  EXPECT_THAT(compare.out, testing::Not(HasSubstr(sandbox_.dir().string())));
  EXPECT_THAT(compare.out, HasSubstr("\ntoo few samples to tell, with 3+3 rounds"));
}

// --html draws this machine's runs of its latest run's kind by default (over
// time when more than two, else side by side), and exactly the runs named
// otherwise, named by label and date, never by a file's path; a run it
// cannot read leaves no page behind.
TEST_F(ProgramResultsTest, HtmlReportOfSavedAndNamedRuns) {
  const std::string other_machine =
      std::string(PACEMETER_SOURCE_DIR) + "/tests/data/results/server.json";
  for (int run = 0; run < 3; ++run)
    ASSERT_EQ(RunProgram({"--quick", "--workload", "sha1", "--results-db", database()}).status, 0);
  ASSERT_EQ(RunProgram({"--results-db", database(), "--import", other_machine}).status, 0);

  const fs::path page = sandbox_.dir() / "report.html";
  RunResult html = RunProgram({"--results-db", database(), "--html", page.string()});
  ASSERT_EQ(html.status, 0) << html.err;
  EXPECT_EQ(html.out, "Report of 3 runs written to " + page.string() + "\n");
  std::string text = test::ReadFile(page);
  EXPECT_THAT(text, HasSubstr("data-view=\"history\""));
  for (const char* run : {"<td>#1</td>", "<td>#2</td>", "<td>#3</td>"})
    EXPECT_THAT(text, HasSubstr(run));
  EXPECT_THAT(text, testing::Not(HasSubstr("AMD EPYC 9R14")));  // the imported machine

  // A run of another kind is not drawn beside the quick sha1 runs.
  ASSERT_EQ(RunProgram({"--quick", "--workload", "json", "--results-db", database()}).status, 0);
  html = RunProgram({"--results-db", database(), "--html", page.string()});
  ASSERT_EQ(html.status, 0) << html.err;
  EXPECT_EQ(html.out, "Report of 1 run written to " + page.string() + "\n");
  text = test::ReadFile(page);
  EXPECT_THAT(text, HasSubstr("data-view=\"side-by-side\""));
  EXPECT_THAT(text, HasSubstr("<td>#5</td>"));
  EXPECT_THAT(text, testing::Not(HasSubstr("<td>#3</td>")));

  html = RunProgram({"--results-db", database(), "--html", page.string(), "1", other_machine});
  ASSERT_EQ(html.status, 0) << html.err;
  text = test::ReadFile(page);
  EXPECT_THAT(text, HasSubstr("<td>#1</td>"));
  EXPECT_THAT(text, HasSubstr("<td>server.json</td>"));
  EXPECT_THAT(text, testing::Not(HasSubstr("data/results")));
  EXPECT_THAT(text, HasSubstr("AMD EPYC 9R14"));

  const fs::path missing = sandbox_.dir() / "missing.html";
  html = RunProgram({"--results-db", database(), "--html", missing.string(), "1", "99"});
  EXPECT_EQ(html.status, 1);
  EXPECT_THAT(html.err, HasSubstr("there is no run 99"));
  EXPECT_FALSE(fs::exists(missing));
}

// An output file that is the results database, one of the files SQLite
// keeps beside it, or a link to it is refused before anything is written,
// by --html and by --output alike; the database still reads.
TEST_F(ProgramResultsTest, AnOutputNamingTheDatabaseIsRefused) {
  ASSERT_EQ(RunProgram({"--results-db", database(), "--import",
                        std::string(PACEMETER_SOURCE_DIR) + "/tests/data/results/server.json"})
                .status,
            0);
  const std::string link = (sandbox_.dir() / "link.db").string();
  fs::create_symlink(database(), link);
  const std::string before = test::ReadFile(database());
  const struct {
    std::vector<std::string> arguments;
    std::string output;
    const char* what;
  } cases[] = {
      {{"--html"}, database(), "the results database"},
      {{"--html"}, link, "the results database"},
      {{"--html"}, database() + "-wal", "a file of the results database"},
      {{"--sysinfo", "--output"}, database(), "the results database"},
      {{"--sysinfo", "--output"}, database() + "-shm", "a file of the results database"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.back() + " " + c.output);
    std::vector<std::string> arguments = {"--results-db", database()};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    arguments.push_back(c.output);
    const RunResult refused = RunProgram(arguments);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, fmt::format("pacemeter_x86_64: cannot write \"{}\": that is {} {}\n",
                                       c.output, c.what, database()));
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(test::ReadFile(database()), before);
  }
  EXPECT_FALSE(fs::exists(database() + "-shm"));
  const RunResult history = RunProgram({"--results-db", database(), "--history"});
  EXPECT_EQ(history.status, 0) << history.err;
  EXPECT_THAT(history.out, HasSubstr("AMD EPYC 9R14"));
}

// The reading commands need no write access: run as a user who may read
// the database but write neither it nor its folder, they list, compare and
// draw, and the folder is left as it was.
TEST_F(ProgramResultsTest, ReadingCommandsNeedNoWriteAccess) {
  const fs::path folder = sandbox_.dir() / "shared";
  fs::create_directory(folder);
  const std::string db = (folder / "results.db").string();
  const std::string data = std::string(PACEMETER_SOURCE_DIR) + "/tests/data/results/";
  ASSERT_EQ(
      RunProgram({"--results-db", db, "--import", data + "laptop-1.json", data + "laptop-2.json"})
          .status,
      0);
  const fs::path out = sandbox_.dir() / "out";
  fs::create_directory(out);
  fs::permissions(out, fs::perms::all);
  // Everyone may enter the sandbox and read the database; no one but root
  // may write there.
  for (const fs::path& path : {sandbox_.dir(), folder})
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(db, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                          fs::perms::others_read);
  const std::string before = test::ReadFile(db);
  const auto as_nobody = [&](const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {"setpriv",
                                     "--reuid=65534",
                                     "--regid=65534",
                                     "--clear-groups",
                                     program().string(),
                                     "--results-db",
                                     db};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return sandbox_.Run("/usr/bin/setpriv", argv);
  };
  const std::string page = (out / "report.html").string();
  const struct {
    std::vector<std::string> arguments;
    const char* shown;
  } cases[] = {
      {{"--history"}, "  id  date (UTC)"},
      {{"--history", "--csv"}, "id,time,"},
      {{"--compare", "1", "2"}, "single"},
      {{"--html", page, "1", "2"}, "Report of 2 runs written to"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const RunResult read = as_nobody(c.arguments);
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.err, "");
    EXPECT_THAT(read.out, HasSubstr(c.shown));
  }
  EXPECT_TRUE(fs::exists(page));
  EXPECT_EQ(test::ReadFile(db), before);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"results.db"});
  // Saving still needs to write, and says why it cannot.
  const RunResult forget = as_nobody({"--forget", "1"});
  EXPECT_EQ(forget.status, 1);
  EXPECT_THAT(forget.err, HasSubstr("is not writable"));
}

TEST_F(ProgramResultsTest, WhatIsNotSaved) {
  // --no-save, the system report alone: no database appears.
  EXPECT_EQ(RunProgram({"--quick", "--workload", "sha1", "--no-save"}).status, 0);
  EXPECT_EQ(RunProgram({"--sysinfo"}).status, 0);
  // A run under --sysroot: another tree's machine, this processor's scores.
  EXPECT_EQ(RunProgram({"--quick", "--workload", "sha1", "--sysroot",
                        std::string(PACEMETER_SOURCE_DIR) + "/tests/data/sysroot/dell-desktop"})
                .status,
            0);
  EXPECT_FALSE(fs::exists(data_home()));
  // Looking creates none either.
  RunResult history = RunProgram({"--history", "5"});
  EXPECT_EQ(history.status, 0);
  EXPECT_EQ(history.out, "No runs saved yet.\n");
  EXPECT_FALSE(fs::exists(data_home()));
}

TEST_F(ProgramResultsTest, DefaultDatabaseFollowsXdgDataHomeThenHome) {
  ASSERT_EQ(RunProgram({"--quick", "--workload", "sha1"}).status, 0);
  EXPECT_TRUE(fs::is_regular_file(data_home() / "pacemeter/results.db"));
  EXPECT_EQ(fs::status(data_home() / "pacemeter").permissions() & fs::perms::all,
            fs::perms::owner_all);

  // Not absolute: ignored, as the XDG rules say; HOME's folder is used.
  const fs::path home = sandbox_.dir() / "home";
  ASSERT_EQ(RunProgram({"--quick", "--workload", "sha1"},
                       {"XDG_DATA_HOME=relative", "HOME=" + home.string()})
                .status,
            0);
  EXPECT_TRUE(fs::is_regular_file(home / ".local/share/pacemeter/results.db"));
  RunResult history =
      RunProgram({"--history"}, {"XDG_DATA_HOME=relative", "HOME=" + home.string()});
  EXPECT_THAT(history.out, testing::ContainsRegex("\n   1  "));
  EXPECT_THAT(history.out, testing::Not(testing::ContainsRegex("\n   2  ")));
}

// A damaged database: the run is reported in full, one line says it was not
// saved, status 1, and the file is left as it was.
TEST_F(ProgramResultsTest, ADamagedDatabaseStillGivesTheResult) {
  test::WriteFile(database(), "not a database at all\n");
  RunResult run = RunProgram({"--quick", "--workload", "sha1", "--results-db", database()});
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.out, HasSubstr("\nScore (geometric mean): single-threaded "));
  EXPECT_EQ(run.err, "pacemeter_x86_64: the run was not saved: cannot use the results database " +
                         database() + ": not an SQLite database\n");
  EXPECT_EQ(test::ReadFile(database()), "not a database at all\n");

  RunResult history = RunProgram({"--results-db", database(), "--history"});
  EXPECT_EQ(history.status, 1);
  EXPECT_EQ(history.err, "pacemeter_x86_64: cannot use the results database " + database() +
                             ": not an SQLite database\n");
}

TEST_F(ProgramResultsTest, CommandErrorsAndUsage) {
  const fs::path newer = sandbox_.dir() / "newer.json";
  test::WriteFile(newer, R"({"format": 5, "whatever": true})");
  RunResult import = RunProgram({"--results-db", database(), "--import", newer.string()});
  EXPECT_EQ(import.status, 1);
  EXPECT_EQ(import.err, "pacemeter_x86_64: cannot import " + newer.string() +
                            ": written by a newer pacemeter (format 5); this one reads format 4\n"
                            "pacemeter_x86_64: nothing was imported\n");
  EXPECT_FALSE(fs::exists(database()));

  const struct {
    std::vector<std::string> arguments;
    const char* error;
  } kUsage[] = {
      {{"--history", "0"}, "--history: \"0\" is not a positive whole number"},
      {{"--compare", "1"}, "--compare needs at least two runs (run ids or JSON files)"},
      {{"--import"}, "--import needs a value (FILE...)"},
      {{"--history", "--import", "a.json"},
       "--history, --compare, --import, --forget and --html exclude each other"},
  };
  for (const auto& c : kUsage) {
    SCOPED_TRACE(c.error);
    RunResult usage = RunProgram(c.arguments);
    EXPECT_EQ(usage.status, 2);
    EXPECT_THAT(usage.err,
                testing::StartsWith(std::string("pacemeter_x86_64: ") + c.error + "\nTry "));
  }
}

// Programs that finish at the same moment: every run lands.
TEST_F(ProgramResultsTest, RunsFinishingTogetherAllLand) {
  constexpr int kRounds = 3;
  constexpr int kTogether = 3;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<pid_t> running;
    for (int i = 0; i < kTogether; ++i) {
      std::vector<std::string> argv = {program().string(), "--quick", "--workload",   "sha1",
                                       "--threads",        "1",       "--results-db", database()};
      running.push_back(sandbox_.Start(program().string(), argv));
    }
    for (pid_t pid : running) {
      RunResult run = sandbox_.Finish(pid);
      EXPECT_EQ(run.status, 0) << run.err;
    }
  }
  RunResult history = RunProgram({"--results-db", database(), "--history", "100", "--json"});
  ASSERT_EQ(history.status, 0) << history.err;
  EXPECT_EQ(JsonObject::Parse(history.out).Get("runs").AsArray().size(),
            size_t{kRounds * kTogether})
      << history.out;
}

// A run beside a busy loop on every processor finds out and says so: in
// its text, in its document and in the store. (No test asserts the absence
// of a disturbance: the machine that builds this is shared.)
TEST_F(ProgramResultsTest, ARunBesideBusyProcessesSaysItWasDisturbed) {
  // Busy loops, one per processor, each ended by the test and bounded by
  // its own deadline should the test die first.
  const long processors = std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
  std::vector<pid_t> loops;
  for (long i = 0; i < processors; ++i) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      alarm(60);
      volatile uint64_t spin = 0;
      for (;;)
        spin = spin + 1;
    }
    loops.push_back(pid);
  }
  const fs::path output = sandbox_.dir() / "busy.json";
  const RunResult run = RunProgram({"--quick", "--workload", "sha1", "--workload", "nbody",
                                    "--results-db", database(), "--output", output.string()});
  for (const pid_t pid : loops) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, testing::ContainsRegex("\nDisturbed: in [0-9]+ of 2 (single|multi)-threaded "
                                              "phases? .*other processes took [0-9]+% of the "
                                              "processor time.*; those scores are lower than "
                                              "the machine can do, by an amount not known\\.\n"));

  const JsonObject document = JsonObject::Parse(test::ReadFile(output));
  EXPECT_THAT(document.Get("disturbance").AsString(), HasSubstr("other processes took"));
  const JsonObject sha1 = document.Get("workloads").AsArray().At(0).AsObject();
  const JsonObject load = sha1.Get("multi").AsObject().Get("load").AsObject();
  EXPECT_GT(load.Get("other_share").AsDouble(), 0.1);

  RunResult history = RunProgram({"--results-db", database(), "--history"});
  EXPECT_THAT(history.out, HasSubstr("  quick, partial: sha1, nbody  "));
  EXPECT_THAT(history.out, HasSubstr(" (disturbed)\n"));
}

}  // namespace
}  // namespace pacemeter
