// The built launcher, run end to end from temporary directories with a child
// that records its argument vector.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <stdexcept>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/gadget/base_system.h"
#include "base/gadget/db.h"
#include "base/logging.h"
#include "launcher/launcher.h"
#include "tests/support/archive_test_util.h"
#include "tests/support/launcher_sandbox.h"

namespace pacemeter {

namespace {

using test::LauncherSandbox;
using test::RunOptions;
using test::RunResult;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Optional;
using Args = std::vector<std::string>;

constexpr char kChild[] = RECORDING_CHILD_PATH;

// Packs one asset into the archive "pacemeter.qbox" in `dir` with the built
// qbox tool.
void PackAsset(const std::filesystem::path& dir,
               const std::string& name,
               const std::string& contents,
               bool compressed) {
  const auto file = dir / "asset";
  std::ofstream(file, std::ios::binary) << contents;
  const std::string command =
      std::string("'") + PACEMETER_BIN_DIR + "/qbox' create '" + (dir / "pacemeter.qbox").string() +
      "' " + (compressed ? "" : "--store-all ") + "'" + name + "=" + file.string() + "' >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

void PackCatalog(const std::filesystem::path& dir, const std::string& catalog, bool compressed) {
  PackAsset(dir, "l10n/en.json", catalog, compressed);
}

class LauncherTest : public testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = test::WhyBuiltProgramsCannotRun(); !why.empty())
      GTEST_SKIP() << why;
  }
  // Messages come out as empty lines without the archive, which keeps the
  // expected output of this suite exact; their texts are tested with the
  // catalog.
  LauncherSandbox sandbox_{LAUNCHER_PATH, /*with_archive=*/false};
  std::string Child(const std::string& name) const { return (sandbox_.dir() / name).string(); }
};

// Without "--arch" the launcher identifies the processor, which names it
// through the device database of the shipped archive, and runs x86_64.
TEST_F(LauncherTest, NoArgumentsRunsTheNativeChild) {
  sandbox_.AddArchive();
  sandbox_.Install(kChild, "pacemeter_x86_64");
  const RunResult run = sandbox_.RunLauncher({});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_THAT(sandbox_.Recorded(),
              Optional(ElementsAre(Child("pacemeter_x86_64"), "--argv0", "pacemeter")));
}

TEST_F(LauncherTest, ArchitectureValues) {
  sandbox_.Install(kChild, "pacemeter_x86_64");
  sandbox_.Install(kChild, "pacemeter_x86_32");
  sandbox_.Install(kChild, "pacemeter_--fast");
  sandbox_.Install(kChild, "pacemeter_");
  sandbox_.Install(kChild, "pacemeter_arm64");
  const struct {
    Args arguments;
    const char* child;
  } kCases[] = {
      {{"--arch", "64"}, "pacemeter_x86_64"},
      {{"--arch", "64bit"}, "pacemeter_x86_64"},
      {{"--arch", "x86_64"}, "pacemeter_x86_64"},
      {{"--arch", "32"}, "pacemeter_x86_32"},
      {{"--arch", "32bit"}, "pacemeter_x86_32"},
      {{"--arch", "arm64"}, "pacemeter_arm64"},
      {{"--arch", "--fast"}, "pacemeter_--fast"},  // a value may begin with "--"
      {{"--arch", ""}, "pacemeter_"},
      {{"--arch", "32", "--arch", "64"}, "pacemeter_x86_64"},  // the last wins
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    std::filesystem::remove(sandbox_.record());
    const RunResult run = sandbox_.RunLauncher(c.arguments);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_THAT(sandbox_.Recorded(), Optional(ElementsAre(Child(c.child), "--argv0", "pacemeter")))
        << "neither \"--arch\" nor its value is forwarded";
  }
}

TEST_F(LauncherTest, ForwardedArgumentsKeepOrderAndBytes) {
  sandbox_.Install(kChild, "pacemeter_x86_32");
  const Args arguments = {"first",  "with space", "",          "\xFF\xFE not utf-8",
                          "--arch", "32",         "--arch=64", "--argv0",
                          "-",      "last"};
  const RunResult run = sandbox_.RunLauncher(arguments);
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(
      sandbox_.Recorded(),
      Optional(ElementsAre(Child("pacemeter_x86_32"), "--argv0", "pacemeter", "first", "with space",
                           "", "\xFF\xFE not utf-8", "--arch=64", "--argv0", "-", "last")));
}

