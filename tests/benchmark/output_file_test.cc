/*
 * Tests WriteFileAtomically. Replacing a file leaves only the new content and no extra names in
 * the folder, and new files take their permissions from the umask. A bare name resolves against
 * the working directory, and a failure reports the path and the system's reason while leaving the
 * folder untouched.
 */
#include "benchmark/output_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/test_util.h"

namespace pacemeter::benchmark {

namespace {

namespace fs = std::filesystem;

// Sorting makes the comparison independent of directory iteration order.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(OutputFileTest, CreatesAndReplaces) {
  test::TempDir dir;
  const std::string path = (dir.path() / "run.json").string();
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(path, "first", &error)) << error;
  EXPECT_EQ(test::ReadFile(path), "first");
  ASSERT_TRUE(WriteFileAtomically(path, "second, longer", &error)) << error;
  EXPECT_EQ(test::ReadFile(path), "second, longer");
  // Only run.json remains after two writes, so no temporary file is left beside it.
  EXPECT_THAT(Names(dir.path()), testing::ElementsAre("run.json"));
}

TEST(OutputFileTest, NewFileFollowsTheUmask) {
  test::TempDir dir;
  const std::string path = (dir.path() / "run.json").string();
  // Under umask 027 the file must end up 0640, owner read-write and group read. The old mask is
  // restored before any assertion can return early.
  const mode_t previous = umask(027);
  std::string error;
  const bool written = WriteFileAtomically(path, "x", &error);
  umask(previous);
  ASSERT_TRUE(written) << error;
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
}

// A file name relative to the working directory, with no folder part.
TEST(OutputFileTest, PlainFileName) {
  test::TempDir dir;
  const fs::path previous = fs::current_path();
  // The working directory is restored before the ASSERT, so a failure cannot leave the process
  // inside a folder that TempDir then deletes.
  fs::current_path(dir.path());
  std::string error;
  const bool written = WriteFileAtomically("run.json", "x", &error);
  fs::current_path(previous);
  ASSERT_TRUE(written) << error;
  EXPECT_EQ(test::ReadFile(dir.path() / "run.json"), "x");
}

// Each failure names the file and leaves what was there, and no temporary
// file.
TEST(OutputFileTest, FailuresNameTheFileAndLeaveNothingBehind) {
  test::TempDir dir;
  test::WriteFile(dir.path() / "old.json", "old");
  fs::create_directory(dir.path() / "folder");
  test::WriteFile(dir.path() / "folder" / "inside", "kept");
  // The reasons are the standard strerror texts for a missing parent, a target that is a folder
  // and a parent that is a regular file.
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
  EXPECT_THAT(Names(dir.path()), testing::ElementsAre("folder", "old.json"));
  EXPECT_THAT(Names(dir.path() / "folder"), testing::ElementsAre("inside"));
  EXPECT_EQ(test::ReadFile(dir.path() / "old.json"), "old");
}

}  // namespace

}  // namespace pacemeter::benchmark
