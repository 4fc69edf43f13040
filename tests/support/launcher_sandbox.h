// A temporary directory holding a copy of the built launcher, in which tests
// place child programs and run the launcher as a user would.
#ifndef PACEMETER_TESTS_SUPPORT_LAUNCHER_SANDBOX_H_
#define PACEMETER_TESTS_SUPPORT_LAUNCHER_SANDBOX_H_

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <stddef.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_util.h"

namespace pacemeter {

namespace test {

namespace fs = std::filesystem;

struct RunResult {
  int status = -1;  // exit status, or 128 + signal when a signal ended it
  std::string out;
  std::string err;
  bool hung = false;  // killed after a minute
};

// How Start runs a program, beyond its argument vector.
struct RunOptions {
  std::vector<std::string> env = {};  // added to this process's environment
  bool fail_fork = false;             // the program cannot create processes
  std::string working_dir = {};       // empty: this test's own
  std::vector<int> ignored_signals = {};
  // A terminal (the slave side of a pseudo-terminal) that becomes the
  // program's controlling terminal and standard input, in a session of its
  // own: the terminal's Ctrl-C reaches the program's process group.
  std::string terminal = {};
};

using test::ReadFile;

// Makes every later process creation of this process and what it executes
// fail with EAGAIN, as on a system out of processes; threads may still be
// created (sanitizer run times need them). Works for statically linked
// programs too, unlike a preloaded fork.
// The system call numbers are those of this build's headers, so the filter
// looks only at calls made in this build's architecture.
inline bool RefuseProcessCreation() {
#if defined(__x86_64__)
  constexpr uint32_t kArchitecture = AUDIT_ARCH_X86_64;
#else
  constexpr uint32_t kArchitecture = AUDIT_ARCH_I386;
#endif
  struct sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArchitecture, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fork, 6, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_vfork, 5, 0),
      // clone3 hides its flags in memory: "not here" makes libc fall back
      // to clone, whose flags can be seen.
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone3, 5, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      // A clone that shares memory is a thread: allowed.
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, args[0])),
      BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, CLONE_VM, 2, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EAGAIN),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  struct sock_fprog program = {static_cast<unsigned short>(sizeof filter / sizeof filter[0]),
                               filter};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

class LauncherSandbox {
 public:
  // The launcher is copied into a fresh directory, with the archive beside
  // it when asked for and the build has one.
  explicit LauncherSandbox(const std::string& launcher, bool with_archive = false)
      : shipped_archive_(fs::path(launcher).parent_path() / "pacemeter.qbox") {
    launcher_ = dir_ / "pacemeter";
    fs::copy_file(launcher, launcher_);
    if (with_archive)
      AddArchive();
  }

  // Copies the archive the build ships beside the launcher, when there is
  // one.
  void AddArchive() const {
    if (fs::exists(shipped_archive_))
      fs::copy_file(shipped_archive_, dir_ / "pacemeter.qbox",
                    fs::copy_options::overwrite_existing);
  }

  const fs::path& dir() const { return dir_; }
  const fs::path& launcher() const { return launcher_; }
  fs::path record() const { return dir_ / "record"; }

  // Copies a program into the directory under the given name.
  void Install(const std::string& program, const std::string& name, mode_t mode = 0755) {
    const fs::path target = dir_ / name;
    fs::create_directories(target.parent_path());
    fs::copy_file(program, target, fs::copy_options::overwrite_existing);
    chmod(target.c_str(), mode);
  }

  // Starts `executable` with exactly the argument vector `argv` (argv[0]
  // included; an empty vector gives the program argc == 0), its output
  // streams going to files that Finish reads. A relative `executable` is
  // found from the working directory.
  pid_t Start(const std::string& executable,
              const std::vector<std::string>& argv,
              const RunOptions& options = {}) const {
    std::vector<std::string> environment = options.env;
    environment.push_back("PACEMETER_TEST_RECORD=" + record().string());
    for (char** e = environ; *e; ++e)
      environment.emplace_back(*e);
    std::vector<char*> args, envp;
    for (const auto& a : argv)
      args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : environment)
      envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const std::string out = (dir_ / "stdout").string(), err = (dir_ / "stderr").string();

