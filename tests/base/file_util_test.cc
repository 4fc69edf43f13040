#include "base/file_util.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <thread>

#include "tests/support/test_util.h"

namespace pacemeter {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::StartsWith;

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t ModeOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
  return status.st_mode;
}

// ---- Reading ----

TEST(ReadFileToStringTest, ReadsWholeFilesUpToTheLimit) {
  test::TempDir dir;
  test::WriteFile(dir.path() / "empty", "");
  test::WriteFile(dir.path() / "ten", "0123456789");
  const struct {
    const char* name;
    size_t limit;
    bool ok;
    std::string contents_or_error;
  } cases[] = {
      {"empty", 0, true, ""},
      {"ten", 10, true, "0123456789"},
      {"ten", 9, false, "larger than 9 bytes, the most that is read"},
      {"missing", 10, false, "No such file or directory"},
      {".", 10, false, "Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " limit " + std::to_string(c.limit));
    std::string contents = "stale", error;
    const bool ok = ReadFileToString((dir.path() / c.name).string(), c.limit, &contents, &error);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(ok ? contents : error, c.contents_or_error);
    if (!ok) {
      EXPECT_EQ(contents, "");
    }
  }
}

// The kernel's files claim a size of 0 or 4096 whatever they hold: they are
// read to their end, and still stop at the limit.
TEST(ReadFileToStringTest, PseudoFilesAreReadToTheirEnd) {
  std::string status, error;
  ASSERT_TRUE(ReadFileToString("/proc/self/status", 1 << 20, &status, &error)) << error;
  EXPECT_THAT(status, StartsWith("Name:"));
  EXPECT_FALSE(ReadFileToString("/proc/self/status", 16, &status, &error));
  EXPECT_EQ(error, "larger than 16 bytes, the most that is read");
}

// Neither a FIFO nor a device is read: the FIFO would block until a writer
// comes, /dev/zero would never end.
TEST(ReadFileToStringTest, RefusesWhatIsNotARegularFileWithoutWaiting) {
  test::TempDir dir;
  const fs::path fifo = dir.path() / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo.string(), std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    std::string contents, error;
    EXPECT_FALSE(ReadFileToString(path, 1 << 20, &contents, &error));
    EXPECT_EQ(error, "not a regular file");
    EXPECT_FALSE(ReadFilePrefix(path, 1 << 20, &contents, &error));
  }
}

TEST(ReadFilePrefixTest, KeepsTheFirstBytesOfALongerFile) {
  test::TempDir dir;
  test::WriteFile(dir.path() / "ten", "0123456789");
  std::string contents, error;
  ASSERT_TRUE(ReadFilePrefix((dir.path() / "ten").string(), 4, &contents, &error)) << error;
  EXPECT_EQ(contents, "0123");
  ASSERT_TRUE(ReadFilePrefix((dir.path() / "ten").string(), 100, &contents, &error)) << error;
  EXPECT_EQ(contents, "0123456789");
}

TEST(ByteCountTextTest, NamesRoundUnits) {
  EXPECT_EQ(ByteCountText(4 << 20), "4 MiB");
  EXPECT_EQ(ByteCountText(16 << 10), "16 KiB");
  EXPECT_EQ(ByteCountText(1000), "1000 bytes");
  EXPECT_EQ(ByteCountText((1 << 20) + 1024), "1025 KiB");
}

// ---- Writing ----

TEST(WriteFileAtomicallyTest, CreatesAndReplacesLeavingNothingElse) {
  test::TempDir dir;
  const std::string path = (dir.path() / "run.json").string();
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(path, "first", &error)) << error;
  EXPECT_EQ(test::ReadFile(path), "first");
  ASSERT_TRUE(WriteFileAtomically(path, "second, longer", &error)) << error;
  EXPECT_EQ(test::ReadFile(path), "second, longer");
  EXPECT_THAT(Names(dir.path()), ElementsAre("run.json"));
}

TEST(WriteFileAtomicallyTest, NewFileFollowsTheUmaskAndAnOldOneKeepsItsMode) {
  test::TempDir dir;
  const fs::path path = dir.path() / "run.json";
  const mode_t previous = umask(027);
  std::string error;
  const bool written = WriteFileAtomically(path.string(), "x", &error);
  umask(previous);
  ASSERT_TRUE(written) << error;
  EXPECT_EQ(ModeOf(path) & 07777, 0640u);

  ASSERT_EQ(chmod(path.c_str(), 0604), 0);
  ASSERT_TRUE(WriteFileAtomically(path.string(), "y", &error)) << error;
  EXPECT_EQ(ModeOf(path) & 07777, 0604u);
}