TEST_F(LauncherTest, ArchWithoutValue) {
  sandbox_.Install(kChild, "pacemeter_x86_64");
  for (const Args& arguments : {Args{"--arch"}, Args{"a", "--arch", "64", "--arch"}}) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const RunResult run = sandbox_.RunLauncher(arguments);
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.out, "\n") << "the message goes to standard output";
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(sandbox_.Recorded(), std::nullopt) << "no child even though one exists";
  }
}

TEST_F(LauncherTest, MissingChild) {
  // "64" looks for pacemeter_x86_64, never for pacemeter_64.
  sandbox_.Install(kChild, "pacemeter_64");
  // A value with "/" would reach outside the launcher's directory.
  std::filesystem::create_directory(sandbox_.dir() / "pacemeter_x");
  sandbox_.Install(kChild, "x86_64");
  std::filesystem::create_directory(sandbox_.dir() / "sub");
  sandbox_.Install(kChild, "sub/pacemeter_y");

  for (const Args& arguments : {Args{"--arch", "64"}, Args{"--arch", "x/../x86_64"},
                                Args{"--arch", "../sub/pacemeter_y"}, Args{"--arch", "nope"}}) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const RunResult run = sandbox_.RunLauncher(arguments);
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "\n") << "the message goes to standard error";
    EXPECT_EQ(sandbox_.Recorded(), std::nullopt);
  }
}

TEST_F(LauncherTest, ChildStatusBecomesTheLauncherStatus) {
  sandbox_.Install(kChild, "pacemeter_x86_64");
  const struct {
    const char* how;
    int status;
  } kCases[] = {{"0", 0}, {"3", 3}, {"255", 255}, {"KILL", 255}};
  for (const auto& c : kCases) {
    const RunResult run =
        sandbox_.RunLauncher({"--arch", "64"}, {std::string("PACEMETER_TEST_EXIT=") + c.how});
    EXPECT_EQ(run.status, c.status) << c.how;
    EXPECT_EQ(run.out + run.err, "") << "no message of the launcher's own";
  }
}

// With SIGCHLD ignored (inherited so) the kernel would reap the child
// unseen; the launcher still learns the child's status.
TEST_F(LauncherTest, ChildStatusSurvivesAnIgnoredSigchld) {
  sandbox_.Install(kChild, "pacemeter_x86_64");
  const RunResult run = sandbox_.Finish(sandbox_.StartLauncher(
      {"--arch", "64"}, {.env = {"PACEMETER_TEST_EXIT=3"}, .ignored_signals = {SIGCHLD}}));
  EXPECT_EQ(run.status, 3);
  EXPECT_FALSE(run.hung);
}

// A FIFO in place of the archive would block the launcher in its open until
// a writer came; it counts as an archive that cannot be opened.
TEST_F(LauncherTest, ArchiveThatIsNotARegularFileCountsAsMissing) {
  sandbox_.Install(kChild, "pacemeter_x86_64");
  ASSERT_EQ(mkfifo((sandbox_.dir() / "pacemeter.qbox").c_str(), 0644), 0);
  RunResult run = sandbox_.RunLauncher({"--arch", "64"});
  EXPECT_FALSE(run.hung);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out + run.err, "");
  EXPECT_THAT(sandbox_.Recorded(),
              Optional(ElementsAre(Child("pacemeter_x86_64"), "--argv0", "pacemeter")));

  run = sandbox_.RunLauncher({"--arch", "none"});
  EXPECT_FALSE(run.hung);
  EXPECT_EQ(run.status, 255);
  EXPECT_EQ(run.err, "\n") << "the message, empty without a catalog";
}

