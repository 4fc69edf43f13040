#include "base/logging.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <barrier>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/test_util.h"

namespace pacemeter {

namespace {

using test::ReadFile;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// The targets of this process's descriptors that lead to `file`.
std::vector<int> DescriptorsOf(const std::filesystem::path& file) {
  std::vector<int> found;
  const auto target = std::filesystem::canonical(file);
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    if (std::filesystem::read_symlink(entry.path(), error) == target)
      found.push_back(std::stoi(entry.path().filename().string()));
  }
  return found;
}

class LoggingTest : public testing::Test {
 protected:
  void SetUp() override { internal::ResetLoggingForTesting(); }
  void TearDown() override { internal::ResetLoggingForTesting(); }

  // Emits one record and returns what reached standard error.
  std::string Emit(LogLevel level, const char* file = "src/base/x.cc", int line = 12) {
    CaptureStderr();
    LogMessage(file, line, level).stream() << "text";
    return GetCapturedStderr();
  }

  test::TempDir temp_{"pacemeter-logging"};
  const std::string dir_ = temp_.str();
  const std::string log_file_ = dir_ + "/test.log";
};

TEST_F(LoggingTest, PrefixWithEveryCombinationOfItems) {
  const std::string pid = std::to_string(getpid());
  const std::string tid = std::to_string(syscall(SYS_gettid));
  for (int mask = 0; mask < 16; ++mask) {
    const bool with_pid = mask & 1, with_tid = mask & 2, with_time = mask & 4,
               with_ticks = mask & 8;
    SetLogItems(with_pid, with_tid, with_time, with_ticks);
    std::string pattern = "\\[";
    if (with_pid)
      pattern += pid + ":";
    if (with_tid)
      pattern += tid + ":";
    if (with_time)
      pattern += "(0[1-9]|1[0-2])(0[1-9]|[12][0-9]|3[01])/([01][0-9]|2[0-3])[0-5][0-9][0-6][0-9]:";
    if (with_ticks)
      pattern += "[0-9]+:";
    pattern += "WARNING:src/base/x\\.cc\\(12\\)\\] text\n";
    const std::string written = Emit(kLogWarning);
    EXPECT_TRUE(std::regex_match(written, std::regex(pattern)))
        << "items " << mask << ": " << written << " against " << pattern;
  }
}

TEST_F(LoggingTest, LevelTextsAndSourceFileNames) {
  SetLogItems(false, false, false, false);
  EXPECT_EQ(Emit(kLogInfo), "[INFO:src/base/x.cc(12)] text\n");
  EXPECT_EQ(Emit(kLogError), "[ERROR:src/base/x.cc(12)] text\n");
  EXPECT_EQ(Emit(kLogError, "C:\\src\\base\\asset_manager.cc", 7),
            "[ERROR:asset_manager.cc(7)] text\n");
  EXPECT_EQ(Emit(kLogError, "trailing\\", 7), "[ERROR:(7)] text\n");

  // The build names files relative to the repository.
  CaptureStderr();
  PM_LOG(kLogError) << "here";
  EXPECT_THAT(GetCapturedStderr(), testing::StartsWith("[ERROR:tests/base/logging_test.cc("));
}

TEST_F(LoggingTest, CheckConstructors) {
  SetLogItems(false, false, false, false);
  CaptureStderr();
  { LogMessage("a.cc", 3, std::string("x > 0")); }
  const std::string fatal = GetCapturedStderr();
  EXPECT_EQ(fatal, "[FATAL:a.cc(3)] Check failed: x > 0\n[FATAL:a.cc(3)] Check failed: x > 0\n");

  CaptureStderr();
  { LogMessage("a.cc", 4, kLogError, "ok()"); }
  EXPECT_EQ(GetCapturedStderr(), "[ERROR:a.cc(4)] Check failed: ok()\n");

  CaptureStderr();
  { LogMessage("a.cc", 5).stream() << "info"; }
  EXPECT_EQ(GetCapturedStderr(), "[INFO:a.cc(5)] info\n");
}

TEST_F(LoggingTest, ErrorReportAndFatalAreWrittenTwice) {
  SetLogItems(false, false, false, false);
  EXPECT_EQ(Emit(kLogErrorReport),
            "[ERROR_REPORT:src/base/x.cc(12)] text\n"
            "[ERROR_REPORT:src/base/x.cc(12)] text\n");
  EXPECT_EQ(Emit(kLogFatal), "[FATAL:src/base/x.cc(12)] text\n[FATAL:src/base/x.cc(12)] text\n");
}

TEST_F(LoggingTest, RecordsBelowTheMinimumAreDropped) {
  SetMinLogLevel(kLogError);
  EXPECT_EQ(GetMinLogLevel(), kLogError);
  InitLogging(log_file_.c_str(), kLogToFile | kLogToStderr);
  EXPECT_EQ(Emit(kLogWarning), "");
  EXPECT_EQ(Emit(kLogInfo), "");
  EXPECT_EQ(ReadFile(log_file_), "");
  EXPECT_NE(Emit(kLogError), "");

  // A disabled level does not evaluate its arguments.
  int evaluated = 0;
  auto count = [&evaluated] { return ++evaluated; };
  CaptureStderr();
  PM_LOG(kLogWarning) << count();
  PM_LOG(kLogError) << count();
  GetCapturedStderr();
  EXPECT_EQ(evaluated, 1);
}

TEST_F(LoggingTest, DefaultDestinationIsStandardErrorOnly) {
  ASSERT_EQ(chdir(dir_.c_str()), 0);
  EXPECT_NE(Emit(kLogInfo), "");
  EXPECT_NE(access((dir_ + "/debug.log").c_str(), F_OK), 0) << "no debug.log is created";
  EXPECT_TRUE(EnsureLogFileOpen()) << "nothing needs opening";
  EXPECT_NE(access((dir_ + "/debug.log").c_str(), F_OK), 0);
  ASSERT_EQ(chdir("/"), 0);
}

TEST_F(LoggingTest, FileDestination) {
  SetLogItems(false, false, false, false);
  InitLogging(log_file_.c_str(), kLogToFile);
  EXPECT_EQ(Emit(kLogInfo), "") << "file only";
  const std::string error = Emit(kLogError);
  EXPECT_EQ(error, "[ERROR:src/base/x.cc(12)] text\n") << "errors still reach standard error";
  EXPECT_EQ(ReadFile(log_file_), "[INFO:src/base/x.cc(12)] text\n[ERROR:src/base/x.cc(12)] text\n");

  // Records are appended, also across a close and reopen.
  CloseLogFile();
  InitLogging(log_file_.c_str(), kLogToFile | kLogToStderr);
  EXPECT_EQ(Emit(kLogWarning), "[WARNING:src/base/x.cc(12)] text\n");
  EXPECT_EQ(ReadFile(log_file_),
            "[INFO:src/base/x.cc(12)] text\n[ERROR:src/base/x.cc(12)] text\n"
            "[WARNING:src/base/x.cc(12)] text\n");
}

TEST_F(LoggingTest, DefaultFileNameAndRetryAfterAFailedOpen) {
  SetLogItems(false, false, false, false);
  ASSERT_EQ(chdir(dir_.c_str()), 0);
  InitLogging(nullptr, kLogToFile);
  Emit(kLogInfo);
  EXPECT_EQ(ReadFile(dir_ + "/debug.log"), "[INFO:src/base/x.cc(12)] text\n");

  const std::string missing_dir = dir_ + "/later";
  const std::string later_file = missing_dir + "/test.log";
  InitLogging(later_file.c_str(), kLogToFile);
  EXPECT_FALSE(EnsureLogFileOpen());
  EXPECT_EQ(Emit(kLogError), "[ERROR:src/base/x.cc(12)] text\n") << "standard error still works";
  ASSERT_EQ(mkdir(missing_dir.c_str(), 0700), 0);
  EXPECT_TRUE(EnsureLogFileOpen());
  Emit(kLogInfo);
  CloseLogFile();
  EXPECT_EQ(ReadFile(later_file), "[INFO:src/base/x.cc(12)] text\n");
  ASSERT_EQ(chdir("/"), 0);
}

TEST_F(LoggingTest, ChildrenDoNotInheritTheLogFile) {
  InitLogging(log_file_.c_str(), kLogToFile);
  ASSERT_TRUE(EnsureLogFileOpen());
  ASSERT_EQ(DescriptorsOf(log_file_).size(), 1u);

  // A child (ls, started without a shell, which would keep descriptors of
  // its own) lists the descriptors it has: 0, 1 (the listing), 2 and its
  // own directory handle, plus whatever the test runner handed to this
  // process.
  std::set<std::string> inherited;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    inherited.insert(entry.path().filename().string());
  const std::string listing = dir_ + "/fds.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, listing.c_str(), O_WRONLY | O_CREAT, 0600);
  char ls[] = "ls", long_form[] = "-l", fd_dir[] = "/proc/self/fd";
  char* argv[] = {ls, long_form, fd_dir, nullptr};
  pid_t pid = -1;
  ASSERT_EQ(posix_spawnp(&pid, "ls", &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = -1;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_EQ(status, 0);

  const std::string fds = ReadFile(listing);
  EXPECT_EQ(fds.find(log_file_), std::string::npos) << fds;
  std::istringstream lines(fds);
  for (std::string line; std::getline(lines, line);) {
    const size_t arrow = line.find(" -> ");
    if (arrow == std::string::npos || line.compare(arrow + 4, 6, "/proc/") == 0)
      continue;
    const size_t start = line.rfind(' ', arrow - 1) + 1;
    const std::string fd = line.substr(start, arrow - start);
    if (fd != "0" && fd != "1" && fd != "2") {
      EXPECT_TRUE(inherited.contains(fd)) << "descriptor " << fd << " leaked: " << line;
    }
  }
}

TEST_F(LoggingTest, ThreadsThatLogAtOnceOpenTheFileOnce) {
  SetLogItems(false, false, false, false);
  constexpr int kThreads = 8;
  constexpr int kRecords = 50;
  constexpr int kRounds = 20;
  InitLogging(log_file_.c_str(), kLogToFile);
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    // Closed, so the first records of the round open the file again.
    CloseLogFile();
    std::barrier start(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
      threads.emplace_back([&start] {
        start.arrive_and_wait();
        for (int n = 0; n < kRecords; ++n)
          LogMessage("src/base/x.cc", 12, kLogInfo).stream() << "text";
      });
    }
    for (std::thread& thread : threads)
      thread.join();
    ASSERT_EQ(DescriptorsOf(log_file_).size(), 1u) << "the file was opened more than once";
  }
  CloseLogFile();
  const std::string log = ReadFile(log_file_);
  const std::string record = "[INFO:src/base/x.cc(12)] text\n";
  std::string expected;
  for (int i = 0; i < kThreads * kRecords * kRounds; ++i)
    expected += record;
  EXPECT_TRUE(log == expected) << "records lost or torn: " << log.size() << " bytes";
}

TEST_F(LoggingTest, UndefinedDestinationBitsAreIgnored) {
  SetLogItems(false, false, false, false);
  InitLogging(log_file_.c_str(), 0x10 | kLogToStderr);
  EXPECT_EQ(Emit(kLogInfo), "[INFO:src/base/x.cc(12)] text\n");
  EXPECT_NE(access(log_file_.c_str(), F_OK), 0) << "no file bit, no file";

  InitLogging(log_file_.c_str(), 0);
  EXPECT_EQ(Emit(kLogInfo), "") << "destination 0 drops what is below ERROR";
  EXPECT_NE(Emit(kLogError), "");
}

}  // namespace

}  // namespace pacemeter