// A file name relative to the working directory, with no folder part.
TEST(WriteFileAtomicallyTest, PlainFileName) {
  test::TempDir dir;
  const fs::path previous = fs::current_path();
  fs::current_path(dir.path());
  std::string error;
  const bool written = WriteFileAtomically("run.json", "x", &error);
  fs::current_path(previous);
  ASSERT_TRUE(written) << error;
  EXPECT_EQ(test::ReadFile(dir.path() / "run.json"), "x");
}

// Each failure names the file and leaves what was there, and no temporary
// file.
TEST(WriteFileAtomicallyTest, FailuresNameTheFileAndLeaveNothingBehind) {
  test::TempDir dir;
  test::WriteFile(dir.path() / "old.json", "old");
  fs::create_directory(dir.path() / "folder");
  test::WriteFile(dir.path() / "folder" / "inside", "kept");
  const std::pair<std::string, std::string> cases[] = {
      {(dir.path() / "missing" / "run.json").string(), "No such file or directory"},
      {(dir.path() / "folder").string(), "Is a directory"},
      {(dir.path() / "old.json" / "run.json").string(), "Not a directory"},
  };
  for (const auto& [path, reason] : cases) {
    SCOPED_TRACE(path);
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(path, "new", &error));
    EXPECT_EQ(error, "cannot write \"" + path + "\": " + reason);
  }
  EXPECT_THAT(Names(dir.path()), ElementsAre("folder", "old.json"));
  EXPECT_THAT(Names(dir.path() / "folder"), ElementsAre("inside"));
  EXPECT_EQ(test::ReadFile(dir.path() / "old.json"), "old");
}

// A link stays a link: the file it names gets the bytes, and a dangling
// link's target is created.
TEST(WriteFileAtomicallyTest, FollowsSymbolicLinks) {
  test::TempDir dir;
  test::WriteFile(dir.path() / "real.json", "old");
  fs::create_symlink("real.json", dir.path() / "link.json");
  fs::create_symlink(dir.path() / "new.json", dir.path() / "dangling.json");
  std::string error;
  ASSERT_TRUE(WriteFileAtomically((dir.path() / "link.json").string(), "via link", &error))
      << error;
  ASSERT_TRUE(WriteFileAtomically((dir.path() / "dangling.json").string(), "made", &error))
      << error;
  EXPECT_TRUE(S_ISLNK(ModeOf(dir.path() / "link.json")));
  EXPECT_TRUE(S_ISLNK(ModeOf(dir.path() / "dangling.json")));
  EXPECT_EQ(test::ReadFile(dir.path() / "real.json"), "via link");
  EXPECT_EQ(test::ReadFile(dir.path() / "new.json"), "made");
  EXPECT_THAT(Names(dir.path()),
              ElementsAre("dangling.json", "link.json", "new.json", "real.json"));
}

// A FIFO is written through to its reader and stays a FIFO.
TEST(WriteFileAtomicallyTest, WritesThroughAFifo) {
  test::TempDir dir;
  const fs::path fifo = dir.path() / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] { received = test::ReadFile(fifo); });
  std::string error;
  const bool written = WriteFileAtomically(fifo.string(), "streamed", &error);
  reader.join();
  ASSERT_TRUE(written) << error;
  EXPECT_EQ(received, "streamed");
  EXPECT_TRUE(S_ISFIFO(ModeOf(fifo)));
}

// Standard output named as a path reaches the descriptor the program
// holds: here the write end of a pipe.
TEST(WriteFileAtomicallyTest, WritesThroughTheProgramsOwnDescriptors) {
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  std::string error;
  const std::string path = "/proc/self/fd/" + std::to_string(pipe_fds[1]);
  EXPECT_TRUE(WriteFileAtomically(path, "through", &error)) << error;
  close(pipe_fds[1]);
  char buffer[32] = {};
  const ssize_t got = read(pipe_fds[0], buffer, sizeof buffer);
  close(pipe_fds[0]);
  EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<size_t>(got) : 0), "through");
}

// A device node is never replaced by a regular file. The node is made by
// the test in its scratch folder (that needs root, as CI is).
TEST(WriteFileAtomicallyTest, ACharacterDeviceStaysADevice) {
  test::TempDir dir;
  const fs::path null_device = dir.path() / "null";
  if (mknod(null_device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
    GTEST_SKIP() << "mknod needs root: " << strerror(errno);
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(null_device.string(), "discarded", &error)) << error;
  EXPECT_TRUE(S_ISCHR(ModeOf(null_device)));
  EXPECT_THAT(Names(dir.path()), ElementsAre("null"));
}

}  // namespace
}  // namespace pacemeter
