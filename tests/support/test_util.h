// Helpers every test program may use: a temporary directory that cleans up
// after itself, and whole-file reads and writes.
//
//   test::TempDir dir;                          // /tmp/pacemeter-test-XXXXXX
//   test::WriteFile(dir.path() / "a/b.txt", "x");   // creates a/
//   test::ReadFile(dir.path() / "a/b.txt")      // -> "x"; "" when missing
#ifndef PACEMETER_TESTS_SUPPORT_TEST_UTIL_H_
#define PACEMETER_TESTS_SUPPORT_TEST_UTIL_H_

#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pacemeter::test {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes out of scope.
class TempDir {
 public:
  explicit TempDir(std::string_view prefix = "pacemeter-test") {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// The whole file as bytes; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Replaces the file with `bytes`, creating its directory first.
inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  if (path.has_parent_path())
    std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out)
    throw std::runtime_error("cannot write " + path.string());
}

// Why this test program cannot start the programs built beside it, or ""
// when it can. A 32-bit build on a kernel that runs no 32-bit programs
// (ia32_emulation=off) runs its tests under qemu-i386 (see
// cmake/toolchains/i686-linux-gnu.cmake), but the launcher, qbox and
// benchmark programs such a test starts are refused by the kernel: those
// tests skip with this reason. The i386 dynamic loader, an i386 program
// itself, tells.
inline std::string WhyBuiltProgramsCannotRun() {
#if defined(__i386__)
  static const std::string reason = [] {
    const int status = std::system("/lib/ld-linux.so.2 --version >/dev/null 2>&1");
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
      return std::string();
    return std::string(
        "this kernel runs no 32-bit programs, so a 32-bit test cannot start the 32-bit "
        "programs it tests (the test itself runs under qemu-i386)");
  }();
  return reason;
#else
  return std::string();
#endif
}

}  // namespace pacemeter::test

#endif  // PACEMETER_TESTS_SUPPORT_TEST_UTIL_H_
