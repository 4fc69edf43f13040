// The workloads: each runs, verifies its own result and catches a corrupted
// one (through the fault variant of the library), and its input follows
// from its seed alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/string_util.h"
#include "benchmark/workloads/bzip2_workload.h"
#include "benchmark/workloads/generated_text.h"
#include "benchmark/workloads/image_workload.h"
#include "benchmark/workloads/json_workload.h"
#include "benchmark/workloads/lua_workload.h"
#include "benchmark/workloads/nbody_workload.h"
#include "benchmark/workloads/sha1_workload.h"
#include "benchmark/workloads/sqlite_workload.h"
#include "benchmark/workloads/text_workload.h"
#include "benchmark/workloads/workload.h"
#include "benchmark/workloads/xml_workload.h"
#include "tests/support/fault_env.h"

namespace pacemeter::benchmark {
namespace {

TEST(WorkloadRegistryTest, ListsEveryWorkloadInRunOrderAndFindsThemByName) {
  const std::vector<std::string> expected = {"sha1",  "bzip2", "sqlite", "json", "text",
                                             "nbody", "lua",   "image",  "xml"};
  std::vector<std::string> names;
  for (const WorkloadDefinition& workload : AllWorkloads()) {
    SCOPED_TRACE(std::string(workload.name));
    names.emplace_back(workload.name);
    EXPECT_EQ(FindWorkload(workload.name), &workload);
    EXPECT_FALSE(workload.description.empty());
    EXPECT_TRUE(workload.unit.ends_with("/s"));
    EXPECT_GT(workload.reference_throughput, 0);
  }
  EXPECT_EQ(names, expected);
  EXPECT_EQ(FindWorkload("SHA1"), nullptr);
  EXPECT_EQ(FindWorkload(""), nullptr);
}

TEST(WorkloadTest, EveryWorkloadRunsUnitsAndVerifies) {
  for (const WorkloadDefinition& definition : AllWorkloads()) {
    SCOPED_TRACE(std::string(definition.name));
    std::unique_ptr<Workload> workload = definition.create(7);
    // More units than the sha1 buffers or bzip2 pieces in one turn would
    // need: the rotation must come back to the start correctly.
    for (int unit = 0; unit < 3; ++unit)
      EXPECT_GT(workload->RunUnit(), 0);
    EXPECT_EQ(workload->Verify(), "");
  }
}

// With the switch set, each workload's own check must report the
// corruption, in its own words.
TEST(WorkloadTest, EveryWorkloadCatchesItsCorruptedResult) {
  const struct {
    std::string name;
    std::string reason_start;
  } cases[] = {
      {"sha1", "digest of buffer 0 is "},
      {"bzip2", "piece 0 came back different at byte "},
      {"sqlite", "indexed lookup sum is "},
      {"json", "dump differs from the document at byte "},
      {"text", "wrapped text differs at byte "},
      {"nbody", "body 1 ended in another place"},
      {"lua", "script returned "},
      {"image", "digest of the filtered pixels is "},
      {"xml", "sum of the items' prices is "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScopedFaultWorkload fault(c.name);
    std::unique_ptr<Workload> workload = FindWorkload(c.name)->create(1);
    workload->RunUnit();
    EXPECT_TRUE(workload->Verify().starts_with(c.reason_start)) << workload->Verify();
    // The switch names one workload: the others stay correct.
    const WorkloadDefinition* other = FindWorkload(c.name == "nbody" ? "sha1" : "nbody");
    std::unique_ptr<Workload> unaffected = other->create(1);
    unaffected->RunUnit();
    EXPECT_EQ(unaffected->Verify(), "");
  }
}

// Each thread's copy gets its own data from its seed, and the same seed
// gives the same data.
TEST(WorkloadTest, InputFollowsFromTheSeed) {
  EXPECT_EQ(internal::Sha1Input(3, 1), internal::Sha1Input(3, 1));
  EXPECT_NE(internal::Sha1Input(3, 1), internal::Sha1Input(4, 1));
  EXPECT_NE(internal::Sha1Input(3, 0), internal::Sha1Input(3, 1));

  EXPECT_EQ(internal::Bzip2Input(3), internal::Bzip2Input(3));
  EXPECT_NE(internal::Bzip2Input(3), internal::Bzip2Input(4));

  EXPECT_EQ(internal::MakeJsonDocument(3), internal::MakeJsonDocument(3));
  EXPECT_NE(internal::MakeJsonDocument(3), internal::MakeJsonDocument(4));

  EXPECT_EQ(internal::TextInput(3), internal::TextInput(3));
  EXPECT_NE(internal::TextInput(3), internal::TextInput(4));

  EXPECT_EQ(internal::MakeSqliteInput(3).lookup_codes, internal::MakeSqliteInput(3).lookup_codes);
  EXPECT_NE(internal::MakeSqliteInput(3).lookup_codes, internal::MakeSqliteInput(4).lookup_codes);

  EXPECT_EQ(internal::NBodySystem::Generate(3).x, internal::NBodySystem::Generate(3).x);
  EXPECT_NE(internal::NBodySystem::Generate(3).x, internal::NBodySystem::Generate(4).x);

  EXPECT_EQ(internal::MakeLuaInput(3).numbers, internal::MakeLuaInput(3).numbers);
  EXPECT_EQ(internal::MakeLuaInput(3).words, internal::MakeLuaInput(3).words);
  EXPECT_NE(internal::MakeLuaInput(3).numbers, internal::MakeLuaInput(4).numbers);

  EXPECT_EQ(internal::GenerateImage(3, 64, 48), internal::GenerateImage(3, 64, 48));
  EXPECT_NE(internal::GenerateImage(3, 64, 48), internal::GenerateImage(4, 64, 48));

  EXPECT_EQ(internal::MakeXmlDocument(3).text, internal::MakeXmlDocument(3).text);
  EXPECT_EQ(internal::MakeXmlDocument(3).queried_ids, internal::MakeXmlDocument(3).queried_ids);
  EXPECT_NE(internal::MakeXmlDocument(3).text, internal::MakeXmlDocument(4).text);
}

TEST(GeneratedTextTest, FillsTheSizeWithWholeWordsAndValidUtf8) {
  for (const TextScript script : {TextScript::kLatin, TextScript::kMultilingual}) {
    for (const size_t size : {size_t{1}, size_t{50}, size_t{4096}, size_t{100000}}) {
      SCOPED_TRACE(std::to_string(size) + (script == TextScript::kLatin ? " latin" : " multi"));
      const std::string text = GenerateText(9, size, script);
      EXPECT_LE(text.size(), size);
      EXPECT_GE(text.size() + 64, size);
      ASSERT_FALSE(text.empty());
      EXPECT_EQ(text.back(), '\n');
      EXPECT_TRUE(IsValidUtf8(text));
      const bool ascii = std::all_of(text.begin(), text.end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
      if (script == TextScript::kLatin) {
        EXPECT_TRUE(ascii);
      } else if (size >= 4096) {
        EXPECT_FALSE(ascii);
      }
    }
  }
}

TEST(TextWorkloadTest, CheckWrappedFindsLostWordsAndLongLines) {
  const struct {
    std::string original, wrapped;
    std::string expected;
  } cases[] = {
      {"aa bb cc", "aa bb \ncc", ""},
      {"aa bb\ncc dd", "aa\nbb\ncc\ndd\n", ""},
      {"aa bb", "aa\nbc", "word 2 is \"bc\", expected \"bb\""},
      {"aa bb cc", "aa bb", "2 words, expected 3"},
      {"aaaa bbbb", "aaaa bbbb", "line 1 has 9 bytes"},
      // A word wider than the line stands alone, however long.
      {"aaaa bbbbbbbbbb", "aaaa\nbbbbbbbbbb", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wrapped);
    EXPECT_EQ(internal::CheckWrapped(c.original, c.wrapped, 8), c.expected);
  }
}

// The integrator is right, not only repeatable: the innermost planet orbits
// at about 1 AU, so in G = 4 pi^2 units one year brings it back to where it
// started, and the energy barely moves.
TEST(NBodyWorkloadTest, InnermostPlanetCompletesAnOrbitInAYear) {
  internal::NBodySystem system = internal::NBodySystem::Generate(5);
  const double x = system.x[1], y = system.y[1];
  const double radius = std::hypot(x, y);
  const double energy = system.Energy();
  // A period of radius^1.5 years.
  const int steps = static_cast<int>(std::lround(std::pow(radius, 1.5) / internal::kNBodyTimeStep));
  system.Advance(steps / 2, internal::kNBodyTimeStep);
  EXPECT_NEAR(system.x[1], -x, 0.02 * radius);  // half way: the opposite side
  EXPECT_NEAR(system.y[1], -y, 0.02 * radius);
  system.Advance(steps - steps / 2, internal::kNBodyTimeStep);
  EXPECT_NEAR(system.x[1], x, 0.02 * radius);
  EXPECT_NEAR(system.y[1], y, 0.02 * radius);
  EXPECT_LT(std::abs((system.Energy() - energy) / energy), 1e-7);
}

}  // namespace
}  // namespace pacemeter::benchmark
