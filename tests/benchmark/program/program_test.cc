// The built benchmark program end to end: copied beside the launcher and the
// shipped archive in a temporary folder, started through the launcher as a
// user would, or directly. A twin of the program linked with the workloads'
// fault variant shows how a failing workload is reported.
#include <cpuid.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <jansson.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>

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
using testing::StartsWith;

// The processor's brand string, asked of the processor here, without its
// padding. (A virtual machine's /proc/cpuinfo may name another: the
// hypervisor can show the kernel a brand of its own.)
std::string ProcessorBrand() {
  uint32_t registers[12] = {};
  for (uint32_t i = 0; i < 3; ++i) {
    __get_cpuid(0x80000002 + i, &registers[4 * i], &registers[4 * i + 1], &registers[4 * i + 2],
                &registers[4 * i + 3]);
  }
  std::string brand(reinterpret_cast<const char*>(registers), sizeof registers);
  brand.resize(brand.find_last_not_of(std::string(" \0", 2)) + 1);
  return brand.substr(brand.find_first_not_of(' '));
}

// The system entry of the document with that key name.
JsonObject SystemEntry(const JsonObject& document, const std::string& key) {
  const JsonArray system = document.Get("system").AsArray();
  for (size_t i = 0; i < system.size(); ++i) {
    const JsonObject entry = system.At(i).AsObject();
    if (entry.Get("key").AsString() == key)
      return entry;
  }
  throw std::runtime_error("no system entry " + key);
}

class ProgramTest : public test::ProgramSandboxTest {
 protected:
  using ProgramSandboxTest::ProgramSandboxTest;
};

