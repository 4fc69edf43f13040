// The "lua" workload: the Lua 5.4 interpreter (liblua5.4, linked from its
// static archive) runs a fixed script of table, string and closure work over
// generated input: a residue histogram and a sorted copy of the numbers,
// counters kept in closures, upper-cased words joined and searched, and
// "word:digit" keys counted in a table. Each workload keeps one lua_State
// with the script compiled and the input in Lua tables; one unit is one call
// of the script's function (about 4 ms here). Amount: one script run.
// Working set: the interpreter's heap, well under 4 MiB per thread.
//
// The script returns one 64-bit integer. The same arithmetic is done by a
// C++ route of its own (LuaExpectedResult) when the workload is created, and
// every unit compares the interpreter's answer with it:
//   "script returned 1234, expected 1235"
#ifndef PACEMETER_BENCHMARK_WORKLOADS_LUA_WORKLOAD_H_
#define PACEMETER_BENCHMARK_WORKLOADS_LUA_WORKLOAD_H_

#include <cstdint>
#include <string>
#include <vector>

#include "benchmark/workloads/workload.h"

namespace pacemeter::benchmark {

[[nodiscard]] WorkloadDefinition LuaWorkloadDefinition();

namespace internal {

inline constexpr int kLuaNumbers = 5000;
inline constexpr int kLuaWords = 3000;

// The script: a chunk that returns the function a unit calls with the
// numbers and the words, in Lua's integer arithmetic (64 bits, wrapping).
extern const char* const kLuaScript;

struct LuaInput {
  std::vector<int64_t> numbers;    // non-negative, below 2^40
  std::vector<std::string> words;  // lower-case ASCII; never more than numbers
};

// The input of the workload created with `seed`.
[[nodiscard]] LuaInput MakeLuaInput(uint64_t seed);

// What the script returns for `input`, worked out in C++.
[[nodiscard]] int64_t LuaExpectedResult(const LuaInput& input);

// What the script returns for `input` when run by the interpreter in a
// fresh lua_State; throws std::runtime_error with Lua's message when the
// script fails.
[[nodiscard]] int64_t RunLuaScript(const LuaInput& input);

}  // namespace internal

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_WORKLOADS_LUA_WORKLOAD_H_
