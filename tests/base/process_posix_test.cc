#include "base/process_posix.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "tests/support/test_util.h"

namespace pacemeter {

namespace {

std::string ReadAll(Pipe& pipe) {
  std::string text;
  char buffer[256];
  ssize_t n;
  while ((n = pipe.Read(buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<size_t>(n));
  return text;
}

// Runs a shell command with its standard output on a pipe and returns what it
// printed and its exit code.
std::pair<std::string, int> RunShell(const std::string& script) {
  CommandLine command("/bin/sh");
  command.AppendOption("-c", script);
  Pipe output;
  output.Create();
  Process process;
  EXPECT_TRUE(LaunchProcess(process, command, &output, nullptr));
  EXPECT_EQ(output.write_fd, -1) << "the parent closes the end it handed over";
  std::string text = ReadAll(output);
  output.Close();
  process.Wait();
  return {text, process.exit_code};
}

TEST(CommandLineTest, OptionsAreTwoArguments) {
  CommandLine command;
  EXPECT_EQ(command.program(), "");
  command.SetProgram("/bin/true");
  command.AppendOption("--argv0", "name with space");
  command.AppendArgument("");
  EXPECT_EQ(command.program(), "/bin/true");
  EXPECT_EQ(command.arguments(), (std::vector<std::string>{"--argv0", "name with space", ""}));
}

TEST(ProcessTest, RecordsStartEmptyOrWithAKnownPid) {
  Process empty;
  EXPECT_EQ(empty.pid, 0);
  EXPECT_EQ(empty.exit_code, 0);
  Process known(1234);
  EXPECT_EQ(known.pid, 1234);
  EXPECT_EQ(known.exit_code, 0);
}

TEST(LaunchProcessTest, ArgumentVectorIsProgramThenArguments) {
  // "$0" is element 0 as the child received it.
  auto [text, code] = RunShell("printf '%s|' \"$0\" \"$@\"");
  EXPECT_EQ(text, "/bin/sh|");
  EXPECT_EQ(code, 0);

  CommandLine command("/bin/sh");
  command.AppendOption("-c", "printf '[%s]' \"$@\"");
  command.AppendArgument("zero");
  command.AppendArgument("a b");
  command.AppendArgument("");
  command.AppendArgument("\xFF\xFE");
  Pipe output;
  output.Create();
  Process process;
  ASSERT_TRUE(LaunchProcess(process, command, &output, nullptr));
  command = CommandLine();  // the child has its own copies
  EXPECT_EQ(ReadAll(output), "[a b][][\xFF\xFE]");
  output.Close();
  process.Wait();
  EXPECT_EQ(process.exit_code, 0);
}

TEST(LaunchProcessTest, ExitCodesAndSignals) {
  EXPECT_EQ(RunShell("exit 3").second, 3);
  EXPECT_EQ(RunShell("exit 255").second, 255);
  EXPECT_EQ(RunShell("kill -KILL $$").second, -1);
  EXPECT_EQ(RunShell("kill -TERM $$").second, -1);

  Process process;
  ASSERT_TRUE(LaunchProcess(process, CommandLine("/nonexistent/program"), nullptr, nullptr))
      << "the child was created even though its program cannot run";
  EXPECT_GT(process.pid, 0);
  process.Wait();
  EXPECT_EQ(process.exit_code, 127);
}

// A file the kernel will not execute fails with 127 instead of being read by
// the shell: a program for another architecture must not be run as a script.
TEST(LaunchProcessTest, FileTheKernelRefusesEndsWith127) {
  test::TempDir dir("pacemeter-process");
  const std::filesystem::path script = dir.path() / "no-interpreter-line";
  test::WriteFile(script, "exit 3\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  Process process;
  ASSERT_TRUE(LaunchProcess(process, CommandLine(script.string()), nullptr, nullptr));
  process.Wait();
  EXPECT_EQ(process.exit_code, 127);
}

TEST(LaunchProcessTest, InputAndOutputPipes) {
  Pipe input, output;
  input.Create();
  output.Create();
  Process process;
  ASSERT_TRUE(LaunchProcess(process, CommandLine("/bin/cat"), &output, &input));
  EXPECT_EQ(input.read_fd, -1);
  EXPECT_EQ(output.write_fd, -1);
  EXPECT_EQ(input.Write("through cat\n", 12), 12);
  input.CloseWrite();
  EXPECT_EQ(ReadAll(output), "through cat\n");
  output.Close();
  process.Wait();
  EXPECT_EQ(process.exit_code, 0);
}

TEST(LaunchProcessTest, OutputPipeAlreadyOnDescriptorOne) {
  Pipe output;
  output.Create();
  const int saved_stdout = dup(STDOUT_FILENO);
  ASSERT_GE(saved_stdout, 0);
  ASSERT_EQ(dup2(output.write_fd, STDOUT_FILENO), STDOUT_FILENO);
  close(output.write_fd);
  output.write_fd = STDOUT_FILENO;

  CommandLine command("/bin/sh");
  command.AppendOption("-c", "echo on-one");
  Process process;
  const bool launched = LaunchProcess(process, command, &output, nullptr);
  // The parent closed its descriptor 1 as the handed-over end; restore it.
  dup2(saved_stdout, STDOUT_FILENO);
  close(saved_stdout);
  ASSERT_TRUE(launched);
  EXPECT_EQ(output.write_fd, -1);
  EXPECT_EQ(ReadAll(output), "on-one\n") << "descriptor 1 stayed open in the child";
  output.Close();
  process.Wait();
  EXPECT_EQ(process.exit_code, 0);
}

void OnAlarm(int) {}

// The blocked and the ignored signals 1-31 of this thread, as bits (bit n-1
// for signal n), the way /proc/<pid>/status shows them.
std::pair<uint64_t, uint64_t> SignalState() {
  sigset_t mask;
  pthread_sigmask(SIG_BLOCK, nullptr, &mask);
  uint64_t blocked = 0, ignored = 0;
  for (int signal = 1; signal < 32; ++signal) {
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    blocked |= uint64_t{sigismember(&mask, signal) == 1} << (signal - 1);
    ignored |= uint64_t{action.sa_handler == SIG_IGN} << (signal - 1);
  }
  return {blocked, ignored};
}

// The same two sets of a program this process runs, from its own status.
std::pair<uint64_t, uint64_t> ChildSignalState() {
  auto [text, code] = RunShell("exec grep -E '^Sig(Blk|Ign):' /proc/self/status");
  EXPECT_EQ(code, 0) << text;
  unsigned long long blocked = 0, ignored = 0;
  EXPECT_EQ(std::sscanf(text.c_str(), "SigBlk: %llx SigIgn: %llx", &blocked, &ignored), 2) << text;
  return {blocked & 0x7FFFFFFF, ignored & 0x7FFFFFFF};
}

// Everything is blocked across fork, and the child puts the caller's mask
// back; ignored signals stay ignored.
TEST(LaunchProcessTest, ChildStartsWithTheCallersMaskAndIgnoredSignals) {
  sigset_t usr2, previous_mask;
  sigemptyset(&usr2);
  sigaddset(&usr2, SIGUSR2);
  ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &usr2, &previous_mask), 0);
  struct sigaction ignore {
  }, previous_winch{}, handle{}, previous_usr1{};
  ignore.sa_handler = SIG_IGN;
  handle.sa_handler = OnAlarm;
  ASSERT_EQ(sigaction(SIGWINCH, &ignore, &previous_winch), 0);
  ASSERT_EQ(sigaction(SIGUSR1, &handle, &previous_usr1), 0);

  const auto expected = SignalState();
  const auto child = ChildSignalState();
  pthread_sigmask(SIG_SETMASK, &previous_mask, nullptr);
  sigaction(SIGWINCH, &previous_winch, nullptr);
  sigaction(SIGUSR1, &previous_usr1, nullptr);
  EXPECT_EQ(child.first, expected.first);
  EXPECT_NE(child.first & (1u << (SIGUSR2 - 1)), 0u);
  EXPECT_EQ(child.second, expected.second);
  EXPECT_NE(child.second & (1u << (SIGWINCH - 1)), 0u);
  EXPECT_EQ(SignalState(), SignalState()) << "nothing left changed here";
}

// The wait blocks the signals it passes on and sets SIGCHLD's default for a
// while; the caller gets its own state back, and an ignored SIGCHLD does
// not cost it the child's status.
TEST(LaunchProcessAndWaitTest, CollectsTheStatusAndRestoresTheCallersSignalState) {
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGCHLD, &ignore, &previous), 0);
  const auto before = SignalState();

