// The launcher's three messages, end to end: the built launcher runs from a
// directory of its own, with or without the built archive beside it, and
// what reaches its standard output and standard error is compared with the
// English catalog of the source tree, wrapped at 78 columns.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "base/console_message.h"
#include "base/json.h"
#include "base/string_util.h"
#include "tests/support/launcher_sandbox.h"

namespace pacemeter {

namespace {

using test::LauncherSandbox;
using test::ReadFile;
using test::RunResult;

// The catalog text of `key` with "$1" filled in, computed here without the
// localization code: the launcher texts use no placeholder but "$1".
std::string CatalogText(const std::string& key, const std::string& arg1) {
  const JsonObject catalog = JsonObject::Parse(ReadFile(PACEMETER_SOURCE_DIR "/data/l10n/en.json"));
  const std::string text = catalog.Get(key).AsString();
  EXPECT_EQ(ReplaceAll(text, "$1", "").find('$'), std::string::npos) << key;
  return ReplaceAll(text, "$1", arg1);
}

class LauncherMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = test::WhyBuiltProgramsCannotRun(); !why.empty())
      GTEST_SKIP() << why;
    ASSERT_TRUE(std::filesystem::exists(sandbox_.dir() / "pacemeter.qbox"))
        << "the archive is built with the launcher";
  }
  void AddChild() { sandbox_.Install(RECORDING_CHILD_PATH, "pacemeter_x86_64"); }
  RunResult Launch(const std::vector<std::string>& arguments, bool fail_fork = false) {
    return sandbox_.RunLauncher(arguments, {}, fail_fork);
  }

  LauncherSandbox sandbox_{LAUNCHER_PATH, /*with_archive=*/true};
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
  AddChild();  // shown even when a child program is there
  for (const auto& arguments :
       std::vector<std::vector<std::string>>{{"--arch"}, {"first", "--arch", "64", "--arch"}}) {
    SCOPED_TRACE(arguments.size());
    const RunResult run = Launch(arguments);
    EXPECT_EQ(run.out, Shown(CatalogText("console_error_missing_arch_argument", "")));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 255);
  }
}

TEST_F(LauncherMessagesTest, MissingChildNamesTheValueAsTyped) {
  const std::pair<std::string, std::string> cases[] = {
      // "64" looks for pacemeter_x86_64 but the message names "64".
      {"64", "64"},
      {"32bit", "32bit"},
      {"--fast", "--fast"},
      {"arm64", "arm64"},
      // What would retitle and clear the terminal, or turn the line
      // around, is shown as escapes.
      {"\x1b]0;T\a\x1b[2J", "\\x1b]0;T\\x07\\x1b[2J"},
      {"x\u202e46_68x", "x\\xe2\\x80\\xae46_68x"},
  };
  for (const auto& [value, shown] : cases) {
    SCOPED_TRACE(value);
    const RunResult run = Launch({"--arch", value, "forwarded"});
    EXPECT_EQ(run.err, Shown(CatalogText("error_console_arch", shown)));
    EXPECT_THAT(run.err, ::testing::HasSubstr(shown));
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 255);
  }
}

// Without "--arch" the message names the architecture the machine was
// found to have.
TEST_F(LauncherMessagesTest, MissingNativeChildNamesTheArchitecture) {
  const RunResult run = Launch({"forwarded"});
  EXPECT_EQ(run.err, Shown(CatalogText("error_console_arch", "x86_64")));
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.status, 255);
}

TEST_F(LauncherMessagesTest, ChildNotCreatedGoesToStandardError) {
  AddChild();
  const RunResult run = Launch({"--arch", "64"}, /*fail_fork=*/true);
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

}  // namespace

}  // namespace pacemeter