// The catalog's index entry claims 2^31 - 1 bytes, and its 1,522 bytes of
// bzip2 would make good on the claim: refused on the claim alone.
TEST_F(LauncherTest, AssetThatWouldDecompressPastTheLimitIsRefused) {
  test::RawArchive raw;
  raw.entries = {
      {.name = "l10n/en.json",
       .stored = test::ReadFile(PACEMETER_SOURCE_DIR "/tests/data/archive/zeros-2147483647.bz2"),
       .size = 0x7FFFFFFF}};
  ASSERT_EQ(raw.entries[0].stored.size(), 1522u);
  test::WriteFile(sandbox_.dir() / "pacemeter.qbox", raw.Build());
  const RunResult run = sandbox_.RunLauncher({"--arch", "32"});  // no child: a message
  EXPECT_EQ(run.status, 255);
  EXPECT_EQ(run.out, "");
  EXPECT_THAT(run.err, testing::MatchesRegex(
                           "\\[[0-9/]+:ERROR:src/base/file_asset\\.cc\\([0-9]+\\)\\] Asset "
                           "\"l10n/en.json\" would decompress to 2147483647 bytes, more than the "
                           "268435456 bytes an asset may hold\\.\n"
                           "\\[[0-9/]+:ERROR:src/base/asset_manager\\.cc\\([0-9]+\\)\\] "
                           "Unable to decompress asset \"l10n/en.json\"\\.\n"));
}

// A directory tree whose deepest level lies more than 4096 bytes below the
// root, which no absolute path can name: the kernel cannot report a program
// there through /proc/self/exe. Built and removed through descriptors.
class DeepTree {
 public:
  // `levels` directories of `width` bytes each below `top`.
  DeepTree(const std::filesystem::path& top, int levels, size_t width)
      : top_fd_(open(top.c_str(), O_DIRECTORY | O_RDONLY | O_CLOEXEC)) {
    for (int i = 0; i < levels; ++i) {
      relative_ += (i ? "/" : "") + std::string(width, static_cast<char>('a' + i));
      if (mkdirat(top_fd_, relative_.c_str(), 0755) != 0)
        throw std::runtime_error("mkdirat " + relative_);
      made_.push_back(relative_);
    }
  }
  ~DeepTree() {
    for (auto it = made_.rbegin(); it != made_.rend(); ++it)
      unlinkat(top_fd_, it->c_str(), it->size() > relative_.size() ? 0 : AT_REMOVEDIR);
    close(top_fd_);
  }

  // Copies `file` to `name` in the deepest level; its path relative to top.
  std::string Copy(const std::string& file, const std::string& name) {
    const std::string target = relative_ + "/" + name;
    const std::string bytes = test::ReadFile(file);
    const int fd = openat(top_fd_, target.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0755);
    const bool written =
        fd >= 0 && write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (fd >= 0)
      close(fd);
    if (!written)
      throw std::runtime_error("cannot write " + target);
    made_.push_back(target);
    return target;
  }

  const std::string& relative() const { return relative_; }

 private:
  int top_fd_;
  std::string relative_;
  std::vector<std::string> made_;
};

// Without its own location the launcher would look for its child and its
// archive in the working directory. There it finds both, planted; it must
// start neither and read neither.
TEST_F(LauncherTest, RefusesWhenItCannotReadItsOwnLocation) {
  namespace fs = std::filesystem;
  fs::path work = sandbox_.dir();
  for (int i = 0; i < 12; ++i)
    work /= std::string(200, 'w');
  fs::create_directories(work);
  std::filesystem::copy_file(kChild, work / "pacemeter_x86_64");
  fs::permissions(work / "pacemeter_x86_64", fs::perms::owner_all);
  PackCatalog(work, R"({"error_console_arch": "planted catalog"})", /*compressed=*/false);

  DeepTree deep(work, 12, 200);
  const std::string launcher = deep.Copy(LAUNCHER_PATH, "pacemeter");
  ASSERT_LT(launcher.size(), 4096u) << "within reach of a relative path";
  ASSERT_GE(work.string().size() + 1 + launcher.size(), 4096u) << "beyond any absolute one";

  for (const Args& arguments :
       {Args{}, Args{"--arch", "64"}, Args{"--arch", "none"}, Args{"--arch"}}) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    Args argv{"pacemeter"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const RunResult run =
        sandbox_.Finish(sandbox_.Start(launcher, argv, {.working_dir = work.string()}));
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.out, "");
    // A sanitizer's run time, when built in, warns of the same condition
    // ("==<pid>==WARNING: reading executable name failed").
    const std::string err = std::regex_replace(run.err, std::regex("==[0-9]+==[^\n]*\n"), "");
    EXPECT_THAT(err,
                testing::MatchesRegex("\\[[0-9/]+:ERROR:src/launcher/launcher\\.cc\\([0-9]+\\)\\] "
                                      "Cannot find the launcher's own directory: readlink of "
                                      "/proc/self/exe failed \\(File name too long\\)\\. No "
                                      "program is started\\.\n"));
    EXPECT_EQ(sandbox_.Recorded(), std::nullopt);
  }
}