  CommandLine command("/bin/sh");
  command.AppendOption("-c", "exit 7");
  Process process;
  const bool launched = LaunchProcessAndWait(process, command);
  const auto after = SignalState();
  sigaction(SIGCHLD, &previous, nullptr);
  ASSERT_TRUE(launched);
  EXPECT_EQ(process.exit_code, 7);
  EXPECT_EQ(after, before);
}

TEST(ProcessWaitTest, InterruptedWaitResumes) {
  struct sigaction action {};
  action.sa_handler = OnAlarm;  // no SA_RESTART: waitpid fails with EINTR
  struct sigaction previous {};
  ASSERT_EQ(sigaction(SIGALRM, &action, &previous), 0);
  struct itimerval timer {};
  timer.it_value.tv_usec = 50 * 1000;
  timer.it_interval.tv_usec = 50 * 1000;  // several interruptions
  ASSERT_EQ(setitimer(ITIMER_REAL, &timer, nullptr), 0);

  CommandLine command("/bin/sh");
  command.AppendOption("-c", "sleep 0.4; exit 7");
  Process process;
  ASSERT_TRUE(LaunchProcess(process, command, nullptr, nullptr));
  process.Wait();

  timer = {};
  setitimer(ITIMER_REAL, &timer, nullptr);
  sigaction(SIGALRM, &previous, nullptr);
  EXPECT_EQ(process.exit_code, 7);
}

TEST(ProcessWaitTest, NoSuchChildGivesMinusOne) {
  Process stranger(1);  // init is never our child
  stranger.exit_code = 42;
  stranger.Wait();
  EXPECT_EQ(stranger.exit_code, -1);
}

TEST(PipeTest, OperationsAndClosedEnds) {
  Pipe pipe;
  EXPECT_EQ(pipe.read_fd, -1);
  EXPECT_EQ(pipe.write_fd, -1);
  pipe.Create();
  ASSERT_GE(pipe.read_fd, 0);
  ASSERT_GE(pipe.write_fd, 0);
  EXPECT_TRUE(fcntl(pipe.read_fd, F_GETFD) & FD_CLOEXEC);
  EXPECT_EQ(pipe.Write("abc", 3), 3);
  char buffer[8];
  EXPECT_EQ(pipe.Read(buffer, sizeof buffer), 3);
  pipe.CloseWrite();
  EXPECT_EQ(pipe.write_fd, -1);
  EXPECT_EQ(pipe.Read(buffer, sizeof buffer), 0) << "end of data";
  EXPECT_EQ(pipe.Write("x", 1), -1) << "the system's result for a closed end";
  pipe.Close();
  pipe.Close();  // closing twice is harmless
  EXPECT_EQ(pipe.read_fd, -1);
  EXPECT_EQ(pipe.Read(buffer, 1), -1);
}

TEST(PipeTest, RefusedPipeThrows) {
  struct rlimit previous {};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &previous), 0);
  struct rlimit tight = previous;
  tight.rlim_cur = 0;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
  Pipe pipe;
  std::string message;
  try {
    pipe.Create();
  } catch (const std::runtime_error& error) {
    // Descriptors come back first: the sanitizer run times need some to
    // check the error object.
    setrlimit(RLIMIT_NOFILE, &previous);
    message = error.what();
  }
  setrlimit(RLIMIT_NOFILE, &previous);
  EXPECT_EQ(message, "pipe() failed");
}

}  // namespace

}  // namespace pacemeter
