#include "base/process_posix.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <stdexcept>

#include "base/logging.h"

namespace pacemeter {

namespace {

void CloseFd(int& fd) {
  if (fd == -1)
    return;
  close(fd);
  fd = -1;
}

// The exit code a status word from waitpid gives.
int32_t ExitCode(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The signals a program that stands in for its child passes on.
constexpr int kForwardedSignals[] = {SIGTERM, SIGHUP, SIGINT};

bool Ignored(int signal) {
  struct sigaction action {};
  return sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
}

}  // namespace

void CommandLine::AppendOption(std::string name, std::string value) {
  arguments_.push_back(std::move(name));
  arguments_.push_back(std::move(value));
}

void Process::Wait() {
  int status = 0;
  pid_t result;
  do {
    result = waitpid(pid, &status, 0);
  } while (result == -1 && errno == EINTR);
  // Without a status word (waitpid failed) there is no exit code to report.
  exit_code = result == -1 ? -1 : ExitCode(status);
}

void Pipe::Create() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe() failed");
  read_fd = fds[0];
  write_fd = fds[1];
}

void Pipe::CloseRead() {
  CloseFd(read_fd);
}

void Pipe::CloseWrite() {
  CloseFd(write_fd);
}

void Pipe::Close() {
  CloseRead();
  CloseWrite();
}

ssize_t Pipe::Read(void* buffer, size_t count) {
  return read(read_fd, buffer, count);
}

ssize_t Pipe::Write(const void* bytes, size_t count) {
  return write(write_fd, bytes, count);
}

namespace {

// Forks and executes the command line's program. `child_mask` is the signal
// mask the program starts with; null keeps the caller's.
bool Launch(Process& process,
            const CommandLine& command,
            Pipe* output,
            Pipe* input,
            const sigset_t* child_mask) {
  // Everything the child needs exists before fork: the copies and the
  // argument vector that points into them.
  const std::string program = command.program();
  const std::vector<std::string> arguments = command.arguments();
  const size_t count = arguments.size();
  auto argv = std::make_unique<char*[]>(count + 2);
  argv[0] = const_cast<char*>(program.c_str());
  for (size_t i = 0; i < count; ++i)
    argv[i + 1] = const_cast<char*>(arguments[i].c_str());
  argv[count + 1] = nullptr;

  const bool has_separator = std::strchr(argv[0], '/') != nullptr;
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  // Every signal stays blocked across fork, so none reaches a handler of the
  // caller's in the child before the child has put back the defaults.
  sigset_t all;
  sigset_t caller_mask;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &caller_mask);
  process.pid = fork();
  if (process.pid < 0) {
    pthread_sigmask(SIG_SETMASK, &caller_mask, nullptr);
    process.pid = -1;
    PM_LOG(kLogError) << "fork";
    return false;
  }

  if (process.pid == 0) {
    // The child: no allocation, no locks, only signal state, descriptors
    // and exec. A handled signal goes back to its default (exec would do so
    // too, but a signal could arrive before it); an ignored one stays
    // ignored.
    for (int signal = 1; signal < NSIG; ++signal) {
      struct sigaction action {};
      if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler != SIG_DFL &&
          action.sa_handler != SIG_IGN) {
        sigaction(signal, &default_action, nullptr);
      }
    }
    sigprocmask(SIG_SETMASK, child_mask ? child_mask : &caller_mask, nullptr);
    // dup2 clears close-on-exec on the copy, so the pipe ends survive exec
    // as descriptors 0 and 1.
    if (input) {
      if (input->write_fd != -1)
        close(input->write_fd);
      if (input->read_fd != STDIN_FILENO) {
        dup2(input->read_fd, STDIN_FILENO);
        close(input->read_fd);
      } else {
        fcntl(STDIN_FILENO, F_SETFD, 0);
      }
    }
    if (output) {
      if (output->read_fd != -1)
        close(output->read_fd);
      if (output->write_fd != STDOUT_FILENO) {
        dup2(output->write_fd, STDOUT_FILENO);
        close(output->write_fd);
      } else {
        fcntl(STDOUT_FILENO, F_SETFD, 0);
      }
    }
    // A path with a "/" is executed as it stands. execvp would hand a file
    // the kernel refuses as a program (ENOEXEC: a script without "#!", or a
    // program for an architecture this kernel cannot run) to /bin/sh, which
    // then reads machine code as shell text and ends with a status of its
    // own; execv fails instead, and the failure is the documented 127. A
    // bare name is still searched in the command search path.
    if (has_separator)
      execv(argv[0], argv.get());
    else
      execvp(argv[0], argv.get());
    _exit(127);
  }

  pthread_sigmask(SIG_SETMASK, &caller_mask, nullptr);
  if (output)
    CloseFd(output->write_fd);
  if (input)
    CloseFd(input->read_fd);
  return true;
}

// Waits for the child while taking the signals of `waited`, which are
// blocked: SIGCHLD says the child may have ended, the others are passed on.
// The child is reaped only here, after the last kill, so a kill never
// reaches a process that has taken over a reaped child's id.
void WaitPassingOnSignals(Process& process, const sigset_t& waited) {
  while (true) {
    siginfo_t info{};
    const int signal = sigwaitinfo(&waited, &info);
    if (signal == -1) {
      if (errno == EINTR)
        continue;
      process.Wait();
      return;
    }
    if (signal != SIGCHLD) {
      // The terminal's interrupt went to the child as well.
      if (!(signal == SIGINT && info.si_code == SI_KERNEL))
        kill(process.pid, signal);
      continue;
    }
    int status = 0;
    pid_t result;
    do {
      result = waitpid(process.pid, &status, WNOHANG);
    } while (result == -1 && errno == EINTR);
    // 0: still running (stopped, say, which raises SIGCHLD as well).
    if (result != 0) {
      process.exit_code = result == -1 ? -1 : ExitCode(status);
      return;
    }
  }
}

}  // namespace

bool LaunchProcess(Process& process, const CommandLine& command, Pipe* output, Pipe* input) {
  return Launch(process, command, output, input, nullptr);
}

bool LaunchProcessAndWait(Process& process, const CommandLine& command) {
  sigset_t waited;
  sigemptyset(&waited);
  for (int signal : kForwardedSignals) {
    if (!Ignored(signal))
      sigaddset(&waited, signal);
  }
  sigaddset(&waited, SIGCHLD);
  // With SIGCHLD ignored the kernel reaps the child unseen and sends no
  // SIGCHLD; the wait needs both, so the default holds while it lasts (and
  // in the child, which inherits it).
  struct sigaction child_action {};
  sigaction(SIGCHLD, nullptr, &child_action);
  const bool reaps_unseen =
      child_action.sa_handler == SIG_IGN || (child_action.sa_flags & SA_NOCLDWAIT) != 0;
  if (reaps_unseen) {
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    sigaction(SIGCHLD, &default_action, nullptr);
  }
  // Blocked from before fork, the signals wait as pending until taken: none
  // ends this process in the meantime, and the child's end is not missed.
  // The child starts with the mask this process had.
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &waited, &previous);
  const bool launched = Launch(process, command, nullptr, nullptr, &previous);
  if (launched)
    WaitPassingOnSignals(process, waited);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  if (reaps_unseen)
    sigaction(SIGCHLD, &child_action, nullptr);
  return launched;
}

}  // namespace pacemeter
