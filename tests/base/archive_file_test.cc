#include "base/archive_file.h"

#include <functional>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "base/logging.h"
#include "tests/support/archive_test_util.h"

namespace pacemeter {

namespace {

using test::ScratchExecutableDir;
using testing::HasSubstr;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

class ArchiveFileTest : public testing::Test {
 protected:
  void SetUp() override { internal::ResetLoggingForTesting(); }
  ScratchExecutableDir scratch_;
};

TEST_F(ArchiveFileTest, MissingArchiveWarnsWithoutPath) {
  CaptureStderr();
  EXPECT_EQ(OpenArchiveFile("pacemeter.qbox"), nullptr);
  const std::string log = GetCapturedStderr();
  EXPECT_THAT(log, HasSubstr(":WARNING:src/base/archive_file.cc("));
  EXPECT_THAT(log, HasSubstr("] Could not find archive\n"));
  EXPECT_THAT(log, testing::Not(HasSubstr(scratch_.dir())));
}

// Only a regular file is an archive; whatever else stands in its place
// cannot be opened, and the warning names the path tried. A FIFO's open
// would wait for a writer: this test holds the FIFO open for writing itself,
// so that an open that waits cannot hang it.
TEST_F(ArchiveFileTest, AnythingButARegularFileCannotBeOpened) {
  const std::string path = scratch_.dir() + "/pacemeter.qbox";
  const struct {
    const char* what;
    std::function<int()> make;  // a descriptor to close afterwards, or -1
  } cases[] = {
      // A socket exists for stat but cannot be opened, even by root.
      {"socket",
       [&] {
         const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         EXPECT_LT(path.size(), sizeof(address.sun_path));
         path.copy(address.sun_path, sizeof(address.sun_path) - 1);
         EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
         return fd;
       }},
      {"FIFO",
       [&] {
         EXPECT_EQ(mkfifo(path.c_str(), 0644), 0);
         return open(path.c_str(), O_RDWR | O_NONBLOCK);
       }},
      {"directory",
       [&] {
         EXPECT_EQ(mkdir(path.c_str(), 0755), 0);
         return -1;
       }},
      {"device behind a link",
       [&] {
         EXPECT_EQ(symlink("/dev/null", path.c_str()), 0);
         return -1;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int held = c.make();
    StreamArchiveFile archive;
    CaptureStderr();
    EXPECT_FALSE(archive.Open("pacemeter.qbox"));
    EXPECT_THAT(GetCapturedStderr(), HasSubstr("] Could not open archive file at " + path + "\n"));
    EXPECT_FALSE(archive.IsGood());
    EXPECT_EQ(archive.Length(), -1);
    if (held >= 0)
      close(held);
    std::filesystem::remove(path);
  }
}

TEST_F(ArchiveFileTest, ReadsAndSeeksFromTheStart) {
  scratch_.Write("a.qbox", "0123456789");
  auto archive = OpenArchiveFile("a.qbox");
  ASSERT_NE(archive, nullptr);
  EXPECT_EQ(archive->Length(), 10);
  char buffer[4] = {};
  EXPECT_TRUE(archive->Seek(6));
  EXPECT_TRUE(archive->Read(buffer, 4));
  EXPECT_EQ(std::string(buffer, 4), "6789");
  EXPECT_TRUE(archive->Seek(2));
  EXPECT_TRUE(archive->Read(buffer, 3));
  EXPECT_EQ(std::string(buffer, 3), "234");
  EXPECT_TRUE(archive->IsGood());
}

TEST_F(ArchiveFileTest, SeekBeyondEndSucceedsAndOnlyANonEmptyReadFails) {
  scratch_.Write("a.qbox", "0123456789");
  auto archive = OpenArchiveFile("a.qbox");
  ASSERT_NE(archive, nullptr);
  char buffer[1] = {};
  EXPECT_TRUE(archive->Seek(1000));
  EXPECT_TRUE(archive->Read(buffer, 0));
  EXPECT_TRUE(archive->IsGood());
  EXPECT_FALSE(archive->Read(buffer, 1));
  EXPECT_FALSE(archive->IsGood());
}

// A file of 2 GiB or more is measured whole (64-bit offsets in every build;
// a 32-bit stat would refuse it) and reads below 2^31 work as in any other.
TEST_F(ArchiveFileTest, FileOfMoreThan4GiBKeepsItsWholeLength) {
  scratch_.Write("big.qbox", "0123456789");
  std::filesystem::resize_file(scratch_.dir() + "/big.qbox", uint64_t{5} << 30);  // sparse
  auto archive = OpenArchiveFile("big.qbox");
  ASSERT_NE(archive, nullptr);
  EXPECT_EQ(archive->Length(), int64_t{5} << 30);
  char buffer[4] = {};
  EXPECT_TRUE(archive->Seek(6));
  EXPECT_TRUE(archive->Read(buffer, 4));
  EXPECT_EQ(std::string(buffer, 4), "6789");
  EXPECT_TRUE(archive->Seek(0x7FFFFFF0));
  EXPECT_TRUE(archive->Read(buffer, 4));
  EXPECT_EQ(std::string(buffer, 4), std::string(4, '\0'));
}

// Each way to fail leaves the reader failed for good: a short read, a
// negative count and a negative offset.
TEST_F(ArchiveFileTest, FailuresAreSticky) {
  scratch_.Write("a.qbox", "0123456789");
  const std::vector<std::function<bool(ArchiveFile&)>> failures = {
      [](ArchiveFile& a) {
        char buffer[11];
        return a.Read(buffer, 11);
      },
      [](ArchiveFile& a) {
        char buffer[1];
        return a.Read(buffer, -1);
      },
      [](ArchiveFile& a) { return a.Seek(-1); },
      [](ArchiveFile& a) { return a.Seek(static_cast<int32_t>(0x80000000u)); },
  };
  for (size_t i = 0; i < failures.size(); ++i) {
    SCOPED_TRACE(i);
    auto archive = OpenArchiveFile("a.qbox");
    ASSERT_NE(archive, nullptr);
    EXPECT_FALSE(failures[i](*archive));
    char buffer[1];
    EXPECT_FALSE(archive->Seek(0));
    EXPECT_FALSE(archive->Read(buffer, 1));
    EXPECT_FALSE(archive->IsGood());
  }
}

// The resource directory is the second place to look. On Linux it is the
// executable's directory again, so only an override sets it apart.
TEST_F(ArchiveFileTest, FallsBackToTheResourceDirectory) {
  ScratchExecutableDir executable;  // empty: GetPath(kPathExecutableDir) now answers with it
  OverridePath(kPathResourceDir, scratch_.dir());
  scratch_.Write("pacemeter.qbox", "resource");

  auto archive = OpenArchiveFile("pacemeter.qbox");
  ASSERT_NE(archive, nullptr);
  EXPECT_EQ(archive->Length(), 8);

  // Where both hold the archive, the executable's directory wins.
  executable.Write("pacemeter.qbox", "beside");
  archive = OpenArchiveFile("pacemeter.qbox");
  ASSERT_NE(archive, nullptr);
  EXPECT_EQ(archive->Length(), 6);
}

TEST_F(ArchiveFileTest, FindsTheArchiveBesideTheExecutable) {
  scratch_.Write("pacemeter.qbox", "x");
  // Another working directory must not matter.
  const std::string old_cwd = std::filesystem::current_path();
  std::filesystem::current_path("/");
  auto archive = OpenArchiveFile("pacemeter.qbox");
  std::filesystem::current_path(old_cwd);
  ASSERT_NE(archive, nullptr);
  EXPECT_EQ(archive->Length(), 1);
}

}  // namespace

}  // namespace pacemeter