    const pid_t pid = fork();
    if (pid == 0) {
      if (!options.terminal.empty()) {
        // A session leader's first terminal becomes its controlling one.
        const int tty = setsid() < 0 ? -1 : open(options.terminal.c_str(), O_RDWR);
        if (tty < 0 || dup2(tty, STDIN_FILENO) < 0)
          _exit(97);
        if (tty != STDIN_FILENO)
          close(tty);
      }
      const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(out_fd, STDOUT_FILENO);
      dup2(err_fd, STDERR_FILENO);
      for (int signal : options.ignored_signals)
        ::signal(signal, SIG_IGN);
      if (!options.working_dir.empty() && chdir(options.working_dir.c_str()) != 0)
        _exit(96);
      if (options.fail_fork && !RefuseProcessCreation())
        _exit(98);
      execve(executable.c_str(), args.data(), envp.data());
      _exit(99);
    }
    return pid;
  }

  // Waits for a started program and collects its status and output. One
  // that has not ended after a minute is taken to hang: it is killed.
  RunResult Finish(pid_t pid) const {
    RunResult result;
    int status = 0;
    for (int waited_ms = 0; waitpid(pid, &status, WNOHANG) == 0; waited_ms += 10) {
      if (waited_ms >= 60'000 && !result.hung) {
        kill(pid, SIGKILL);
        result.hung = true;
      }
      usleep(10'000);
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = ReadFile(dir_ / "stdout");
    result.err = ReadFile(dir_ / "stderr");
    return result;
  }

  RunResult Run(const std::string& executable,
                const std::vector<std::string>& argv,
                const std::vector<std::string>& env = {},
                bool fail_fork = false) const {
    return Finish(Start(executable, argv, {.env = env, .fail_fork = fail_fork}));
  }

  // Runs the sandbox's launcher with argv[0] = "pacemeter" and the arguments.
  RunResult RunLauncher(const std::vector<std::string>& arguments,
                        const std::vector<std::string>& env = {},
                        bool fail_fork = false) const {
    return Finish(StartLauncher(arguments, {.env = env, .fail_fork = fail_fork}));
  }

  // Starts the sandbox's launcher like RunLauncher, for Finish to collect.
  pid_t StartLauncher(const std::vector<std::string>& arguments,
                      const RunOptions& options = {}) const {
    std::vector<std::string> argv{"pacemeter"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return Start(launcher_.string(), argv, options);
  }

  // Waits until the recording child has written `entry` (a minute at most);
  // true when it has.
  bool AwaitRecorded(const std::string& entry) const {
    for (int waited_ms = 0; waited_ms < 60'000; waited_ms += 10) {
      if (const auto recorded = Recorded();
          recorded && std::find(recorded->begin(), recorded->end(), entry) != recorded->end()) {
        return true;
      }
      usleep(10'000);
    }
    return false;
  }

  // The argument vectors the recording child wrote, one per run, and what
  // else it recorded, or nullopt when no child ran.
  std::optional<std::vector<std::string>> Recorded() const {
    if (!fs::exists(record()))
      return std::nullopt;
    const std::string bytes = ReadFile(record());
    std::vector<std::string> args;
    size_t start = 0;
    for (size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1) {
      args.push_back(bytes.substr(start, end - start));
    }
    return args;
  }

 private:
  test::TempDir temp_{"pacemeter-launcher"};
  fs::path dir_ = temp_.path();
  fs::path shipped_archive_;
  fs::path launcher_;
};

}  // namespace test

}  // namespace pacemeter

#endif  // PACEMETER_TESTS_SUPPORT_LAUNCHER_SANDBOX_H_
