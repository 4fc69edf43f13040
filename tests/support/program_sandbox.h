// The benchmark program's tests start the built program as a user would:
// installed beside a copy of the launcher and the archive in a scratch
// folder, its results database there too, never the user's own.
//
//   class ProgramTest : public test::ProgramSandboxTest {};
//   TEST_F(ProgramTest, Quick) {
//     RunResult run = RunProgram({"--quick"});         // argv[0] its own path
//     RunResult via = sandbox_.RunLauncher({"--quick"});  // through the launcher
//   }
//
// A machine that cannot start the built programs (a 32-bit build on a kernel
// without IA-32 emulation) skips the tests, saying why.
#ifndef PACEMETER_TESTS_SUPPORT_PROGRAM_SANDBOX_H_
#define PACEMETER_TESTS_SUPPORT_PROGRAM_SANDBOX_H_

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/launcher_sandbox.h"
#include "tests/support/test_util.h"

namespace pacemeter::test {

class ProgramSandboxTest : public testing::Test {
 protected:
  static constexpr char kProgramName[] = "pacemeter_x86_64";

  explicit ProgramSandboxTest(const char* program = PROGRAM_PATH) {
    sandbox_.Install(program, kProgramName);
    // Every complete run is saved: into the sandbox, not the user's database.
    setenv("XDG_DATA_HOME", data_home().c_str(), 1);
  }

  void SetUp() override {
    if (const std::string why = WhyBuiltProgramsCannotRun(); !why.empty())
      GTEST_SKIP() << why;
  }

  // The program started directly, with argv[0] its own path.
  RunResult RunProgram(std::vector<std::string> arguments,
                       const std::vector<std::string>& env = {}) const {
    arguments.insert(arguments.begin(), program().string());
    return sandbox_.Run(program().string(), arguments, env);
  }

  std::filesystem::path program() const { return sandbox_.dir() / kProgramName; }
  std::filesystem::path data_home() const { return sandbox_.dir() / "data"; }
  std::string database() const { return (sandbox_.dir() / "runs.db").string(); }

  LauncherSandbox sandbox_{LAUNCHER_PATH, /*with_archive=*/true};
};

}  // namespace pacemeter::test

#endif  // PACEMETER_TESTS_SUPPORT_PROGRAM_SANDBOX_H_
