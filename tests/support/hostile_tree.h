// A system tree whose files are not what the readers expect, and a way to
// run a reader over it that cannot hang the test program.
//
// A tree saved from another machine (--sysroot) holds whatever its owner put
// there: a FIFO where /proc/cpuinfo belongs blocks a reader that waits on
// it, /dev/zero or a huge sparse file fills the memory of one that reads
// without a limit, a folder makes a stream read raise. HostileTree builds
// such trees in a fresh temporary folder:
//
//   test::HostileTree tree;
//   tree.Put("etc/os-release", test::Hostile::kFifo);
//   internal::ScopedSystemRootForTesting root(tree.root());
//   EXPECT_EQ(test::RunGuarded([] { return LinuxOperatingSystem() ? "a name" : ""; }), "");
//
// RunGuarded runs its check in a child process that an alarm ends, so a
// reader that blocks fails the test instead of hanging it, and a reader that
// reads without a limit runs out of address space (a little above what the
// test program has already mapped) instead of taking the machine's memory.
#ifndef PACEMETER_TESTS_SUPPORT_HOSTILE_TREE_H_
#define PACEMETER_TESTS_SUPPORT_HOSTILE_TREE_H_

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pacemeter::test {

enum class Hostile {
  kFifo,            // a FIFO nobody writes to
  kZeroDevice,      // a symbolic link to /dev/zero: bytes without end
  kSparseGigabyte,  // a regular file of 1 GiB, all of it a hole
  kFolder,          // a folder where a file belongs
  kIoError,         // a regular file whose read fails (EIO): /proc/self/mem
};

inline const char* HostileName(Hostile kind) {
  switch (kind) {
    case Hostile::kFifo:
      return "a FIFO";
    case Hostile::kZeroDevice:
      return "/dev/zero";
    case Hostile::kSparseGigabyte:
      return "a 1 GiB sparse file";
    case Hostile::kFolder:
      return "a folder";
    case Hostile::kIoError:
      return "a file whose read fails";
  }
  return "?";
}

// A system root in a fresh temporary folder, removed with everything in it
// when the object ends.
class HostileTree {
 public:
  HostileTree() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pacemeter-hostile-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("mkdtemp failed for " + pattern);
    root_ = pattern;
  }
  ~HostileTree() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  HostileTree(const HostileTree&) = delete;
  HostileTree& operator=(const HostileTree&) = delete;

  const std::string& root() const { return root_; }

  // Puts `kind` at `relative` (a path under the root, without a leading
  // "/"), creating its folders.
  void Put(const std::string& relative, Hostile kind) const {
    const std::filesystem::path path = Prepare(relative);
    switch (kind) {
      case Hostile::kFifo:
        if (mkfifo(path.c_str(), 0644) != 0)
          throw std::runtime_error("mkfifo failed for " + path.string());
        return;
      case Hostile::kZeroDevice:
        std::filesystem::create_symlink("/dev/zero", path);
        return;
      case Hostile::kSparseGigabyte:
        std::ofstream(path).close();
        std::filesystem::resize_file(path, 1ull << 30);
        return;
      case Hostile::kFolder:
        std::filesystem::create_directory(path);
        return;
      case Hostile::kIoError:
        // The reading process's own memory; reading at offset 0 (never
        // mapped) fails with EIO.
        std::filesystem::create_symlink("/proc/self/mem", path);
        return;
    }
  }

  // Puts a regular file holding `bytes` at `relative`.
  void Write(const std::string& relative, std::string_view bytes) const {
    std::ofstream out(Prepare(relative), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
      throw std::runtime_error("cannot write " + relative);
  }

 private:
  std::filesystem::path Prepare(const std::string& relative) const {
    const std::filesystem::path path = std::filesystem::path(root_) / relative;
    std::filesystem::create_directories(path.parent_path());
    return path;
  }

  std::string root_;
};

// Far longer than any reader takes; only a reader that waits reaches it.
inline constexpr unsigned kHangGuardSeconds = 60;

// Runs `check` in a child process and gives what it returned: empty when the
// check passed, else its own description of the failure. A child that does
// not finish within kHangGuardSeconds, raises, or dies otherwise gives a
// text saying so.
inline std::string RunGuarded(const std::function<std::string()>& check) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0)
    return "pipe failed";
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0)
    return "fork failed";
  if (child == 0) {
    close(pipe_ends[0]);
    alarm(kHangGuardSeconds);
    // A reader without a limit meets bad_alloc here instead of filling the
    // machine's memory. The bound sits above what is already mapped, which
    // a sanitizer's shadow memory makes huge.
    if (std::FILE* statm = std::fopen("/proc/self/statm", "re")) {
      unsigned long long pages = 0;
      if (std::fscanf(statm, "%llu", &pages) == 1) {
        const rlim_t bound = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (512ull << 20);
        const rlimit limit{bound, bound};
        setrlimit(RLIMIT_AS, &limit);
      }
      std::fclose(statm);
    }
    std::string failure;
    try {
      failure = check();
    } catch (const std::exception& error) {
      failure = std::string("raised: ") + error.what();
    }
    (void)!write(pipe_ends[1], failure.data(), failure.size());
    _exit(failure.empty() ? 0 : 1);
  }
  close(pipe_ends[1]);
  std::string failure;
  char chunk[512];
  ssize_t got;
  while ((got = read(pipe_ends[0], chunk, sizeof chunk)) != 0) {
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      break;
    failure.append(chunk, static_cast<size_t>(got));
  }
  close(pipe_ends[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) {
    return WTERMSIG(status) == SIGALRM ? "still reading after the guard's alarm: it waits"
                                       : "ended by signal " + std::to_string(WTERMSIG(status));
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0 && failure.empty())
    return "failed without a reason";
  return failure;
}

}  // namespace pacemeter::test

#endif  // PACEMETER_TESTS_SUPPORT_HOSTILE_TREE_H_
