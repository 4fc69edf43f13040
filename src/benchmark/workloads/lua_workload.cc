/*
 * Checks a fixed Lua script's 64-bit result against the same arithmetic redone in C++.
 * MakeLuaInput draws seeded numbers and repeating words; LuaExpectedResult mirrors each script
 * step; LoadedScript compiles the script once and keeps the function and both input tables in the
 * registry, so each Run only pushes three references and calls. LuaWorkload builds input, state
 * and expected result in that member order, and each unit notes a Lua error or a different result;
 * RunLuaScript does one run in a fresh state and throws instead.
 */
#include "benchmark/workloads/lua_workload.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

#include <lua.hpp>

#include "benchmark/workloads/checked_workload.h"
#include "benchmark/workloads/seeded_random.h"
#include "benchmark/workloads/workload_fault.h"

namespace pacemeter::benchmark {

namespace internal {

// Every step has its twin in LuaExpectedResult below; a change here needs
// the same change there.
const char* const kLuaScript = R"lua(
return function(numbers, words)
  local n = #numbers
  local acc = 0
  -- Tables: the residues modulo 97 counted, and a sorted copy summed with
  -- weights.
  local counts = {}
  for i = 1, n do
    local k = numbers[i] % 97
    counts[k] = (counts[k] or 0) + 1
  end
  local sorted = table.move(numbers, 1, n, 1, {})
  table.sort(sorted)
  for i = 1, n do
    acc = acc + sorted[i] * i
  end
  for k = 0, 96 do
    acc = acc ~ ((counts[k] or 0) << (k % 48))
  end
  -- Closures: eight counters, each over an upvalue of its own, fed in the
  -- order the numbers choose.
  local counters = {}
  for j = 1, 8 do
    local total = j
    counters[j] = function(x)
      total = total * 31 + x
      return total
    end
  end
  for i = 1, n do
    acc = acc + counters[numbers[i] % 8 + 1](i)
  end
  -- Strings: "word:digit" keys counted, numbered labels formatted, the words
  -- joined in upper case and their vowels counted.
  local seen, upper = {}, {}
  for i = 1, #words do
    local word = words[i]
    local key = word .. ":" .. (numbers[i] % 10)
    seen[key] = (seen[key] or 0) + 1
    local label = string.format("%05d%s", i, word)
    acc = acc + string.byte(label, 3) * #label
    upper[i] = string.upper(word)
  end
  local joined = table.concat(upper, " ")
  local _, vowels = string.gsub(joined, "[AEIOU]", "")
  acc = acc + vowels * 1000003 + #joined
  local distinct = 0
  for key, count in pairs(seen) do
    distinct = distinct + 1
    acc = acc + count * #key
  end
  return acc + distinct
end
)lua";

// The vocabulary is drawn first, then the numbers, then the words; changing that order changes the
// input for every seed.
LuaInput MakeLuaInput(uint64_t seed) {
  SeededRandom random(seed);
  // Words repeat, so that the keys' table sees the same key again.
  std::vector<std::string> vocabulary(300);
  for (std::string& word : vocabulary) {
    const uint32_t length = 2 + random.Below(8);
    for (uint32_t i = 0; i < length; ++i)
      word += static_cast<char>('a' + random.Below(26));
  }
  LuaInput input;
  for (int i = 0; i < kLuaNumbers; ++i)
    input.numbers.push_back(static_cast<int64_t>(random.Next() >> 24));
  for (int i = 0; i < kLuaWords; ++i)
    input.words.push_back(vocabulary[random.Below(static_cast<uint32_t>(vocabulary.size()))]);
  return input;
}

int64_t LuaExpectedResult(const LuaInput& input) {
  // Lua's integers wrap around in 64 bits, as unsigned arithmetic does.
  const size_t n = input.numbers.size();
  uint64_t acc = 0;
  uint64_t counts[97] = {};
  for (const int64_t number : input.numbers)
    ++counts[number % 97];
  std::vector<int64_t> sorted = input.numbers;
  std::sort(sorted.begin(), sorted.end());
  for (size_t i = 0; i < n; ++i)
    acc += static_cast<uint64_t>(sorted[i]) * (i + 1);
  for (int k = 0; k < 97; ++k)
    acc ^= counts[k] << (k % 48);

  uint64_t totals[8];
  // totals[j] is the counter Lua numbers j + 1, which starts at j + 1; numbers[i] % 8 here stands
  // for Lua's numbers[i] % 8 + 1.
  for (int j = 0; j < 8; ++j)
    totals[j] = static_cast<uint64_t>(j + 1);
  for (size_t i = 0; i < n; ++i) {
    uint64_t& total = totals[input.numbers[i] % 8];
    total = total * 31 + (i + 1);
    acc += total;
  }

  // An ordered map replaces Lua's table; pairs() visits keys in another order, but the sums do not
  // depend on it and seen.size() is the script's distinct.
  std::map<std::string, uint64_t> seen;
  uint64_t vowels = 0, joined_size = 0;
  for (size_t i = 0; i < input.words.size(); ++i) {
    const std::string& word = input.words[i];
    ++seen[word + ":" + std::to_string(input.numbers[i] % 10)];
    char digits[24];
    // Lua formats the 1-based i with %05d before the word, so #label is the digit count plus the
    // word's length and string.byte(label, 3) is digits[2]: for i + 1 = 7 and "abc", '0' (48)
    // times 8 gives 384.
    const int digit_count = std::snprintf(digits, sizeof digits, "%05zu", i + 1);
    acc += static_cast<uint64_t>(static_cast<unsigned char>(digits[2])) *
           (static_cast<uint64_t>(digit_count) + word.size());
    // Lower-case vowels in each word are what gsub counts in the upper-cased joined text, since
    // the joining spaces hold none.
    vowels += static_cast<uint64_t>(std::count_if(word.begin(), word.end(), [](char c) {
      return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
    }));
    // The joined length is the words plus one space between neighbours: words of 2, 3 and 4
    // letters join to 11 characters.
    joined_size += word.size() + (i > 0 ? 1 : 0);
  }
  acc += vowels * 1000003 + joined_size;
  for (const auto& [key, count] : seen)
    acc += count * key.size();
  return static_cast<int64_t>(acc + seen.size());
}

}  // namespace internal