// The launcher passes SIGTERM and SIGHUP on to its child and goes on
// waiting, so the child's status is still the launcher's.
class LauncherSignalTest : public LauncherTest {
 protected:
  void SetUp() override {
    LauncherTest::SetUp();
    if (IsSkipped())
      return;
    sandbox_.Install(kChild, "pacemeter_x86_64");
  }

  // Starts the launcher with a recording child that waits for a signal as
  // `how` says ("CATCH" or "WAIT"), and waits until the child is ready.
  pid_t StartWaitingChild(const std::string& how, RunOptions options = {}) {
    std::filesystem::remove(sandbox_.record());
    options.env.push_back("PACEMETER_TEST_EXIT=" + how);
    const pid_t launcher = sandbox_.StartLauncher({"--arch", "64"}, options);
    EXPECT_TRUE(sandbox_.AwaitRecorded("ready"));
    return launcher;
  }

  // What the child records: its arguments, no blocked signal, then these.
  Args Recording(const Args& after) const {
    Args recording{Child("pacemeter_x86_64"), "--argv0", "pacemeter"};
    recording.insert(recording.end(), after.begin(), after.end());
    return recording;
  }
};

TEST_F(LauncherSignalTest, SignalsSentToTheLauncherReachTheChild) {
  const struct {
    int signal;
    const char* how;
    int status;
    Args recorded;
  } kCases[] = {
      {SIGTERM, "CATCH", 40 + SIGTERM, {"ready", "caught 15"}},
      {SIGHUP, "CATCH", 40 + SIGHUP, {"ready", "caught 1"}},
      // Sent by a process: the child would not see it otherwise.
      {SIGINT, "CATCH", 40 + SIGINT, {"ready", "caught 2"}},
      // The child dies of it: 255, as for any signal that ends the child.
      {SIGTERM, "WAIT", 255, {"ready"}},
      {SIGHUP, "WAIT", 255, {"ready"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(strsignal(c.signal)) + " " + c.how);
    const pid_t launcher = StartWaitingChild(c.how);
    ASSERT_EQ(kill(launcher, c.signal), 0);
    const RunResult run = sandbox_.Finish(launcher);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_THAT(sandbox_.Recorded(), Optional(testing::ElementsAreArray(Recording(c.recorded))))
        << "the child starts with no signal blocked";
  }
}

// Ctrl-C on the terminal reaches the whole foreground process group, the
// child included: the launcher does not die of it (nor passes it on a second
// time), and the child's status is still the launcher's.
TEST_F(LauncherSignalTest, TerminalInterruptLeavesTheEndToTheChild) {
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  const pid_t launcher = StartWaitingChild("CATCH", {.terminal = ptsname(terminal)});
  ASSERT_EQ(write(terminal, "\x03", 1), 1);  // the interrupt character
  const RunResult run = sandbox_.Finish(launcher);
  close(terminal);
  EXPECT_EQ(run.status, 40 + SIGINT) << "128 + 2: the launcher died of it";
  EXPECT_THAT(sandbox_.Recorded(),
              Optional(testing::ElementsAreArray(Recording({"ready", "caught 2"}))));
}

// Under nohup SIGHUP is ignored, and the launcher leaves it so.
TEST_F(LauncherSignalTest, IgnoredSignalIsNotPassedOn) {
  const pid_t launcher = StartWaitingChild("CATCH", {.ignored_signals = {SIGHUP}});
  ASSERT_EQ(kill(launcher, SIGHUP), 0);
  ASSERT_EQ(kill(launcher, SIGTERM), 0);
  const RunResult run = sandbox_.Finish(launcher);
  EXPECT_EQ(run.status, 40 + SIGTERM);
  EXPECT_THAT(sandbox_.Recorded(),
              Optional(testing::ElementsAreArray(Recording({"ready", "caught 15"}))));
}

TEST_F(LauncherTest, ChildThatCannotBeExecutedGives127) {
  sandbox_.Install(kChild, "pacemeter_x86_64", 0644);
  const RunResult run = sandbox_.RunLauncher({"--arch", "64"});
  EXPECT_EQ(run.status, 127);
  EXPECT_EQ(run.out + run.err, "");
  EXPECT_EQ(sandbox_.Recorded(), std::nullopt);
}

TEST_F(LauncherTest, SymbolicLinkFromAnotherDirectory) {
  sandbox_.AddArchive();
  sandbox_.Install(kChild, "pacemeter_x86_64");
  const auto elsewhere = sandbox_.dir() / "elsewhere";
  std::filesystem::create_directory(elsewhere);
  std::filesystem::create_symlink(sandbox_.launcher(), elsewhere / "pm-link");
  const RunResult run = sandbox_.Run((elsewhere / "pm-link").string(), {"pm-link", "x"});
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(sandbox_.Recorded(),
              Optional(ElementsAre(Child("pacemeter_x86_64"), "--argv0", "pm-link", "x")))
      << "found beside the real file; the link name forwarded as typed";
}

TEST_F(LauncherTest, EmptyArgumentVectorForwardsAnEmptyName) {
  sandbox_.AddArchive();
  sandbox_.Install(kChild, "pacemeter_x86_64");
  const RunResult run = sandbox_.Run(sandbox_.launcher().string(), {});
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(sandbox_.Recorded(), Optional(ElementsAre(Child("pacemeter_x86_64"), "--argv0", "")));
}

TEST_F(LauncherTest, ForkFailure) {
  sandbox_.Install(kChild, "pacemeter_x86_64");
  const RunResult run = sandbox_.RunLauncher({"--arch", "64"}, {}, /*fail_fork=*/true);
  EXPECT_EQ(run.status, 255);
  EXPECT_EQ(run.out, "");
  EXPECT_THAT(run.err, testing::MatchesRegex(
                           "\\[[0-9/]+:ERROR:src/base/process_posix\\.cc\\([0-9]+\\)\\] fork\n\n"))
      << "the ERROR record, then the message's line";
  EXPECT_EQ(sandbox_.Recorded(), std::nullopt);
}

// Flips a byte among the archive's last ones: in the middle of the bzip2
// stream of its only, compressed asset, which then fails to decompress.
void DamageArchiveEnd(const LauncherSandbox& sandbox) {
  const auto archive = sandbox.dir() / "pacemeter.qbox";
  std::string bytes = test::ReadFile(archive);
  bytes[bytes.size() - 20] ^= 0x55;
  std::ofstream(archive, std::ios::binary | std::ios::trunc) << bytes;
}

// A library error must not abort the launcher: it ends with status 255 and
// exactly one ERROR record, and starts no child.
TEST_F(LauncherTest, LibraryErrorsEndWithOneRecordAnd255) {
  sandbox_.Install(kChild, "pacemeter_x86_64");
  PackCatalog(sandbox_.dir(), "{\"console_error_missing_arch_argument\": ", /*compressed=*/false);
  for (const Args& arguments : {Args{"--arch"}, Args{"--arch", "none"}}) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const RunResult run = sandbox_.RunLauncher(arguments);
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err,
                testing::MatchesRegex("\\[[0-9/]+:ERROR:src/launcher/main\\.cc\\([0-9]+\\)\\] "
                                      "json_loads\\(\\) error: [^\n]+\n"));
    EXPECT_EQ(sandbox_.Recorded(), std::nullopt);
  }

  // The asset manager logs its own error before raising it; the entry point
  // does not repeat it. A flipped byte in the middle of the catalog's bzip2
  // stream (the archive's last bytes) makes it fail to decompress.
  PackCatalog(sandbox_.dir(),
              "{\"console_error_missing_arch_argument\": \"" + std::string(4000, 'x') + "\"}",
              /*compressed=*/true);
  DamageArchiveEnd(sandbox_);
  const RunResult run = sandbox_.RunLauncher({"--arch"});
  EXPECT_EQ(run.status, 255);
  EXPECT_EQ(run.out, "");
  EXPECT_THAT(run.err,
              testing::MatchesRegex("\\[[0-9/]+:ERROR:src/base/asset_manager\\.cc\\([0-9]+\\)\\] "
                                    "Unable to decompress asset \"l10n/en.json\"\\.\n"));
}

