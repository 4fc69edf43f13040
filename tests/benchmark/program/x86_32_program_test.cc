// The 32-bit benchmark program, pacemeter_x86_32, as the main build puts it
// beside the launcher: started with "--arch 32" through a copy of the
// launcher, and compared with the 64-bit program on the same machine.
//
// The main build leaves the program out when it cannot link it (no i386
// libraries), and some kernels run no 32-bit programs at all; both make
// these tests skip with the reason, never pass without running. Where
// PACEMETER_REQUIRE_32BIT=1 (CI), a program that was built but cannot be
// started fails instead: scripts/binfmt-i386.sh lets such a kernel start it
// through QEMU.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "base/json.h"
#include "tests/support/launcher_sandbox.h"

namespace pacemeter {

namespace {

namespace fs = std::filesystem;
using test::LauncherSandbox;
using test::RunResult;
using testing::HasSubstr;

const fs::path kProgram32 = fs::path(PACEMETER_BIN_DIR) / "pacemeter_x86_32";

// True when binfmt_misc hands 32-bit x86 programs to QEMU's user-mode
// emulator (scripts/binfmt-i386.sh, or Debian's qemu-user-binfmt). The
// kernel then starts pacemeter_x86_32 under the emulator even where it could
// run it itself.
bool I386ProgramsRunUnderQemu() {
  const fs::path folder = "/proc/sys/fs/binfmt_misc";
  const auto text = [](const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  };
  std::error_code error;
  if (text(folder / "status") != "enabled\n")
    return false;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string handler = text(entry.path());
    if (handler.starts_with("enabled\n") && handler.find("qemu-i386") != std::string::npos)
      return true;
  }
  return false;
}

// The entries of the document's system table by key name, each as its JSON
// text.
std::map<std::string, std::string> SystemTable(const JsonObject& document) {
  std::map<std::string, std::string> table;
  const JsonArray system = document.Get("system").AsArray();
  for (size_t i = 0; i < system.size(); ++i) {
    const JsonObject entry = system.At(i).AsObject();
    table[entry.Get("key").AsString()] = entry.Dump();
  }
  return table;
}

class X86_32ProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kProgram32)) {
      GTEST_SKIP() << "pacemeter_x86_32 was not built: the main build found no g++ -m32 that "
                      "links the i386 C libraries (scripts/install-deps.sh)";
    }
    sandbox_.Install(kProgram32.string(), "pacemeter_x86_32");
    sandbox_.Install(PROGRAM_PATH, "pacemeter_x86_64");
    // A static program needs no loader; the kernel alone decides.
    const RunResult version = sandbox_.Run((sandbox_.dir() / "pacemeter_x86_32").string(),
                                           {"pacemeter_x86_32", "--version"});
    if (version.status != 0) {
      const char* required = std::getenv("PACEMETER_REQUIRE_32BIT");
      if (required != nullptr && std::string(required) == "1") {
        GTEST_FAIL() << "pacemeter_x86_32 was built but does not start (--version ended with "
                     << version.status << "), and PACEMETER_REQUIRE_32BIT=1 asks for these "
                     << "tests to run: as root, scripts/binfmt-i386.sh register lets a kernel "
                     << "without IA-32 emulation start it through QEMU";
      }
      GTEST_SKIP() << "this kernel runs no 32-bit programs (built without IA-32 emulation or "
                      "booted with ia32_emulation=off): pacemeter_x86_32 --version ended with "
                   << version.status;
    }
  }

  LauncherSandbox sandbox_{LAUNCHER_PATH, /*with_archive=*/true};
};

// (--no-save: the user's own results database is no place for a test's runs.)
TEST_F(X86_32ProgramTest, QuickSha1RunThroughTheLauncher) {
  const RunResult text =
      sandbox_.RunLauncher({"--arch", "32", "--quick", "--workload", "sha1", "--no-save"});
  ASSERT_EQ(text.status, 0) << text.err;
  // The system report names the build the launcher chose.
  EXPECT_THAT(text.out, testing::ContainsRegex("\nPlatform: +Linux x86 \\(32-bit\\)\n"));
  EXPECT_THAT(text.out,
              testing::ContainsRegex(
                  "\nsha1 +[0-9]+\\.[0-9]( ± [0-9.]+%)? +[0-9]+\\.[0-9]( ± [0-9.]+%)? .*passed\n"));

  const RunResult json = sandbox_.RunLauncher(
      {"--arch", "32", "--quick", "--workload", "sha1", "--json", "--no-save"});
  ASSERT_EQ(json.status, 0) << json.err;
  const JsonObject document = JsonObject::Parse(json.out);
  EXPECT_EQ(document.Get("program").AsObject().Get("architecture").AsString(), "x86_32");
  const JsonArray workloads = document.Get("workloads").AsArray();
  ASSERT_EQ(workloads.size(), 1u);
  EXPECT_EQ(workloads.At(0).AsObject().Get("failure").AsString(), "");
  EXPECT_GT(workloads.At(0).AsObject().Get("single").AsObject().Get("score").AsDouble(), 0);
}

// Both programs describe the same machine; only the entries that name the
// build differ. Under QEMU, CPUID and uname describe the emulated processor
// ("QEMU TCG CPU", "i686", and its hypervisor, if any), so the entries they
// decide are left out there; on a kernel that runs the program itself they
// must agree too.
TEST_F(X86_32ProgramTest, SystemTableIsThe64BitProgramsButForTheBuild) {
  const RunResult run32 = sandbox_.RunLauncher({"--arch", "32", "--sysinfo", "--json"});
  const RunResult run64 = sandbox_.RunLauncher({"--arch", "64", "--sysinfo", "--json"});
  ASSERT_EQ(run32.status, 0) << run32.err;
  ASSERT_EQ(run64.status, 0) << run64.err;
  std::map<std::string, std::string> table32 = SystemTable(JsonObject::Parse(run32.out));
  std::map<std::string, std::string> table64 = SystemTable(JsonObject::Parse(run64.out));

  EXPECT_THAT(table32["sysinfo_platform"], HasSubstr("\"Linux x86 (32-bit)\""));
  EXPECT_THAT(table64["sysinfo_platform"], HasSubstr("\"Linux x86 (64-bit)\""));
  for (const char* build_entry :
       {"sysinfo_platform", "sysinfo_compiler", "sysinfo_compiler_name"}) {
    table32.erase(build_entry);
    table64.erase(build_entry);
  }
  if (I386ProgramsRunUnderQemu()) {
    for (const char* emulated_entry :
         {"sysinfo_kernel", "sysinfo_processor", "sysinfo_processorbrand", "sysinfo_processorid",
          "sysinfo_processorl1i", "sysinfo_processorl1icount", "sysinfo_processorl1d",
          "sysinfo_processorl1dcount", "sysinfo_processorl2", "sysinfo_processorl2count",
          "sysinfo_processorl3", "sysinfo_processorl3count", "sysinfo_processorl4",
          "sysinfo_processorl4count", "sysinfo_hypervisor"}) {
      ASSERT_EQ(table32.count(emulated_entry), 1u) << emulated_entry;
      table32.erase(emulated_entry);
      table64.erase(emulated_entry);
    }
  }
  EXPECT_EQ(table32, table64);
}

}  // namespace

}  // namespace pacemeter
