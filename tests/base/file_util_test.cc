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

// In a shared sticky folder (as /tmp) the writer keeps the kernel's rule
// for other users' entries even as root, where the kernel itself lets root
// through: a link is followed only when it belongs to the caller or to the
// folder's owner, and another user's file is never replaced. Each case
// plants one entry "run.json" in its own folder, which the check before a
// run and the writer both judge alike.
TEST(WriteFileAtomicallyTest, SharedStickyFolderKeepsOtherUsersEntries) {
  if (geteuid() != 0)
    GTEST_SKIP() << "planting another user's entries needs root";
  constexpr uid_t kOther = 54321;
  enum class Entry { kLinkToTarget, kDanglingLink, kFile };
  const struct {
    const char* name;
    mode_t folder_mode;
    uid_t folder_owner;
    Entry entry;
    uid_t entry_owner;
    const char* refusal;  // nullptr: written
  } cases[] = {
      {"another user's link", 01777, 0, Entry::kLinkToTarget, kOther,
       "a symbolic link of another user in a shared sticky folder"},
      {"another user's dangling link", 01777, 0, Entry::kDanglingLink, kOther,
       "a symbolic link of another user in a shared sticky folder"},
      {"another user's file", 01777, 0, Entry::kFile, kOther,
       "a file of another user in a shared sticky folder"},
      {"the caller's own link", 01777, 0, Entry::kLinkToTarget, 0, nullptr},
      {"the folder owner's link", 01777, kOther, Entry::kLinkToTarget, kOther, nullptr},
      {"the folder owner's file", 01777, kOther, Entry::kFile, kOther, nullptr},
      {"a link in a folder without the sticky bit", 0777, 0, Entry::kLinkToTarget, kOther, nullptr},
      {"a link in a sticky folder only its owner writes", 01755, 0, Entry::kLinkToTarget, kOther,
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    // The file the link points at, root's own, outside the shared folder
    // (as /etc/shadow would be).
    const fs::path target = dir.path() / "target";
    const fs::path missing = dir.path() / "created-by-link";
    test::WriteFile(target, "secret");
    const fs::path shared = dir.path() / "shared";
    ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
    ASSERT_EQ(chown(shared.c_str(), c.folder_owner, 0), 0);
    ASSERT_EQ(chmod(shared.c_str(), c.folder_mode), 0);
    const fs::path entry = shared / "run.json";
    switch (c.entry) {
      case Entry::kLinkToTarget:
        fs::create_symlink(target, entry);
        break;
      case Entry::kDanglingLink:
        fs::create_symlink(missing, entry);
        break;
      case Entry::kFile:
        test::WriteFile(entry, "theirs");
        break;
    }
    ASSERT_EQ(lchown(entry.c_str(), c.entry_owner, 0), 0);

    const std::string path = entry.string();
    const std::string check = WhyFileCannotBeWritten(path);
    std::string error;
    const bool written = WriteFileAtomically(path, "document", &error);
    if (c.refusal != nullptr) {
      const std::string line = "cannot write \"" + path + "\": " + c.refusal;
      EXPECT_EQ(check, line);
      EXPECT_FALSE(written);
      EXPECT_EQ(error, line);
      EXPECT_EQ(test::ReadFile(target), "secret");
      EXPECT_FALSE(fs::exists(fs::symlink_status(missing)));
      struct stat status {};
      ASSERT_EQ(lstat(entry.c_str(), &status), 0);
      EXPECT_EQ(status.st_uid, c.entry_owner);
      if (c.entry == Entry::kFile)
        EXPECT_EQ(test::ReadFile(entry), "theirs");
      else
        EXPECT_TRUE(S_ISLNK(status.st_mode));
    } else {
      EXPECT_EQ(check, "");
      EXPECT_TRUE(written) << error;
      EXPECT_EQ(test::ReadFile(entry), "document");
    }
    // Nothing of the writer's is left in either folder.
    EXPECT_THAT(Names(shared), ElementsAre("run.json"));
  }
}

// The check before long work names the same problems as the writer, and
// creates nothing.
TEST(WhyFileCannotBeWrittenTest, AnswersAsTheWriterWithoutWriting) {
  test::TempDir dir;
  fs::create_directory(dir.path() / "folder");
  test::WriteFile(dir.path() / "old.json", "old");
  fs::create_symlink("loop", dir.path() / "loop");
  const std::pair<fs::path, std::string> cases[] = {
      {dir.path() / "new.json", ""},
      {dir.path() / "old.json", ""},
      {"/dev/null", ""},
      {dir.path() / "missing" / "run.json", "No such file or directory"},
      {dir.path() / "folder", "Is a directory"},
      {dir.path() / "loop", "Too many levels of symbolic links"},
  };
  for (const auto& [path, reason] : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(WhyFileCannotBeWritten(path.string()),
              reason.empty() ? "" : "cannot write \"" + path.string() + "\": " + reason);
  }
  EXPECT_THAT(Names(dir.path()), ElementsAre("folder", "loop", "old.json"));
  EXPECT_EQ(test::ReadFile(dir.path() / "old.json"), "old");
}

TEST(NamesSameFileTest, SameFileOrTheSameNameToBe) {
  test::TempDir dir;
  test::WriteFile(dir.path() / "r.db", "db");
  test::WriteFile(dir.path() / "other.db", "other");
  fs::create_directory(dir.path() / "sub");
  fs::create_hard_link(dir.path() / "r.db", dir.path() / "hard.db");
  fs::create_symlink("../r.db", dir.path() / "sub" / "link.db");
  fs::create_symlink("r.db-wal", dir.path() / "to-wal");
  const std::string db = (dir.path() / "r.db").string();
  const struct {
    fs::path path;
    std::string other;
    bool same;
  } cases[] = {
      {dir.path() / "r.db", db, true},
      {dir.path() / "sub" / ".." / "r.db", db, true},
      {dir.path() / "hard.db", db, true},
      {dir.path() / "sub" / "link.db", db, true},
      {dir.path() / "other.db", db, false},
      {dir.path() / "r.db-wal", db + "-wal", true},
      {dir.path() / "sub" / ".." / "r.db-wal", db + "-wal", true},
      {dir.path() / "to-wal", db + "-wal", true},
      {dir.path() / "sub" / "r.db-wal", db + "-wal", false},
      {dir.path() / "r.db-shm", db + "-wal", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(NamesSameFile(c.path.string(), c.other), c.same);
  }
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