// Without a device database the processor cannot be identified: the run
// ends with one ERROR record naming the cause and status 255, and no child
// starts although one is there.
TEST_F(LauncherTest, NativePathWithoutTheDeviceDatabase) {
  sandbox_.Install(kChild, "pacemeter_x86_64");
  const std::string kMissing =
      "\\[[0-9/]+:ERROR:src/base/asset_manager\\.cc\\([0-9]+\\)\\] "
      "Unable to find asset \"file:gadget/gadget\\.db\"\\.\n";
  const struct {
    const char* name;
    void (*prepare)(const LauncherSandbox&);
    std::string error;
  } cases[] = {
      {"no archive", [](const LauncherSandbox&) {}, kMissing},
      {"an archive without the database",
       [](const LauncherSandbox& sandbox) {
         PackCatalog(sandbox.dir(), "{}", /*compressed=*/false);
       },
       kMissing},
      {"a database that does not decompress",
       [](const LauncherSandbox& sandbox) {
         PackAsset(sandbox.dir(), "gadget/gadget.db", std::string(4000, 'x'), /*compressed=*/true);
         DamageArchiveEnd(sandbox);
       },
       "\\[[0-9/]+:ERROR:src/base/asset_manager\\.cc\\([0-9]+\\)\\] "
       "Unable to decompress asset \"gadget/gadget\\.db\"\\.\n"},
      // SQLite reads the bytes and refuses them: the database layer reports
      // the failing call, then SQLite's reason.
      {"a database that is not SQLite",
       [](const LauncherSandbox& sandbox) {
         PackAsset(sandbox.dir(), "gadget/gadget.db", std::string(4096, 'x'), /*compressed=*/false);
       },
       "\\[[0-9/]+:ERROR:src/base/gadget/cpu_model\\.cc\\([0-9]+\\)\\] "
       "sqlite3_prepare_v2[^\n]* failed 26\n"
       "\\[[0-9/]+:ERROR:src/base/gadget/cpu_model\\.cc\\([0-9]+\\)\\] "
       "file is not a database\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(sandbox_.dir() / "pacemeter.qbox");
    c.prepare(sandbox_);
    const RunResult run = sandbox_.RunLauncher({"forwarded"});
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, testing::MatchesRegex(c.error));
    EXPECT_EQ(sandbox_.Recorded(), std::nullopt);
  }
}

TEST(ArchitectureNameTest, Names) {
  internal::ScopedAssetManagerForTesting assets;
  gadget::internal::ScopedDeviceDatabaseForTesting database;
  internal::ScopedBaseSystemForTesting system;
  EXPECT_EQ(ArchitectureName(kArchitecture64), "x86_64");
  EXPECT_EQ(ArchitectureName(kArchitecture32), "x86_32");
  // The native name asks the system object, whose construction needs the
  // device database.
  testing::internal::CaptureStderr();
  EXPECT_THROW((void)ArchitectureName(kArchitectureNative), LoggedError);
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(AssetManager::Instance()->Register(
                gadget::kDeviceDatabaseName,
                FileAsset::FromContents(gadget::kDeviceDatabaseName,
                                        test::ReadFile(PACEMETER_GADGET_DB))),
            nullptr);
  EXPECT_EQ(ArchitectureName(kArchitectureNative), "x86_64");
  try {
    (void)ArchitectureName(static_cast<Architecture>(3));
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Unsupported architecture");
  }
}

}  // namespace

}  // namespace pacemeter
