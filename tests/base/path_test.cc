#include "base/path.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>
#include <optional>

#include <climits>
#include <cstdlib>

namespace pacemeter {

namespace {

struct NameCase {
  const char* input;
  const char* stripped;
  const char* dir_name;
  const char* base_name;
};

constexpr NameCase kNameCases[] = {
    {"", "", ".", ""},
    {"/", "/", "/", "/"},
    {"//", "//", "//", "//"},
    {"///", "/", "/", "/"},
    {"a/", "a", ".", "a"},
    {"a/b", "a/b", "a", "b"},
    {"a/b/", "a/b", "a", "b"},
    {"/usr//", "/usr", "/", "usr"},
    {"/usr//bin", "/usr//bin", "/usr", "bin"},
    {"/opt/tool/launcher", "/opt/tool/launcher", "/opt/tool", "launcher"},
    {"/launcher", "/launcher", "/", "launcher"},
    {"//launcher", "//launcher", "//", "launcher"},
    {"launcher", "launcher", ".", "launcher"},
};

TEST(PathTest, WorkedNameValues) {
  for (const auto& c : kNameCases) {
    SCOPED_TRACE(std::string("input \"") + c.input + "\"");
    const Path path(c.input);
    EXPECT_EQ(path.value(), c.input) << "construction keeps the text";
    EXPECT_EQ(path.StripTrailingSeparators().value(), c.stripped);
    Path in_place(c.input);
    in_place.StripTrailingSeparatorsInPlace();
    EXPECT_EQ(in_place.value(), c.stripped);
    EXPECT_EQ(path.DirName().value(), c.dir_name);
    EXPECT_EQ(path.BaseName().value(), c.base_name);
  }
}

TEST(PathTest, WorkedAppendValues) {
  constexpr struct {
    const char* base;
    const char* component;
    const char* joined;
  } kCases[] = {
      {"/opt/tool", "x", "/opt/tool/x"},
      {"/opt/tool/", "x", "/opt/tool/x"},
      {"/", "x", "/x"},
      {"//", "x", "//x"},
      {"", "x", "x"},
      {"a", "", "a"},
      {"a", "/b", "a//b"},
      {"a//", "pacemeter_", "a/pacemeter_"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.base) + " + " + c.component);
    EXPECT_EQ(Path(c.base).Append(c.component).value(), c.joined);
    EXPECT_EQ(Path(c.base).Append(Path(c.component)).value(), c.joined);
  }
}

TEST(PathTest, IsAbsoluteAndExists) {
  EXPECT_TRUE(Path("/x").IsAbsolute());
  EXPECT_FALSE(Path("x/").IsAbsolute());
  EXPECT_FALSE(Path("").IsAbsolute());

  EXPECT_TRUE(Path("/").Exists());
  EXPECT_TRUE(Path("/dev/null").Exists()) << "a device counts";
  EXPECT_FALSE(Path("/nonexistent-pacemeter-path/x").Exists());
  EXPECT_FALSE(Path("").Exists());

  const test::TempDir temp;
  const Path dangling = Path(temp.str()).Append("dangling");
  ASSERT_EQ(symlink("/nonexistent-pacemeter-path", dangling.value().c_str()), 0);
  EXPECT_FALSE(dangling.Exists()) << "links are followed";
}

class GetPathTest : public testing::Test {
 protected:
  void ClearOverrides() { overrides_.emplace(); }

  std::optional<internal::ScopedPathOverridesForTesting> overrides_{std::in_place};
};

TEST_F(GetPathTest, ATestOverrideRestoresTheOverridesBeforeIt) {
  OverridePath(kPathHomeDir, "/outer");
  {
    internal::ScopedPathOverridesForTesting inner;
    EXPECT_NE(GetPath(kPathHomeDir).value(), "/outer");
    OverridePath(kPathHomeDir, "/inner");
    EXPECT_EQ(GetPath(kPathHomeDir).value(), "/inner");
  }
  EXPECT_EQ(GetPath(kPathHomeDir).value(), "/outer");
}

TEST_F(GetPathTest, ExecutableFileAndDirectoryComeFromTheKernel) {
  char buffer[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
  ASSERT_GT(n, 0);
  const std::string exe(buffer, static_cast<size_t>(n));

  EXPECT_EQ(GetPath(kPathExecutableFile).value(), exe);
  const std::string dir = exe.substr(0, exe.rfind('/'));
  EXPECT_EQ(GetPath(kPathExecutableDir).value(), dir);
  EXPECT_EQ(GetPath(kPathAlternateDir).value(), dir);
  EXPECT_EQ(GetPath(kPathResourceDir).value(), dir);
}

TEST_F(GetPathTest, HomeDirectoryOfTheRealUser) {
  const struct passwd* entry = getpwuid(getuid());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(GetPath(kPathHomeDir).value(), entry->pw_dir);
}

TEST_F(GetPathTest, UnknownKeysAreEmpty) {
  for (int key : {0, 6, -1, INT_MIN, INT_MAX}) {
    EXPECT_TRUE(GetPath(key).empty()) << "key " << key;
  }
}

TEST_F(GetPathTest, OverridesTakePrecedenceAndMoveDerivedKeys) {
  OverridePath(kPathExecutableFile, "/opt/tool/bin/pacemeter");
  EXPECT_EQ(GetPath(kPathExecutableFile).value(), "/opt/tool/bin/pacemeter");
  for (int key : {kPathExecutableDir, kPathAlternateDir, kPathResourceDir}) {
    EXPECT_EQ(GetPath(key).value(), "/opt/tool/bin") << "key " << key;
  }

  OverridePath(kPathExecutableDir, "/elsewhere");
  EXPECT_EQ(GetPath(kPathExecutableDir).value(), "/elsewhere");
  EXPECT_EQ(GetPath(kPathAlternateDir).value(), "/elsewhere");
  EXPECT_EQ(GetPath(kPathResourceDir).value(), "/elsewhere");
  EXPECT_EQ(GetPath(kPathExecutableFile).value(), "/opt/tool/bin/pacemeter");

  OverridePath(kPathExecutableDir, "/replaced");
  EXPECT_EQ(GetPath(kPathExecutableDir).value(), "/replaced") << "a later override replaces";

  OverridePath(kPathExecutableFile, "pacemeter");
  OverridePath(kPathExecutableDir, "");
  ClearOverrides();
  OverridePath(kPathExecutableFile, "pacemeter");
  EXPECT_EQ(GetPath(kPathExecutableDir).value(), ".") << "a bare file name lies in \".\"";

  OverridePath(kPathHomeDir, "/home/someone");
  EXPECT_EQ(GetPath(kPathHomeDir).value(), "/home/someone");
  OverridePath(9, "/nine");
  EXPECT_EQ(GetPath(9).value(), "/nine");
}

}  // namespace

}  // namespace pacemeter
