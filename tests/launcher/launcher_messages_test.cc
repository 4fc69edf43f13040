// The launcher's three messages, end to end: the built launcher runs from a
// directory of its own, with or without the built archive beside it, and
// what reaches its standard output and standard error is compared with the
// English catalog of the source tree, wrapped at 78 columns.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/console_message.h"
#include "base/json.h"
#include "base/string_util.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The catalog text of `key` with "$1" filled in, computed here without the
// localization code: the launcher texts use no placeholder but "$1".
std::string CatalogText(const std::string& key, const std::string& arg1) {
  const JsonObject catalog = JsonObject::Parse(ReadFile(PACEMETER_SOURCE_DIR "/data/l10n/en.json"));
  const std::string text = catalog.Get(key).AsString();
  EXPECT_EQ(ReplaceAll(text, "$1", "").find('$'), std::string::npos) << key;
  return ReplaceAll(text, "$1", arg1);
}

struct LaunchResult {
  std::string out;
  std::string err;
  int status = -1;
};

class LauncherMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "launcher_messages_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::copy_file(fs::path(PACEMETER_BIN_DIR) / "pacemeter", dir_ / "pacemeter");
  }
  void TearDown() override { fs::remove_all(dir_); }

  void AddArchive() {
    const fs::path archive = fs::path(PACEMETER_BIN_DIR) / "pacemeter.qbox";
    ASSERT_TRUE(fs::exists(archive)) << "the archive is built with the launcher";
    fs::copy_file(archive, dir_ / "pacemeter.qbox");
  }
  void AddChild() {
    fs::copy_file(fs::path(PACEMETER_BIN_DIR) / "pacemeter_x86_64", dir_ / "pacemeter_x86_64");
  }

  // Runs the copied launcher with the arguments; `preload` goes into
  // LD_PRELOAD when given. Output is collected in files, so neither stream
  // can block the other.
  LaunchResult Launch(const std::vector<std::string>& arguments, const std::string& preload = "") {
    const std::string launcher = (dir_ / "pacemeter").string();
    const std::string out_path = (dir_ / "stdout.txt").string();
    const std::string err_path = (dir_ / "stderr.txt").string();

    std::vector<std::string> argv_text = {launcher};
    argv_text.insert(argv_text.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : argv_text)
      argv.push_back(argument.data());
    argv.push_back(nullptr);

    std::vector<std::string> env_text;
    for (char** entry = environ; *entry; ++entry) {
      if (!StartsWith(*entry, "LD_PRELOAD=") && !StartsWith(*entry, "ASAN_OPTIONS="))
        env_text.emplace_back(*entry);
    }
    if (!preload.empty()) {
      env_text.push_back("LD_PRELOAD=" + preload);
      // A launcher built with AddressSanitizer would refuse a preload ahead
      // of its runtime.
      env_text.push_back("ASAN_OPTIONS=verify_asan_link_order=0");
    }
    std::vector<char*> envp;
    for (std::string& entry : env_text)
      envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, launcher.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    LaunchResult run;
    EXPECT_EQ(spawned, 0);
    if (spawned != 0)
      return run;
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status)) << "status " << status;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFile(out_path);
    run.err = ReadFile(err_path);
    return run;
  }

  fs::path dir_;
};

// The message as the console shows it: the text and its newline, wrapped
// at 78 columns. Also checks that wrapping did its work on this text.
std::string Shown(const std::string& text) {
  const std::string shown = WrapText(text + "\n", 78);
  const std::vector<std::string> lines = SplitString(shown, '\n');
  EXPECT_GT(text.size(), 78u) << "the text is long enough to need wrapping";
  EXPECT_GE(std::count(shown.begin(), shown.end(), '\n'), 2) << shown;
  for (const std::string& line : lines)
    EXPECT_LE(line.size(), 78u) << line;
  return shown;
}

TEST_F(LauncherMessagesTest, MissingArchValueGoesToStandardOutput) {
  AddArchive();
  AddChild();  // shown even when a child program is there
  for (const auto& arguments :
       std::vector<std::vector<std::string>>{{"--arch"}, {"first", "--arch", "64", "--arch"}}) {
    SCOPED_TRACE(arguments.size());
    const LaunchResult run = Launch(arguments);
    EXPECT_EQ(run.out, Shown(CatalogText("console_error_missing_arch_argument", "")));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 255);
  }
}

TEST_F(LauncherMessagesTest, MissingChildNamesTheValueAsTyped) {
  AddArchive();
  // "64" looks for pacemeter_x86_64 but the message names "64".
  for (const std::string value : {"64", "32bit", "--fast", "arm64"}) {
    SCOPED_TRACE(value);
    const LaunchResult run = Launch({"--arch", value, "forwarded"});
    EXPECT_EQ(run.err, Shown(CatalogText("error_console_arch", value)));
    EXPECT_THAT(run.err, ::testing::HasSubstr(value));
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 255);
  }
}

TEST_F(LauncherMessagesTest, ChildNotCreatedGoesToStandardError) {
  AddArchive();
  AddChild();
  const LaunchResult run = Launch({"--arch", "64"}, PACEMETER_FAILING_FORK);
  // The process layer's ERROR record comes first, then the message.
  const std::string shown = Shown(CatalogText("error_console_launch", "64"));
  ASSERT_GE(run.err.size(), shown.size()) << run.err;
  const std::string record = run.err.substr(0, run.err.size() - shown.size());
  EXPECT_TRUE(std::regex_match(
      record, std::regex(R"(\[[^\]]*:ERROR:src/base/process_posix\.cc\(\d+\)\] fork\n)")))
      << record;
  EXPECT_EQ(run.err.substr(record.size()), shown);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.status, 255);
}

TEST_F(LauncherMessagesTest, WithoutArchiveEachMessageIsAnEmptyLine) {
  EXPECT_FALSE(fs::exists(dir_ / "pacemeter.qbox"));
  LaunchResult run = Launch({"--arch"});
  EXPECT_EQ(run.out, "\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 255);

  run = Launch({"--arch", "64"});
  EXPECT_EQ(run.err, "\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.status, 255);

  AddChild();
  run = Launch({"--arch", "64"}, PACEMETER_FAILING_FORK);
  EXPECT_THAT(run.err, ::testing::EndsWith("] fork\n\n"));
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.status, 255);
}

}  // namespace
