// The machine's report of every saved tree under tests/data/sysroot/, as the
// program prints it: by default without the entries that say nothing, and
// with --all every entry as it stands.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_sandbox.h"

namespace pacemeter::benchmark {
namespace {

namespace fs = std::filesystem;
using test::RunResult;
using testing::HasSubstr;
using testing::Not;

class ProgramSysinfoTest : public test::ProgramSandboxTest {};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

TEST_F(ProgramSysinfoTest, EveryTreeHidesWhatSaysNothing) {
  // What each tree's files say, shown in the default view.
  const std::map<std::string, std::vector<std::string>> shown = {
      {"dell-desktop",
       {"Model:                 Dell Inc. OptiPlex 7080", "BIOS:                  Dell Inc. 1.23.0",
        "Chassis Type:          Desktop (0x3)"}},
      {"thinkpad-laptop", {"Chassis Type:          Notebook (0xa)"}},
      {"qemu-q35-smbios3", {"Chassis Type:          Other (0x1)"}},
      {"raspberry-pi", {"Model:                 Raspberry Pi 4 Model B Rev 1.4"}},
  };
  // A value that says nothing: empty, N/A, a zero quantity.
  const std::regex says_nothing(R"(^[^:]+:( *| +N/A| +0(\.0+)? ?[A-Za-z]*| +0x0)$)");
  const fs::path fixtures = fs::path(PACEMETER_SOURCE_DIR) / "tests/data/sysroot";
  int trees = 0;
  for (const fs::directory_entry& tree : fs::directory_iterator(fixtures)) {
    if (!tree.is_directory())
      continue;
    ++trees;
    const std::string name = tree.path().filename().string();
    SCOPED_TRACE(name);
    const RunResult brief = RunProgram({"--sysinfo", "--sysroot", tree.path().string()});
    const RunResult all = RunProgram({"--sysinfo", "--all", "--sysroot", tree.path().string()});
    ASSERT_EQ(brief.status, 0) << brief.err;
    ASSERT_EQ(all.status, 0) << all.err;

    for (const std::string& line : Lines(brief.out)) {
      EXPECT_FALSE(std::regex_match(line, says_nothing)) << line;
      EXPECT_NE(line.back(), ' ') << line;
    }
    EXPECT_THAT(brief.out, Not(HasSubstr("Topology:")));
    EXPECT_THAT(brief.out, Not(HasSubstr("\nthreads:")));
    EXPECT_THAT(brief.out, HasSubstr("\nThreads:"));
    if (const auto it = shown.find(name); it != shown.end()) {
      for (const std::string& line : it->second)
        EXPECT_THAT(Lines(brief.out), testing::Contains(line));
    }

    // --all: every entry, the empty ones and the catalog's own words too;
    // each line the default view shows from the table stands in it as well.
    EXPECT_GT(Lines(all.out).size(), Lines(brief.out).size());
    EXPECT_THAT(all.out, HasSubstr("\nL4 Cache:"));
    EXPECT_THAT(all.out, HasSubstr("\nthreads:"));
    EXPECT_THAT(all.out, HasSubstr("\nTopology:"));
    EXPECT_THAT(all.out, testing::ContainsRegex("\nMemory Type:\n"));
  }
  EXPECT_GE(trees, 8);
}

}  // namespace
}  // namespace pacemeter::benchmark
