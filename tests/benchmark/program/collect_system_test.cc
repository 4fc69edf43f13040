#include "benchmark/program/collect_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "base/crypto/processor_features.h"
#include "benchmark/document/run_document.h"
#include "benchmark/report/system_report.h"
#include "tests/support/test_system.h"

namespace pacemeter::benchmark {

namespace {

using test::SystemTest;
using test::TestSystem;
using testing::HasSubstr;

class CollectSystemTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    // The fake i7-8700 with SSE to SSSE3 in leaf 1 and no AVX state in XCR0.
    cpu_->Set(1, 0, {0x000906EA, 0, 1u << 0 | 1u << 9, 1u << 25 | 1u << 26});
    features_.emplace();
    auto system = std::make_unique<TestSystem>();
    system->threads = 12;
    system->cores = 6;
    system->packages = 1;
    system->gpus = {"GPU A", "Evil\x1b]0;owned\x07 GPU\xff"};
    system->network_identity = "00:11:22:33:44:55";
    system_ = UseSystem(std::move(system));
  }

  std::optional<pacemeter::internal::ScopedProcessorFeaturesForTesting> features_;
  TestSystem* system_ = nullptr;
};

// The JSON members, read back from the dumped document: every table entry
// in key order with the five members, then topology, flags and identifier.
TEST_F(CollectSystemTest, JsonShape) {
  RunDocument run;
  run.system = CollectSystemReport();
  const JsonObject parsed = JsonObject::Parse(DumpJson(WriteRunDocument(run)));

  const JsonArray system = parsed.Get("system").AsArray();
  ASSERT_EQ(system.size(), SystemInfoTable::Entries().size());
  int64_t previous_id = 0;
  std::map<int64_t, JsonObject> by_id;
  for (size_t i = 0; i < system.size(); ++i) {
    const JsonObject entry = system.At(i).AsObject();
    EXPECT_THAT(entry.Keys(), testing::ElementsAre("id", "key", "label", "integer", "text"));
    const int64_t id = entry.Get("id").AsInt64();
    EXPECT_GT(id, previous_id);
    previous_id = id;
    by_id[id] = entry;
  }
  const JsonObject threads = by_id.at(kSysinfoThreads);
  EXPECT_EQ(threads.Get("key").AsString(), "sysinfo_threads");
  EXPECT_EQ(threads.Get("label").AsString(), "threads");
  EXPECT_EQ(threads.Get("integer").AsInt64(), 12);
  EXPECT_EQ(threads.Get("text").AsString(), "12");
  EXPECT_EQ(by_id.at(kSysinfoChassisType).Get("text").AsString(), "0x2");
  // The second graphics device's key has no name; its text keeps the
  // control characters and escapes the byte that is not UTF-8.
  const JsonObject gpu2 = by_id.at(kSysinfoGpu1 + 1);
  EXPECT_EQ(gpu2.Get("key").AsString(), "");
  EXPECT_EQ(gpu2.Get("label").AsString(), "");
  EXPECT_EQ(gpu2.Get("text").AsString(), "Evil\x1b]0;owned\x07 GPU\\xff");

  EXPECT_EQ(parsed.Get("topology").AsString(), "1 processor, 6 cores, 12 threads");
  const JsonObject features = parsed.Get("features").AsObject();
  EXPECT_THAT(features.Keys(), testing::IsSupersetOf({"sse", "sse2", "avx2", "sha"}));
  for (const char* present : {"sse", "sse2", "sse3", "ssse3"})
    EXPECT_TRUE(features.Get(present).AsBool()) << present;
  for (const char* absent : {"avx", "avx2", "avx512f", "fma", "aes", "sha"})
    EXPECT_FALSE(features.Get(absent).AsBool()) << absent;
  const std::string identifier = parsed.Get("machine_identifier").AsString();
  EXPECT_EQ(identifier, system_->MachineIdentifier());
  EXPECT_EQ(identifier.size(), 40u);
}

// With --all, one line per entry, the values in one column, machine text
// escaped.
TEST_F(CollectSystemTest, TextAlignsLabelsAndEscapesMachineText) {
  const std::string text = FormatSystemReport(CollectSystemReport(), SystemReportDetail::kAll);
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
  EXPECT_EQ(text.find('\x07'), std::string::npos);
  EXPECT_THAT(text, HasSubstr("Evil\\x1b]0;owned\\x07 GPU\\xff\n"));
  EXPECT_THAT(text, HasSubstr("\nTopology:"));
  EXPECT_THAT(text, HasSubstr("  1 processor, 6 cores, 12 threads\n"));
  EXPECT_THAT(text, HasSubstr("  sse sse2 sse3 ssse3\n"));
  EXPECT_THAT(text, HasSubstr("Machine Identifier:"));
  // The unnamed key has a label of its own.
  EXPECT_THAT(text, HasSubstr("\nItem 35:"));

  std::istringstream lines(text);
  std::optional<size_t> value_column;
  size_t count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    const size_t colon = line.find(':');
    ASSERT_NE(colon, std::string::npos) << line;
    const size_t value = line.find_first_not_of(' ', colon + 1);
    if (value == std::string::npos)
      continue;  // an empty answer
    if (!value_column)
      value_column = value;
    EXPECT_EQ(value, *value_column) << line;
  }
  EXPECT_EQ(count, SystemInfoTable::Entries().size() + 3);
}

}  // namespace

}  // namespace pacemeter::benchmark