namespace {

// lua_ is already a constructed member when LoadedScript's constructor throws, so this deleter
// still closes the state.
struct CloseLua {
  void operator()(lua_State* lua) const { lua_close(lua); }
};
using LuaState = std::unique_ptr<lua_State, CloseLua>;

// A lua_State with the standard libraries, the script's function and the
// input as tables, each held in the registry under the returned reference.
class LoadedScript {
 public:
  explicit LoadedScript(const internal::LuaInput& input) : lua_(luaL_newstate()) {
    if (!lua_)
      throw std::runtime_error("luaL_newstate() failed");
    lua_State* L = lua_.get();
    luaL_openlibs(L);
    const std::string_view script = internal::kLuaScript;
    // Mode "t" accepts text chunks only. Running the chunk leaves the returned function on the
    // stack for luaL_ref to pop into the registry; on either failure the message is on top and
    // TopMessage pops it.
    if (luaL_loadbufferx(L, script.data(), script.size(), "=workload", "t") != LUA_OK ||
        lua_pcall(L, 0, 1, 0) != LUA_OK) {
      throw std::runtime_error("the Lua script does not load: " + TopMessage());
    }
    function_ = luaL_ref(L, LUA_REGISTRYINDEX);

    // The array part is sized up front and filled with raw sets at 1-based indices; luaL_ref then
    // pops the table.
    lua_createtable(L, static_cast<int>(input.numbers.size()), 0);
    for (size_t i = 0; i < input.numbers.size(); ++i) {
      lua_pushinteger(L, input.numbers[i]);
      lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
    numbers_ = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_createtable(L, static_cast<int>(input.words.size()), 0);
    for (size_t i = 0; i < input.words.size(); ++i) {
      lua_pushlstring(L, input.words[i].data(), input.words[i].size());
      lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
    words_ = luaL_ref(L, LUA_REGISTRYINDEX);
  }

  // The script's result, or an error: Lua's message, or that the result
  // was not an integer.
  std::pair<int64_t, std::string> Run() {
    // Function first, then the two arguments; lua_pcall consumes all three and leaves one result
    // or a message, which each path below pops, so the stack does not grow over repeated units.
    lua_State* L = lua_.get();
    lua_rawgeti(L, LUA_REGISTRYINDEX, function_);
    lua_rawgeti(L, LUA_REGISTRYINDEX, numbers_);
    lua_rawgeti(L, LUA_REGISTRYINDEX, words_);
    if (lua_pcall(L, 2, 1, 0) != LUA_OK)
      return {0, "the script failed: " + TopMessage()};
    int is_integer = 0;
    // is_integer stays 0 for a value Lua cannot convert to an integer, such as nil or a float with
    // a fraction.
    const lua_Integer result = lua_tointegerx(L, -1, &is_integer);
    lua_pop(L, 1);
    if (!is_integer)
      return {0, "the script returned no integer"};
    return {static_cast<int64_t>(result), ""};
  }

 private:
  // The error message on top of the stack, popped.
  std::string TopMessage() {
    const char* message = lua_tostring(lua_.get(), -1);
    std::string text = message ? message : "(no message)";
    lua_pop(lua_.get(), 1);
    return text;
  }
  LuaState lua_;
  int function_ = LUA_NOREF, numbers_ = LUA_NOREF, words_ = LUA_NOREF;
};

class LuaWorkload final : public CheckedWorkload {
 public:
  // input_ is declared before script_ and expected_, so both are built from a finished input.
  explicit LuaWorkload(uint64_t seed)
      : fault_(internal::WorkloadFaultRequested("lua")),
        input_(internal::MakeLuaInput(seed)),
        script_(input_),
        expected_(internal::LuaExpectedResult(input_)) {}

  double RunUnit() override {
    auto [result, error] = script_.Run();
    if (!error.empty()) {
      Note(error);
      return 1;
    }
    if (fault_)
      ++result;
    if (result != expected_) {
      Note("script returned " + std::to_string(result) + ", expected " + std::to_string(expected_));
    }
    return 1;
  }

 private:
  const bool fault_;
  const internal::LuaInput input_;
  LoadedScript script_;
  const int64_t expected_;
};

}  // namespace

namespace internal {

int64_t RunLuaScript(const LuaInput& input) {
  LoadedScript script(input);
  const auto [result, error] = script.Run();
  if (!error.empty())
    throw std::runtime_error(error);
  return result;
}

}  // namespace internal

WorkloadDefinition LuaWorkloadDefinition() {
  return {
      .name = "lua",
      .description = "a Lua script of table, string and closure work",
      .unit = "runs/s",
      .category = WorkloadCategory::kInteger,
      // See workload.cc: both figures calibrated against the first six
      // workloads on the build machine.
      .reference_throughput = 258.9,
      .reference_multi_throughput = 505.7,
      .create = MakeWorkload<LuaWorkload>,
  };
}

}  // namespace pacemeter::benchmark
