// The lua workload's script: the interpreter and the C++ route give the same
// answer, and that answer is the one worked out by hand for a tiny input.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "benchmark/workloads/lua_workload.h"

namespace pacemeter::benchmark::internal {
namespace {

// numbers {5}, words {"ab"}: the sorted sum 5, xor 1 << 5 -> 37; counter 6
// gives 6 x 31 + 1 = 187 -> 224; label "00001ab" adds '0' x 7 = 336 -> 560;
// one vowel and "AB" add 1000003 + 2 -> 1000565; key "ab:5" seen once adds
// 4, and one distinct key 1: 1000570.
TEST(LuaWorkloadTest, TinyInputGivesTheHandWorkedResult) {
  const LuaInput input{{5}, {"ab"}};
  EXPECT_EQ(LuaExpectedResult(input), 1000570);
  EXPECT_EQ(RunLuaScript(input), 1000570);
}

TEST(LuaWorkloadTest, InterpreterAndCppRouteAgree) {
  const int64_t big = (int64_t{1} << 40) - 1;
  const struct {
    const char* what;
    LuaInput input;
  } cases[] = {
      {"nothing", {{}, {}}},
      {"numbers without words", {{9, 3, 97, 0}, {}}},
      // Repeated keys ("oo:1" three times) and equal numbers in the sort.
      {"repeats", {{11, 11, 21, 4}, {"oo", "oo", "oo", "uaei"}}},
      // Products and counters that wrap around 64 bits.
      {"wrapping", {{big, big - 1, big - 2, big - 3, big - 4, big - 5}, {"z"}}},
      {"the workload's input", MakeLuaInput(3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RunLuaScript(c.input), LuaExpectedResult(c.input));
  }
}

}  // namespace
}  // namespace pacemeter::benchmark::internal