TEST_F(ProgramTest, SysinfoNamesTheProcessor) {
  const RunResult run = sandbox_.RunLauncher({"--sysinfo"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_THAT(run.out, HasSubstr("\nThreads:"));
  EXPECT_THAT(run.out, HasSubstr("\nMachine Identifier:"));
  // No workload ran.
  EXPECT_THAT(run.out, testing::Not(HasSubstr("Workload")));
  // The brand is shown once, its blanks trimmed, unless the processor's name
  // says something else.
  std::string brand;
  for (char c : ProcessorBrand()) {
    if (c != ' ' || (!brand.empty() && brand.back() != ' '))
      brand += c;
  }
  EXPECT_THAT(run.out, HasSubstr("  " + brand + "\n"));
  EXPECT_THAT(run.out, testing::StartsWith("Processor: "));
}

// A full disk or a closed pipe on standard output is no report written:
// status 1 and one line that says so, for every command.
TEST_F(ProgramTest, StandardOutputThatCannotBeWrittenFails) {
  for (const char* arguments : {"--sysinfo --json", "--help", "--history"}) {
    SCOPED_TRACE(arguments);
    const std::string err = (sandbox_.dir() / "err.txt").string();
    const std::string command =
        fmt::format("'{}' {} --no-save >/dev/full 2>'{}'", program().string(), arguments, err);
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_THAT(
        test::ReadFile(err),
        HasSubstr("pacemeter_x86_64: cannot write standard output: No space left on device\n"));
  }
}

// Each thread holds its own data: more than four a logical processor is a
// usage error before any workload runs.
TEST_F(ProgramTest, ThreadsAreBoundedByTheMachine) {
  const long processors = sysconf(_SC_NPROCESSORS_ONLN);
  const std::string too_many = std::to_string(4 * processors + 1);
  const RunResult run = RunProgram({"--quick", "--no-save", "--threads", too_many});
  EXPECT_EQ(run.status, 2);
  EXPECT_THAT(run.err,
              HasSubstr("--threads: " + too_many + " is more than 4 a logical processor, " +
                        std::to_string(4 * processors) + " on this machine\n"));
  EXPECT_EQ(run.out, "");
}

TEST_F(ProgramTest, SysinfoJsonCountsTheOnlineProcessors) {
  const RunResult run = sandbox_.RunLauncher({"--arch", "64", "--sysinfo", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const JsonObject document = JsonObject::Parse(run.out);
  EXPECT_EQ(document.Get("format").AsInt64(), 4);
  EXPECT_EQ(document.Get("program").AsObject().Get("architecture").AsString(),
            PROGRAM_ARCHITECTURE);
  EXPECT_TRUE(document.Get("complete").AsBool());
  EXPECT_EQ(document.Get("threads").AsInt64(), 0);
  EXPECT_EQ(document.Get("workloads").AsArray().size(), 0u);
  EXPECT_EQ(SystemEntry(document, "sysinfo_threads").Get("integer").AsInt64(),
            sysconf(_SC_NPROCESSORS_ONLN));
  EXPECT_THAT(document.Get("time").AsString(),
              testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z"));
}

TEST_F(ProgramTest, QuickWorkloadScores) {
  const RunResult text = sandbox_.RunLauncher({"--quick", "--workload", "sha1"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.err, "");
  EXPECT_THAT(
      text.out,
      testing::ContainsRegex(
          "\nsha1 +[0-9]+\\.[0-9] ± [0-9]+\\.[0-9]% +[0-9]+\\.[0-9] ± [0-9]+\\.[0-9]% .*passed\n"));
  EXPECT_THAT(text.out, testing::ContainsRegex("\nScore \\(geometric mean\\): single-threaded "
                                               "[0-9]+\\.[0-9] ± [0-9.]+%, multi-threaded "
                                               "[0-9]+\\.[0-9] ± [0-9.]+%\n"));

  const RunResult json = sandbox_.RunLauncher({"--quick", "--workload=sha1", "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  const JsonObject document = JsonObject::Parse(json.out);
  EXPECT_EQ(document.Get("threads").AsInt64(), sysconf(_SC_NPROCESSORS_ONLN));
  const JsonArray workloads = document.Get("workloads").AsArray();
  ASSERT_EQ(workloads.size(), 1u);
  const JsonObject sha1 = workloads.At(0).AsObject();
  EXPECT_EQ(sha1.Get("name").AsString(), "sha1");
  EXPECT_EQ(sha1.Get("failure").AsString(), "");  // null reads as ""
  EXPECT_GT(sha1.Get("single").AsObject().Get("score").AsDouble(), 0);
  EXPECT_EQ(sha1.Get("multi").AsObject().Get("threads").AsInt64(), sysconf(_SC_NPROCESSORS_ONLN));
  EXPECT_GT(document.Get("scores").AsObject().Get("single").AsDouble(), 0);
  EXPECT_GT(document.Get("scores").AsObject().Get("multi").AsDouble(), 0);
}

// A usage error is the program's, passed through the launcher: the line
// naming the option, then where to look, with the name the user typed.
TEST_F(ProgramTest, UsageErrors) {
  const RunResult bogus = sandbox_.RunLauncher({"--bogus"});
  EXPECT_EQ(bogus.status, 2);
  EXPECT_EQ(bogus.out, "");
  EXPECT_THAT(bogus.err,
              StartsWith("pacemeter: unknown option \"--bogus\"\nTry 'pacemeter --help'."));

  const RunResult workload = RunProgram({"--workload", "nope"});
  EXPECT_EQ(workload.status, 2);
  EXPECT_THAT(workload.err, StartsWith("pacemeter_x86_64: --workload: unknown workload \"nope\" "
                                       "(known: sha1, bzip2, sqlite, json, text, nbody, zstd, "
                                       "lua, regex, route, image, raytrace, xml, aes, nn)\n"
                                       "Try 'pacemeter_x86_64 --help'.\n"));

  const RunResult sysroot = RunProgram({"--sysroot", (sandbox_.dir() / "missing").string()});
  EXPECT_EQ(sysroot.status, 2);
  EXPECT_THAT(sysroot.err, HasSubstr("--sysroot: \"" + (sandbox_.dir() / "missing").string() +
                                     "\" is not a directory\nTry "));
}

TEST_F(ProgramTest, HelpVersionAndWorkloadList) {
  const RunResult help = sandbox_.RunLauncher({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.out, StartsWith("usage: pacemeter [--arch 64|32] [--sysinfo]"));
  EXPECT_THAT(help.out, HasSubstr("CPUID still"));

  const RunResult version = RunProgram({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_THAT(version.out, StartsWith(std::string("pacemeter ") + PACEMETER_VERSION + " " +
                                      PROGRAM_ARCHITECTURE + "\nCommit: "));

  const RunResult list = RunProgram({"--list-workloads"});
  EXPECT_EQ(list.status, 0);
  EXPECT_THAT(list.out, testing::ContainsRegex("^sha1 +integer +.*\nbzip2 +integer +.*\n"
                                               "sqlite +integer +.*\njson +integer +.*\n"
                                               "text +integer +.*\nnbody +floating point +.*\n"));
}

// A saved tree: the self-built PC's DMI files with the two-socket server's
// processor listing, and an os-release whose name holds a terminal escape
// sequence and a byte that is not UTF-8. The thread count is the running
// machine's online processors whatever the root, so the phrase shows the
// tree's packages and cores.
TEST_F(ProgramTest, SysrootReportsTheTreesMachine) {
  const fs::path root = sandbox_.dir() / "root";
  const fs::path fixtures = fs::path(PACEMETER_SOURCE_DIR) / "tests/data/sysroot";
  fs::copy(fixtures / "whitebox-pc", root, fs::copy_options::recursive);
  fs::copy(fixtures / "two-socket-server", root,
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  test::WriteFile(root / "etc/os-release", "NAME=\"Box\"\nPRETTY_NAME=\"Box\x1b[31mOS \xff\"\n");

  const RunResult text = RunProgram({"--sysinfo", "--sysroot", root.string()});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_THAT(text.out,
              testing::ContainsRegex("\nOperating System: +Box\\\\x1b\\[31mOS \\\\xff\n"));
  EXPECT_EQ(text.out.find('\x1b'), std::string::npos);
  EXPECT_THAT(text.out, testing::ContainsRegex("\nModel: +Z390 AORUS PRO\n"));
  EXPECT_THAT(text.out, testing::ContainsRegex("\nProcessors: +2\nCores: +16\n"));

  const RunResult json = RunProgram({"--sysinfo", "--json", "--sysroot=" + root.string()});
  ASSERT_EQ(json.status, 0) << json.err;
  const JsonObject document = JsonObject::Parse(json.out);
  EXPECT_EQ(SystemEntry(document, "sysinfo_os").Get("text").AsString(), "Box\x1b[31mOS \\xff");
  EXPECT_EQ(SystemEntry(document, "sysinfo_model").Get("text").AsString(), "Z390 AORUS PRO");
  EXPECT_EQ(SystemEntry(document, "sysinfo_processors").Get("integer").AsInt64(), 2);
  EXPECT_EQ(SystemEntry(document, "sysinfo_cores").Get("integer").AsInt64(), 16);
  EXPECT_EQ(document.Get("topology").AsString(), "2 processors, 16 cores");

  // A run under the tree is not watched (the live machine is another), and
  // says so rather than passing for an undisturbed one.
  const RunResult run =
      RunProgram({"--quick", "--workload", "nbody", "--no-save", "--sysroot", root.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("\nNot watched: --sysroot describes another machine"));
}

TEST_F(ProgramTest, OutputWritesTheDocumentAtomically) {
  const fs::path file = sandbox_.dir() / "run.json";
  const RunResult run = RunProgram({"--quick", "--workload", "nbody", "--output", file.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  // The text report on standard output, the document in the file.
  EXPECT_THAT(run.out, HasSubstr("\nnbody "));
  const JsonObject document = JsonObject::Parse(test::ReadFile(file));
  EXPECT_EQ(document.Get("workloads").AsArray().At(0).AsObject().Get("name").AsString(), "nbody");

  const fs::path bad = sandbox_.dir() / "missing" / "run.json";
  const RunResult failed = RunProgram({"--sysinfo", "--output", bad.string()});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.err,
            "pacemeter_x86_64: cannot write \"" + bad.string() + "\": No such file or directory\n");
  EXPECT_EQ(failed.out, "");  // said before the report and the run, not after them

  // Standard output named as a file beside --json gets the document once.
  const RunResult once = RunProgram({"--sysinfo", "--json", "--output", "/dev/stdout"});
  ASSERT_EQ(once.status, 0) << once.err;
  EXPECT_EQ(JsonObject::Parse(once.out).Get("format").AsInt64(), 4);
}

// Waits until the process catches SIGINT (its handler is installed), so the
// signal cannot end it before it can stop cleanly.
bool AwaitInterruptHandler(pid_t pid) {
  const std::string status_path = "/proc/" + std::to_string(pid) + "/status";
  for (int waited_ms = 0; waited_ms < 30'000; waited_ms += 10) {
    std::ifstream status(status_path);
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with("SigCgt:") &&
          (std::stoull(line.substr(7), nullptr, 16) & (1ull << (SIGINT - 1))) != 0) {
        return true;
      }
    }
    usleep(10'000);
  }
  return false;
}

// Ctrl-C, a cancelled job's SIGTERM and a closed terminal's SIGHUP each end
// the worker in flight; what finished is reported, marked incomplete, what
// was never reached is listed as not run, and the status is 128 + the
// signal.
TEST_F(ProgramTest, ASignalStopsCleanlyAndMarksTheRunIncomplete) {
  const std::string list = RunProgram({"--list-workloads"}).out;
  const auto workload_count = static_cast<size_t>(std::count(list.begin(), list.end(), '\n'));
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    const fs::path file = sandbox_.dir() / "run.json";
    const std::string path = program().string();
    const pid_t pid = sandbox_.Start(path, {path, "--no-save", "--output", file.string()});
    ASSERT_TRUE(AwaitInterruptHandler(pid));
    usleep(1'000'000);  // well inside the run's first rounds
    kill(pid, signal);
    const RunResult run = sandbox_.Finish(pid);

    EXPECT_EQ(run.status, 128 + signal) << run.err;
    EXPECT_THAT(run.out, HasSubstr("\nIncomplete: the run was stopped"));
    const JsonObject document = JsonObject::Parse(test::ReadFile(file));
    EXPECT_FALSE(document.Get("complete").AsBool());
    EXPECT_EQ(document.Get("schedule").AsObject().Get("stop").AsString(), "stopped");
    // Every workload is listed; those the first round never reached ran
    // no phase and are "not run" in the table.
    const JsonArray workloads = document.Get("workloads").AsArray();
    EXPECT_EQ(workloads.size(), workload_count);
    size_t unreached = 0;
    for (size_t i = 0; i < workloads.size(); ++i)
      unreached += json_is_null(workloads.At(i).AsObject().Get("single").get()) ? 1 : 0;
    EXPECT_GT(unreached, 0u);
    EXPECT_THAT(run.out, testing::ContainsRegex(" not run\n"));
  }
}

// Whether a process still runs: it exists and is no zombie.
bool Running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line))
    return false;
  const size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

// A launcher killed outright takes the benchmark with it, workers and all,
// rather than leaving it to run on and save a run nobody waits for.
TEST_F(ProgramTest, TheBenchmarkEndsWithItsLauncher) {
  const fs::path database = sandbox_.dir() / "results.db";
  const pid_t launcher =
      sandbox_.StartLauncher({"--arch", "64", "--results-db", database.string()});
  pid_t program = 0;
  for (int waited_ms = 0; program == 0 && waited_ms < 30'000; waited_ms += 10) {
    std::ifstream children("/proc/" + std::to_string(launcher) + "/task/" +
                           std::to_string(launcher) + "/children");
    children >> program;
    if (program == 0)
      usleep(10'000);
  }
  ASSERT_NE(program, 0);
  ASSERT_TRUE(AwaitInterruptHandler(program));
  usleep(500'000);
  kill(launcher, SIGKILL);
  (void)sandbox_.Finish(launcher);
  bool ended = false;
  for (int waited_ms = 0; !ended && waited_ms < 20'000; waited_ms += 10) {
    ended = !Running(program);
    usleep(10'000);
  }
  EXPECT_TRUE(ended) << "the benchmark ran on after its launcher was killed";
  // Stopped, the run was incomplete and not kept.
  EXPECT_FALSE(fs::exists(database) && fs::file_size(database) > 0 &&
               test::ReadFile(database).find("machine_identifier") != std::string::npos);
}

// A reader that went away (pacemeter | head -1) costs the output, not the
// run: it is saved before it is printed, and the broken pipe is an error
// the program reports, not a SIGPIPE that kills it.
TEST_F(ProgramTest, AClosedOutputPipeStillSavesTheRun) {
  const std::string database = (sandbox_.dir() / "results.db").string();
  const std::string path = program().string();
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(ends[0]);
    dup2(ends[1], STDOUT_FILENO);
    execl(path.c_str(), path.c_str(), "--quick", "--workload", "nbody", "--results-db",
          database.c_str(), static_cast<char*>(nullptr));
    _exit(99);
  }
  close(ends[1]);
  close(ends[0]);  // the reader is gone before the program writes a byte
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const RunResult history = RunProgram({"--history", "--results-db", database});
  EXPECT_EQ(history.status, 0) << history.err;
  EXPECT_THAT(history.out, testing::ContainsRegex("\n +1 +[0-9-]+ [0-9:]+ "));
}

class FaultyProgramTest : public ProgramTest {
 protected:
  FaultyProgramTest() : ProgramTest(FAULT_PROGRAM_PATH) {}
};

// sha1 computes wrong digests: it is reported failed with its reason, the
// other workload still runs and passes, and the status is 1.
TEST_F(FaultyProgramTest, FailedWorkloadIsReportedWithItsReason) {
  const fs::path file = sandbox_.dir() / "run.json";
  const RunResult run = RunProgram(
      {"--quick", "--workload", "sha1", "--workload", "nbody", "--output", file.string()},
      {"PACEMETER_FAULT_WORKLOAD=sha1"});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_THAT(run.out, testing::ContainsRegex("\nsha1 +- +- +- +- +failed: [^\n]+\n"));
  EXPECT_THAT(run.out, testing::ContainsRegex(
                           "\nnbody +[0-9.]+ ± [0-9.]+% +[0-9.]+ ± [0-9.]+% .* passed\n"));
  EXPECT_THAT(run.out, HasSubstr("\nFailed: sha1 (left out of the score)\n"));

  const JsonArray workloads = JsonObject::Parse(test::ReadFile(file)).Get("workloads").AsArray();
  ASSERT_EQ(workloads.size(), 2u);
  EXPECT_THAT(workloads.At(0).AsObject().Get("failure").AsString(),
              testing::Not(testing::IsEmpty()));
  EXPECT_TRUE(json_is_null(workloads.At(1).AsObject().Get("failure").get()));
}

// Without the switch the twin is the program: everything passes.
TEST_F(FaultyProgramTest, PassesWithoutTheSwitch) {
  const RunResult run = RunProgram({"--quick", "--workload", "sha1"});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_THAT(run.out, HasSubstr("passed"));
}

}  // namespace

}  // namespace pacemeter
