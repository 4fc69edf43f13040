/*
 * Checks how SystemInfoTable fills its key-to-value entries from the current BaseSystem, using
 * TestSystem fakes on the fixture's processor and, further down, LinuxSystem on fixture file trees
 * and on this machine. The table is built on the first lookup, or at once by Build() and by
 * SetInstance, and later lookups read the stored entries. A rebuild overwrites the keys it stores
 * and keeps the rest, so several tests open a fresh scoped table. TestSystem counts builds in
 * platform_questions and records cluster queries in described_clusters, which the lifecycle tests
 * read.
 */
#include "base/gadget/system_info_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/cpu/cpuid.h"
#include "base/gadget/linux_platform.h"
#include "base/gadget/linux_system.h"
#include "base/logging.h"
#include "tests/support/hostile_tree.h"
#include "tests/support/test_system.h"

namespace pacemeter {

// Lets gtest print a SystemInfoValue as its integer, real and text when an equality check fails.
void PrintTo(const SystemInfoValue& value, std::ostream* out) {
  *out << "{" << value.integer << ", " << value.real << ", \"" << value.text << "\"}";
}

namespace {

// The Platform text of the build these tests run in.
#if defined(__i386__)
constexpr char kBuildPlatform[] = "Linux x86 (32-bit)";
#else
// The expected Platform text depends only on whether the build targets i386.
constexpr char kBuildPlatform[] = "Linux x86 (64-bit)";
#endif

using test::Machine;
using test::SystemTest;
using test::TestSystem;
using testing::ElementsAre;
using testing::IsEmpty;

using Entries = std::map<SystemInfoKey, SystemInfoValue>;

// Every entry of the table, found by asking for each key up to beyond the
// highest defined one.
Entries AllEntries() {
  Entries entries;
  // Runs from below 0 to past 10001 so that entries stored under unnamed or out-of-family keys are
  // also collected.
  for (SystemInfoKey key = -16; key <= 10016; ++key) {
    SystemInfoValue value;
    if (SystemInfoTable::Get(key, &value))
      entries.emplace(key, value);
  }
  return entries;
}

bool Has(SystemInfoKey key) {
  SystemInfoValue value;
  return SystemInfoTable::Get(key, &value);
}

// The real part is the same number as a float. For example, Number(3400000000, "3.40 GHz") holds
// 3400000000, 3.4e9f and the text.
SystemInfoValue Number(uint64_t value, const char* text) {
  return {value, static_cast<float>(value), text};
}

SystemInfoValue Text(const std::string& text) {
  return {0, 0, text};
}

// UseSystem installs a system without building the table. SetInstance builds it at once, as the
// lifecycle tests show.
class SystemInfoTableTest : public SystemTest {
 protected:
  // A TestSystem made on the fixture's fake processor.
  static std::unique_ptr<TestSystem> NewSystem() { return std::make_unique<TestSystem>(); }
};

TEST_F(SystemInfoTableTest, StoresEachAnswerUnderItsKey) {
  auto owned = NewSystem();
  owned->frequency = 3400000000;
  owned->threads = 12;
  owned->cores = 6;
  owned->packages = 1;
  owned->chassis_type = 10;
  // The fake's fields are set before UseSystem, but the table is only built by the AllEntries
  // lookups further down.
  const TestSystem& system = *UseSystem(std::move(owned));

  // The exact set of entries a TestSystem stores. Keys missing here, such as the NUMA and memory
  // rows, must be absent because their answers are 0.
  const Entries expected = {
      {kSysinfoPlatform, Text(kBuildPlatform)},
      {kSysinfoCompiler, Text(system.Compiler())},
      {kSysinfoOs, Text("")},
      {kSysinfoModel, Text("")},
      {kSysinfoMotherboard, Text("")},
      {kSysinfoProcessorid, Text("GenuineIntel Family 6 Model 158 Stepping 10")},
      {kSysinfoProcessorbrand, Text("Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz")},
      {kSysinfoProcessor, Text("Core i7-8700")},
      {kSysinfoThreads, Number(12, "12")},
      {kSysinfoCores, Number(6, "6")},
      {kSysinfoProcessors, Number(1, "1")},
      {kSysinfoProcessorfrequency, Number(3400000000, "3.40 GHz")},
      {kSysinfoProcessorl1i, Number(32768, "32.0 KB")},
      {kSysinfoProcessorl1icount, Number(system.L1InstructionCacheCount(), "")},
      {kSysinfoProcessorl1d, Number(32768, "32.0 KB")},
      {kSysinfoProcessorl1dcount, Number(system.L1DataCacheCount(), "")},
      {kSysinfoProcessorl2, Number(262144, "256 KB")},
      {kSysinfoProcessorl2count, Number(system.L2CacheCount(), "")},
      {kSysinfoProcessorl3, Number(12582912, "12.0 MB")},
      {kSysinfoProcessorl3count, Number(system.L3CacheCount(), "")},
      {kSysinfoProcessorl4, Number(0, "0.00 B")},
      {kSysinfoProcessorl4count, Number(0, "0")},
      {kSysinfoBusfrequency, Number(0, "0.00 Hz")},
      {kSysinfoMemorySize, Number(0, "0.00 B")},
      {kSysinfoMemoryType, Text("")},
      {kSysinfoBios, Text("")},
      {kSysinfoChassisManufacturer, Text("")},
      {kSysinfoChassisType, Number(10, "0xa")},
      {kSysinfoGovernor, Text("")},  // BaseSystem has none
      {kSysinfoClusterCount, Number(1, "1")},
      {kSysinfoCluster1Description, Text("0 cores")},
      {kSysinfoCluster1Cores, Number(0, "0")},
      {kSysinfoOsReleaseId, Text("")},
      {kSysinfoCompilerName, Text(system.CompilerName())},
      {kSysinfoCpuFrequencyMhz, Number(3400, "3400 MHz")},
      {kSysinfoKernel, Text("")},
      {kSysinfoCluster1Threads, Number(0, "0")},
      {kSysinfoCluster1PerformanceLevel, Number(0, "0x0")},
      {kSysinfoHypervisor, Text("")},  // the fake processor reports none
  };
  Entries actual = AllEntries();
  // The cache counts depend on this machine's thread count (the fixture's
  // listing gives packages and cores, the threads are the processors
  // online): their texts are their numbers.
  for (SystemInfoKey key : {kSysinfoProcessorl1icount, kSysinfoProcessorl1dcount,
                            kSysinfoProcessorl2count, kSysinfoProcessorl3count}) {
    ASSERT_TRUE(actual.count(key)) << key;
    EXPECT_EQ(actual[key].text, std::to_string(actual[key].integer)) << key;
    actual[key].text = "";
  }
  EXPECT_EQ(actual, expected);
}

// 3999999999 Hz gives 3999 MHz and 999999 Hz gives 0, so the conversion truncates instead of
// rounding.
TEST_F(SystemInfoTableTest, FrequencyInMegahertzDropsTheRemainder) {
  const struct {
    uint64_t hz;
    uint64_t mhz;
    const char* text;
  } cases[] = {
      {3400000000, 3400, "3400 MHz"},
      {3999999999, 3999, "3999 MHz"},
      {1000000, 1, "1 MHz"},
      {999999, 0, "0 MHz"},
      {0, 0, "0 MHz"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hz);
    auto system = NewSystem();
    system->frequency = c.hz;
    // SetInstance rebuilds the table, so each case reads the answers of its own system.
    BaseSystem::SetInstance(std::move(system));
    EXPECT_EQ(SystemInfoTable::Integer(kSysinfoCpuFrequencyMhz), c.mhz);
    EXPECT_EQ(SystemInfoTable::Text(kSysinfoCpuFrequencyMhz), c.text);
    EXPECT_EQ(SystemInfoTable::Integer(kSysinfoProcessorfrequency), c.hz);
  }
}

TEST_F(SystemInfoTableTest, LookupsOfWhatIsNotThere) {
  UseSystem(NewSystem());
  // A text-only entry gives 0 as its integer.
  EXPECT_EQ(SystemInfoTable::Integer(kSysinfoPlatform), 0u) << "a text item";
  EXPECT_EQ(SystemInfoTable::Text(kSysinfoPlatform), kBuildPlatform);
  for (SystemInfoKey key : std::vector<SystemInfoKey>{kSysinfoModelid, kSysinfoMemoryCasLatency,
                                                      kSysinfoScreenWidth, kSysinfoCudaDeviceName,
                                                      kSysinfoInferenceBackend, 35, 50, 6000, -1}) {
    SCOPED_TRACE(key);
    // Filling the value first shows that a missed Get leaves the output untouched.
    SystemInfoValue value{7, 7, "untouched"};
    EXPECT_FALSE(SystemInfoTable::Get(key, &value));
    EXPECT_EQ(value, (SystemInfoValue{7, 7, "untouched"}));
    EXPECT_EQ(SystemInfoTable::Text(key), "");
    EXPECT_EQ(SystemInfoTable::Integer(key), 0u);
  }
}

// Rows stored only when their answer is not 0.
TEST_F(SystemInfoTableTest, ConditionalRows) {
  // Each row names a setter, so one loop can check the zero and non-zero answers of every
  // conditional field.
  const struct {
    const char* name;
    void (*set)(TestSystem&, uint64_t);
    SystemInfoKey key;
    uint64_t value;
    const char* text;
  } rows[] = {
      {"NUMA nodes", [](TestSystem& s, uint64_t v) { s.numa_nodes = v; }, kSysinfoNumaNodes, 2,
       "2"},
      {"memory transfer rate", [](TestSystem& s, uint64_t v) { s.memory_transfer_rate = v; },
       kSysinfoMemoryTransferRate, 3200, "3200 MT/s"},
      {"memory clock", [](TestSystem& s, uint64_t v) { s.memory_clock = v; },
       kSysinfoMemoryClockFrequency, 1600, "1600 MHz"},
      {"GPU cores", [](TestSystem& s, uint64_t v) { s.gpu_cores = v; }, kSysinfoGpuCoreCount, 10,
       "10"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh table per row matters because a rebuild keeps old entries, so a value stored by an
    // earlier build would hide the missing entry checked next.
    internal::ScopedSystemInfoTableForTesting fresh;
    auto system = NewSystem();
    row.set(*system, 0);
    BaseSystem::SetInstance(std::move(system));
    EXPECT_FALSE(Has(row.key));

    system = NewSystem();
    row.set(*system, row.value);
    BaseSystem::SetInstance(std::move(system));
    SystemInfoValue value;
    ASSERT_TRUE(SystemInfoTable::Get(row.key, &value));
    EXPECT_EQ(value, Number(row.value, row.text));
  }
}

// The keys of clusters 1 to 4, description first.
const std::vector<std::vector<SystemInfoKey>> kClusterKeys = {
    {46, 47, 48, 49, 93, 94},
    {51, 52, 53, 54, 99, 100},
    {56, 57, 58, 59, 105, 106},
    {61, 62, 63, 64, 111, 112},
};

// Cluster N's keys are the first four of each five-wide block from 46 and the first two of each
// six-wide block from 93. Identifiers 50, 55 and 60, which separate the low blocks, have no names.
bool HasAnyClusterEntry() {
  for (const auto& keys : kClusterKeys) {
    for (SystemInfoKey key : keys) {
      if (Has(key))
        return true;
    }
  }
  return false;
}

TEST_F(SystemInfoTableTest, OneCluster) {
  TestSystem* system = UseSystem(NewSystem());
  // The clusters are set after UseSystem because the table is not built until the first lookup
  // below.
  system->clusters = {{.cores = 6, .threads = 12, .performance_level = 1}};
  EXPECT_EQ(SystemInfoTable::Text(kSysinfoCluster1Description), "6 cores");
  EXPECT_EQ(SystemInfoTable::Integer(kSysinfoCluster1Cores), 6u);
  EXPECT_EQ(SystemInfoTable::Integer(kSysinfoCluster1Threads), 12u);
  EXPECT_EQ(SystemInfoTable::Text(kSysinfoCluster1PerformanceLevel), "0x1");
  // The cluster has no frequencies, so neither frequency key is stored and the description has no
  // "@" part.
  EXPECT_FALSE(Has(kSysinfoCluster1MinimumFrequency)) << "frequencies of 0 are not stored";
  EXPECT_FALSE(Has(kSysinfoCluster1MaximumFrequency));
  for (size_t cluster = 1; cluster < kClusterKeys.size(); ++cluster) {
    for (SystemInfoKey key : kClusterKeys[cluster])
      EXPECT_FALSE(Has(key)) << key;
  }
}

TEST_F(SystemInfoTableTest, ClustersAreAskedLastFirst) {
  TestSystem* system = UseSystem(NewSystem());
  // cluster_count sets how many clusters are described. The default system reports a count of 1.
  system->cluster_count = 3;
  system->clusters = {{.cores = 4,
                       .threads = 8,
                       .performance_level = 2,
                       .minimum_frequency = 800000000,
                       .maximum_frequency = 5000000000},
                      {.cores = 8,
                       .threads = 8,
                       .performance_level = 1,
                       .minimum_frequency = 700000000,
                       .maximum_frequency = 3800000000},
                      {.cores = 2}};
  EXPECT_EQ(SystemInfoTable::Integer(kSysinfoClusterCount), 3u);
  // The build asks for the clusters from the last index down to 0.
  EXPECT_THAT(system->described_clusters, ElementsAre(2, 1, 0));
  // The description is the core count followed by the maximum frequency: 5000000000 Hz shows as
  // "5.00 GHz", while the 800000000 Hz minimum shows as "800 MHz".
  EXPECT_EQ(SystemInfoTable::Text(kSysinfoCluster1Description), "4 cores @ 5.00 GHz");
  EXPECT_EQ(SystemInfoTable::Text(kSysinfoCluster1MinimumFrequency), "800 MHz");
  EXPECT_EQ(SystemInfoTable::Integer(kSysinfoCluster1MaximumFrequency), 5000000000u);
  EXPECT_EQ(SystemInfoTable::Text(kSysinfoCluster2Description), "8 cores @ 3.80 GHz");
  EXPECT_EQ(SystemInfoTable::Integer(kSysinfoCluster2Threads), 8u);
  EXPECT_EQ(SystemInfoTable::Text(kSysinfoCluster2PerformanceLevel), "0x1");
  EXPECT_EQ(SystemInfoTable::Text(kSysinfoCluster3Description), "2 cores");
  EXPECT_FALSE(Has(kSysinfoCluster3MaximumFrequency));
  for (SystemInfoKey key : kClusterKeys[3])
    EXPECT_FALSE(Has(key)) << key;
}

TEST_F(SystemInfoTableTest, ClusterCountsWithoutKeysStoreNoCluster) {
  // A count of 0 and a count of 5, which is beyond the four clusters that have keys, both store
  // the count itself but no cluster entry and ask for no cluster at all.
  for (uint64_t count : {0u, 5u}) {
    SCOPED_TRACE(count);
    internal::ScopedSystemInfoTableForTesting fresh;
    auto system = NewSystem();
    system->cluster_count = count;
    // Five clusters are always present, so only the count decides whether any is described.
    system->clusters.assign(5, {.cores = 2, .maximum_frequency = 2000000000});
    TestSystem* asked = system.get();
    BaseSystem::SetInstance(std::move(system));
    EXPECT_EQ(SystemInfoTable::Integer(kSysinfoClusterCount), count);
    EXPECT_FALSE(HasAnyClusterEntry());
    EXPECT_THAT(asked->described_clusters, IsEmpty());
  }
}

TEST_F(SystemInfoTableTest, FirstFourGraphicsDevices) {
  const std::vector<std::string> names = {"GPU A", "GPU B", "GPU C", "GPU D", "GPU E", "GPU F"};
  UseSystem(NewSystem())->gpus = names;
  const Entries entries = AllEntries();
  // Keys 34..37 hold the first four device names in order, names[key − 34].
  for (SystemInfoKey key = 34; key <= 37; ++key) {
    ASSERT_TRUE(entries.count(key)) << key;
    EXPECT_EQ(entries.at(key), Text(names[key - 34]));
  }
  // No entry anywhere carries the fifth name, so devices beyond four are dropped and not moved to
  // another key.
  for (const auto& [key, value] : entries)
    EXPECT_NE(value.text, "GPU E") << key;
}

// The walk over the table gives what the lookups give, unnamed keys
// included, in ascending key order.
TEST_F(SystemInfoTableTest, EntriesAreEveryLookupInKeyOrder) {
  UseSystem(NewSystem())->gpus = {"GPU A", "GPU B"};
  // Entries() is compared with the ordered map's contents, which std::map lists in ascending key
  // order.
  const auto walked = SystemInfoTable::Entries();
  const Entries looked_up = AllEntries();
  EXPECT_EQ(walked, (std::vector<std::pair<SystemInfoKey, SystemInfoValue>>(looked_up.begin(),
                                                                            looked_up.end())));
  // Key 35 has no name, but it still holds the second device and appears in the walk.
  EXPECT_EQ(looked_up.at(35), Text("GPU B"));
}

TEST_F(SystemInfoTableTest, FewerGraphicsDevices) {
  UseSystem(NewSystem())->gpus = {"Only GPU"};
  EXPECT_EQ(SystemInfoTable::Text(kSysinfoGpu1), "Only GPU");
  EXPECT_FALSE(Has(35));
  EXPECT_FALSE(Has(36));
  EXPECT_FALSE(Has(37));
}

// ---- Lifecycle ------------------------------------------------------------------

TEST_F(SystemInfoTableTest, FirstLookupBuildsLaterOnesRead) {
  // platform_questions counts builds: each build asks the platform once.
  TestSystem* system = UseSystem(NewSystem());
  system->numa_nodes = 2;
  EXPECT_EQ(system->platform_questions, 0) << "nothing is asked before a lookup";
  EXPECT_EQ(SystemInfoTable::Integer(kSysinfoNumaNodes), 2u);
  system->numa_nodes = 4;
  // Changing the system after the build has no effect until the table is built again.
  EXPECT_EQ(SystemInfoTable::Integer(kSysinfoNumaNodes), 2u) << "the answers of the first lookup";
  EXPECT_EQ(SystemInfoTable::Text(kSysinfoPlatform), kBuildPlatform);
  EXPECT_EQ(system->platform_questions, 1);

  // Build() rebuilds even after a lookup, and the new answer 4 replaces 2.
  SystemInfoTable::Build();  // asked directly, it builds again
  EXPECT_EQ(system->platform_questions, 2);
  EXPECT_EQ(SystemInfoTable::Integer(kSysinfoNumaNodes), 4u);
}

TEST_F(SystemInfoTableTest, SetInstanceRebuildsOverTheOldEntries) {
  auto first = NewSystem();
  first->cluster_count = 3;
  // The first system stores three clusters, three devices and two NUMA nodes. The second one
  // stores fewer, so the keys it leaves out keep the first system's values.
  first->clusters = {{.cores = 1}, {.cores = 2}, {.cores = 3}};
  first->gpus = {"First GPU 1", "First GPU 2", "First GPU 3"};
  first->numa_nodes = 2;
  first->frequency = 3000000000;
  BaseSystem::SetInstance(std::move(first));
  EXPECT_EQ(SystemInfoTable::Text(kSysinfoCluster3Description), "3 cores");

  auto second = NewSystem();
  second->clusters = {{.cores = 8}};
  second->gpus = {"Second GPU"};
  second->frequency = 4000000000;
  TestSystem* now = second.get();
  BaseSystem::SetInstance(std::move(second));
  // One question means SetInstance built the table itself and the lookups that follow read it
  // without building.
  EXPECT_EQ(now->platform_questions, 1) << "built at once, not at the next lookup";
  EXPECT_EQ(BaseSystem::Instance(), now);

  // Replaced where the new build stores the key ...
  EXPECT_EQ(SystemInfoTable::Integer(kSysinfoClusterCount), 1u);
  EXPECT_EQ(SystemInfoTable::Text(kSysinfoCluster1Description), "8 cores");
  EXPECT_EQ(SystemInfoTable::Text(kSysinfoGpu1), "Second GPU");
  EXPECT_EQ(SystemInfoTable::Integer(kSysinfoCpuFrequencyMhz), 4000u);
  // ... kept where it does not.
  EXPECT_EQ(SystemInfoTable::Text(kSysinfoCluster2Description), "2 cores");
  EXPECT_EQ(SystemInfoTable::Text(kSysinfoCluster3Description), "3 cores");
  EXPECT_EQ(SystemInfoTable::Text(36), "First GPU 3");
  EXPECT_EQ(SystemInfoTable::Integer(kSysinfoNumaNodes), 2u);
  EXPECT_EQ(now->platform_questions, 1);
}

// A question raises during the build: the lookup passes the error on, the
// answers stored before it stay, and the next lookup builds again.
TEST_F(SystemInfoTableTest, BuildThatRaisesLeavesTheTableUnbuilt) {
  TestSystem* system = UseSystem(NewSystem());
  system->numa_nodes = 2;
  // The GPU core count question raises during the first build, after the NUMA answer has been
  // stored.
  system->raise_in_gpu_core_count = 1;
  EXPECT_THROW((void)SystemInfoTable::Text(kSysinfoPlatform), std::runtime_error);
  EXPECT_EQ(system->platform_questions, 1);

  system->numa_nodes = 0;  // not stored by the next build
  // This lookup builds again, and the rebuild does not raise. The NUMA count of 0 is not stored,
  // so the 2 from the failed build remains.
  EXPECT_EQ(SystemInfoTable::Integer(kSysinfoNumaNodes), 2u) << "stored by the build that raised";
  EXPECT_EQ(system->platform_questions, 2) << "built again";
  (void)SystemInfoTable::Text(kSysinfoPlatform);
  EXPECT_EQ(system->platform_questions, 2);
}

// Without the device database the system object cannot be made: nothing is
// built, and the next lookup tries again.
TEST_F(SystemInfoTableTest, SystemObjectThatCannotBeMadeIsTriedAgain) {
  // Clear() leaves no system object. The failing creation logs to stderr, which is captured only
  // to keep the test output quiet.
  Clear();
  testing::internal::CaptureStderr();
  EXPECT_THROW((void)SystemInfoTable::Text(kSysinfoPlatform), LoggedError);
  testing::internal::GetCapturedStderr();
  test::InstallDeviceDatabase();
  // After the device database is installed the lookup succeeds, and the processor name comes from
  // the fixture's fake processor.
  EXPECT_EQ(SystemInfoTable::Text(kSysinfoProcessor), "Core i7-8700");
}

TEST_F(SystemInfoTableTest, ConcurrentFirstLookupsBuildOnce) {
  TestSystem* system = UseSystem(NewSystem());
  system->numa_nodes = 3;
  constexpr int kThreads = 8;
  std::vector<uint64_t> seen(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&seen, i] { seen[i] = SystemInfoTable::Integer(kSysinfoNumaNodes); });
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_THAT(seen, testing::Each(3u));
  // One question among eight concurrent first lookups shows that only one build ran and the others
  // waited for its answers.
  EXPECT_EQ(system->platform_questions, 1);
}

// ---- LinuxSystem ------------------------------------------------------------------

TEST_F(SystemInfoTableTest, LinuxSystemOnAFixtureMachine) {
  auto smbios = std::make_unique<SmbiosInfo>();
  smbios->chassis_manufacturer = "Gigabyte";
  smbios->chassis_type = 10;
  internal::ScopedSmbiosInfoForTesting table(std::move(smbios));
  // The system object is made before the root is switched, so its processor is the fixture's. The
  // files are read when SetInstance builds the table under the whitebox-pc root.
  auto system = BaseSystem::Create();  // the processor of the fixture's machine
  internal::ScopedSystemRootForTesting root(Machine("whitebox-pc"));
  testing::internal::CaptureStderr();  // whitebox-pc has no network directory
  BaseSystem::SetInstance(std::move(system));
  testing::internal::GetCapturedStderr();

  utsname names{};
  ASSERT_EQ(uname(&names), 0);
  EXPECT_EQ(SystemInfoTable::Text(kSysinfoOs), "EndeavourOS");
  // The kernel text comes from uname on the host running the test, not from the fixture tree, so
  // it is compared with uname's own fields.
  EXPECT_EQ(SystemInfoTable::Text(kSysinfoKernel),
            std::string(names.sysname) + " " + names.release + " " + names.machine);
  EXPECT_EQ(SystemInfoTable::Text(kSysinfoModel), "Z390 AORUS PRO");
  EXPECT_EQ(SystemInfoTable::Text(kSysinfoMotherboard), "Z390 AORUS PRO-CF");
  // The SMBIOS override sets only the chassis fields, so the BIOS text stays empty.
  EXPECT_EQ(SystemInfoTable::Text(kSysinfoBios), "");
  EXPECT_EQ(SystemInfoTable::Text(kSysinfoChassisManufacturer), "Gigabyte");
  EXPECT_EQ(SystemInfoTable::Integer(kSysinfoChassisType), 10u);
  EXPECT_EQ(SystemInfoTable::Text(kSysinfoChassisType), "0xa");
  EXPECT_EQ(SystemInfoTable::Integer(kSysinfoMemorySize), LinuxMemorySize());
  EXPECT_EQ(SystemInfoTable::Text(kSysinfoProcessor), "Core i7-8700");
  // The processor and core counts come from the whitebox-pc fixture listing, not from the host.
  EXPECT_EQ(SystemInfoTable::Integer(kSysinfoProcessors), 2u);
  EXPECT_EQ(SystemInfoTable::Integer(kSysinfoCores), 16u);
  EXPECT_EQ(SystemInfoTable::Text(kSysinfoProcessorfrequency), "4.00 GHz");
  EXPECT_EQ(SystemInfoTable::Integer(kSysinfoCpuFrequencyMhz), 4000u);
}

// A file that cannot be read costs its own entry and nothing else: the table
// is built, the entry is unknown, and an INFO record names the file.
TEST_F(SystemInfoTableTest, LinuxSystemGoesOnPastFilesThatCannotBeRead) {
  utsname names{};
  ASSERT_EQ(uname(&names), 0);
  const std::string kernel = std::string(names.sysname) + " " + names.release + " " + names.machine;
  // Each hostile kind makes the two files unreadable in its own way, once as a folder and once as
  // an I/O error.
  for (const test::Hostile kind : {test::Hostile::kFolder, test::Hostile::kIoError}) {
    SCOPED_TRACE(test::HostileName(kind));
    test::HostileTree tree;
    tree.Put("etc/os-release", kind);
    tree.Put("sys/class/net/eth0/type", kind);
    tree.Write("sys/class/net/eth0/address", "52:54:00:00:00:01\n");
    tree.Write("sys/class/net/eth1/type", "1\n");
    tree.Write("sys/class/net/eth1/address", "52:54:00:00:00:02\n");
    auto system = BaseSystem::Create();
    internal::ScopedSystemRootForTesting root(tree.root());
    testing::internal::CaptureStderr();
    ASSERT_NO_THROW(BaseSystem::SetInstance(std::move(system)));
    // With os-release unreadable, the OS text falls back to the kernel text.
    EXPECT_EQ(SystemInfoTable::Text(kSysinfoOs), kernel);
    EXPECT_EQ(SystemInfoTable::Text(kSysinfoKernel), kernel);
    // eth0's type cannot be read, so that interface is skipped and the identity comes from eth1's
    // address.
    EXPECT_EQ(BaseSystem::Instance()->NetworkIdentity(), "52:54:00:00:00:02");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_THAT(log, testing::HasSubstr(":INFO:"));
    EXPECT_THAT(log, testing::HasSubstr("] Cannot read " + tree.root() + "/etc/os-release: "));
    EXPECT_THAT(log,
                testing::HasSubstr("] Cannot read " + tree.root() + "/sys/class/net/eth0/type: "));
  }
}

// This machine's own files and processor: only what holds on every machine.
TEST_F(SystemInfoTableTest, ThisMachine) {
  // Dropping the fixture's processor makes the table use this machine's real CPUID, and the root
  // "/" makes it read the real files.
  cpu_.reset();
  internal::ScopedSystemRootForTesting root("/");
  testing::internal::CaptureStderr();  // a machine without /sys/class/net warns
  ASSERT_NO_THROW((void)SystemInfoTable::Text(kSysinfoPlatform));
  testing::internal::GetCapturedStderr();

  EXPECT_EQ(SystemInfoTable::Integer(kSysinfoThreads),
            static_cast<uint64_t>(sysconf(_SC_NPROCESSORS_ONLN)));
  const CpuidRegisters leaf0 = Cpuid(0);
  std::string vendor;
  // The vendor string of CPUID leaf 0 is the bytes of EBX, EDX and ECX in that order, lowest byte
  // first, four bytes from each.
  for (uint32_t reg : {leaf0.ebx, leaf0.edx, leaf0.ecx}) {
    for (int byte = 0; byte < 4; ++byte)
      vendor += static_cast<char>((reg >> (8 * byte)) & 0xFF);
  }
  // Cuts the text at the first NUL byte so that the expected prefix holds only readable vendor
  // characters.
  vendor.erase(std::find(vendor.begin(), vendor.end(), '\0'), vendor.end());
  EXPECT_THAT(SystemInfoTable::Text(kSysinfoProcessorid), testing::StartsWith(vendor + " Family "));
  EXPECT_EQ(SystemInfoTable::Text(kSysinfoPlatform), kBuildPlatform);
}

}  // namespace
}  // namespace pacemeter
