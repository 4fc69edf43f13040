#include "base/gadget/processor_info.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "base/asset_manager.h"
#include "base/cpu/cpuid.h"
#include "base/gadget/cache_descriptors.h"
#include "base/gadget/system_root.h"
#include "base/path.h"
#include "tests/support/fake_cpuid.h"
#include "tests/support/fake_processors.h"
#include "tests/support/test_device_database.h"

namespace pacemeter {
namespace {

using test::CacheEntry;
using test::FakeCpuid;
using test::SetBrand;
using test::SetCoffeeLake;
using test::SetVendor;
using test::SetZen2;

constexpr uint32_t KiB = 1024;
constexpr uint32_t MiB = 1024 * 1024;

internal::CacheLevels Levels(internal::CacheLevelInfo l1i,
                             internal::CacheLevelInfo l1d,
                             internal::CacheLevelInfo l2,
                             internal::CacheLevelInfo l3,
                             internal::CacheLevelInfo l4 = {}) {
  return {l1i, l1d, l2, l3, l4};
}

int Queries(const FakeCpuid& cpu, uint32_t leaf) {
  const auto& leaves = cpu.queried_leaves();
  return static_cast<int>(std::count(leaves.begin(), leaves.end(), leaf));
}

// ---- Vendor, identifier, brand ---------------------------------------------

TEST(ProcessorIdentityTest, VendorAndIdentifier) {
  const struct {
    const char* vendor;
    uint32_t signature;  // leaf 1 EAX
    ProcessorVendor code;
    const char* identifier;
  } cases[] = {
      {"GenuineIntel", 0x000906EA, kVendorIntel, "GenuineIntel Family 6 Model 158 Stepping 10"},
      {"AuthenticAMD", 0x00800F82, kVendorAMD, "AuthenticAMD Family 23 Model 8 Stepping 2"},
      // Base family 15 adds the extended family, also for other vendors.
      {"GenuineIntel", 0x00F10F29, kVendorIntel, "GenuineIntel Family 30 Model 18 Stepping 9"},
      // AMD below family 15 ignores the extended model; others do not.
      {"AuthenticAMD", 0x00010681, kVendorAMD, "AuthenticAMD Family 6 Model 8 Stepping 1"},
      {"CentaurHauls", 0x000106F2, kVendorCentaur, "CentaurHauls Family 6 Model 31 Stepping 2"},
      {"GenuineIntel", 0x00010552, kVendorIntel, "GenuineIntel Family 5 Model 5 Stepping 2"},
      {"HygonGenuine", 0x00900F01, kVendorOther, "HygonGenuine Family 24 Model 0 Stepping 1"},
      {"", 0x00000000, kVendorOther, " Family 0 Model 0 Stepping 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.identifier);
    FakeCpuid cpu;
    SetVendor(cpu, c.vendor, 0xD);
    cpu.Set(1, 0, {c.signature, 0, 0, 0});
    EXPECT_EQ(internal::ProcessorVendorString(), c.vendor);
    EXPECT_EQ(internal::VendorFromString(internal::ProcessorVendorString()), c.code);
    EXPECT_EQ(internal::ProcessorIdentifier(), c.identifier);
  }
}

TEST(ProcessorIdentityTest, BrandString) {
  {
    FakeCpuid cpu;
    SetBrand(cpu, "       Intel(R) Pentium(R) 4 CPU 2.80GHz");
    EXPECT_EQ(internal::ProcessorBrandString(), "       Intel(R) Pentium(R) 4 CPU 2.80GHz");
  }
  {
    // A zero byte inside the first block drops the rest of that block only.
    FakeCpuid cpu;
    SetBrand(cpu, std::string("Intel(R)\0garbage", 16) + "Xeon(R)");
    EXPECT_EQ(internal::ProcessorBrandString(), "Intel(R)Xeon(R)");
  }
  for (uint32_t max_extended_leaf : {0x80000003u, 0x00000000u}) {
    FakeCpuid cpu;
    SetBrand(cpu, "Hidden brand", max_extended_leaf);
    EXPECT_EQ(internal::ProcessorBrandString(), "") << std::hex << max_extended_leaf;
  }
}

// ---- Leaf 4 -----------------------------------------------------------------

TEST(CacheDetectionTest, Leaf4) {
  FakeCpuid cpu;
  SetCoffeeLake(cpu);
  EXPECT_EQ(internal::DetectCacheLevels("GenuineIntel", 1, 12),
            Levels({32 * KiB, 2}, {32 * KiB, 2}, {256 * KiB, 2}, {12 * MiB, 16}));
}

TEST(CacheDetectionTest, Leaf4LaterEntryOfALevelWinsAndUnknownTypesAreSkipped) {
  FakeCpuid cpu;
  SetVendor(cpu, "GenuineIntel", 4);
  cpu.Set(4, 0, CacheEntry(0x43, 2, 4, 1, 64, 1024));
  cpu.Set(4, 1, CacheEntry(0x44, 1, 4, 1, 64, 1024));  // a level-2 type 4: not a cache we keep
  cpu.Set(4, 2, CacheEntry(0x43, 4, 8, 1, 64, 1024));
  cpu.Set(4, 3, CacheEntry(0x83, 8, 16, 1, 64, 131072));  // L4 128 MiB
  EXPECT_EQ(internal::DetectCacheLevels("GenuineIntel", 1, 8),
            Levels({}, {}, {512 * KiB, 4}, {}, {128 * MiB, 8}));
}

// The sharing count is EAX bits 25-14 in both leaves: twelve bits, with
// what lies above them (leaf 4's core count, 8000001Dh's reserved bits) left
// out.
TEST(CacheDetectionTest, SharingFieldHasTwelveBits) {
  CpuidRegisters l3 = CacheEntry(0x63, 4096, 16, 1, 64, 65536);
  l3.eax |= 1u << 26;
  {
    SCOPED_TRACE("leaf 4");
    FakeCpuid cpu;
    SetVendor(cpu, "GenuineIntel", 0x1F);
    cpu.Set(4, 0, l3);
    EXPECT_EQ(internal::DetectCacheLevels("GenuineIntel", 1, 8)[kCacheL3].sharing, 4096u);
  }
  {
    SCOPED_TRACE("8000001Dh");
    FakeCpuid cpu;
    SetZen2(cpu);
    cpu.Set(0x8000001D, 3, l3);
    EXPECT_EQ(internal::DetectCacheLevels("AuthenticAMD", 1, 8)[kCacheL3].sharing, 4096u);
  }
}

// A processor object that answers one leaf the same for every subleaf, as a
// hypervisor that ignores ECX does, or with a new entry for every subleaf.
// It gives up after 10000 subleaves, so a detection without its own bound
// fails the query count instead of hanging.
class EndlessCacheLeaf : public FakeCpuid {
 public:
  EndlessCacheLeaf(uint32_t leaf, bool repeat) : leaf_(leaf), repeat_(repeat) {}
  CpuidRegisters Query(uint32_t leaf, uint32_t subleaf) const override {
    if (leaf != leaf_)
      return FakeCpuid::Query(leaf, subleaf);
    FakeCpuid::Query(leaf, subleaf);  // counted
    if (subleaf >= 10000)
      return {};
    return CacheEntry(0x21, 2, 8, 1, 64, repeat_ ? 64 : subleaf + 1);
  }

 private:
  uint32_t leaf_;
  bool repeat_;
};

TEST(CacheDetectionTest, CacheListsEndWhenAnEntryRepeatsOrAfter64Entries) {
  struct Case {
    const char* name;
    const char* vendor;
    uint32_t leaf;
    bool repeat;
    int queries;
    uint32_t l1d_size;  // what was read stays
  };
  const Case cases[] = {
      {"leaf 4, one entry for every subleaf", "GenuineIntel", 4, true, 2, 32 * KiB},
      {"leaf 4, a new entry for every subleaf", "GenuineIntel", 4, false, 64, 32 * KiB},
      {"8000001Dh, one entry for every subleaf", "AuthenticAMD", 0x8000001D, true, 2, 0},
      {"8000001Dh, a new entry for every subleaf", "AuthenticAMD", 0x8000001D, false, 64, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EndlessCacheLeaf cpu(c.leaf, c.repeat);
    SetVendor(cpu, c.vendor, 0xD);
    cpu.Set(0x80000000, 0, {0x8000001F, 0, 0, 0});
    cpu.Set(0x80000001, 0, {0, 0, 1u << 22, 0});
    const internal::CacheLevels levels = internal::DetectCacheLevels(c.vendor, 1, 4);
    EXPECT_EQ(Queries(cpu, c.leaf), c.queries);
    EXPECT_EQ(levels[kCacheL1Data].sharing, 2u);
    if (c.leaf == 4) {
      EXPECT_EQ(levels[kCacheL1Data].size, c.l1d_size);
    }
  }
}

// ---- Leaf 2 -----------------------------------------------------------------

// Intel Pentium III (Coppermine): highest standard leaf 3, no leaf 4.
TEST(CacheDetectionTest, Leaf2Descriptors) {
  FakeCpuid cpu;
  SetVendor(cpu, "GenuineIntel", 3);
  // 01h 02h 03h: TLBs; 82h: L2 256 KiB; 08h: L1 instruction 16 KiB; 04h: TLB;
  // 0Ch: L1 data 16 KiB. EBX has bit 31 set: its bytes are no descriptors.
  cpu.Set(2, 0, {0x03020101, 0x8000002C, 0, 0x0C040882});
  EXPECT_EQ(internal::DetectCacheLevels("GenuineIntel", 1, 1),
            Levels({16 * KiB, 0}, {16 * KiB, 0}, {256 * KiB, 0}, {}));
  EXPECT_EQ(Queries(cpu, 4), 0);
}

TEST(CacheDetectionTest, Leaf2NeedsARoundCountAndLeaf2Itself) {
  {
    FakeCpuid cpu;
    SetVendor(cpu, "GenuineIntel", 2);
    cpu.Set(2, 0, {0x2C000000, 0, 0, 0x0C040882});  // round count 0
    EXPECT_EQ(internal::DetectCacheLevels("GenuineIntel", 1, 1), internal::CacheLevels{});
  }
  {
    FakeCpuid cpu;
    SetVendor(cpu, "GenuineIntel", 1);  // leaf 2 does not exist
    cpu.Set(2, 0, {0x03020101, 0, 0, 0x0C040882});
    EXPECT_EQ(internal::DetectCacheLevels("GenuineIntel", 1, 1), internal::CacheLevels{});
    EXPECT_EQ(Queries(cpu, 2), 0);
  }
}

TEST(CacheDescriptorTest, Table) {
  const struct {
    uint8_t code;
    bool cache;
    CacheLevel level;
    uint32_t size;
  } cases[] = {
      {0x06, true, kCacheL1Instruction, 8 * KiB},
      {0x30, true, kCacheL1Instruction, 32 * KiB},
      {0x0E, true, kCacheL1Data, 24 * KiB},
      {0x68, true, kCacheL1Data, 32 * KiB},
      {0x1D, true, kCacheL2, 128 * KiB},
      {0x24, true, kCacheL2, 1 * MiB},
      {0x49, true, kCacheL2, 4 * MiB},
      {0x4E, true, kCacheL2, 6 * MiB},
      {0x22, true, kCacheL3, 512 * KiB},
      {0xDC, true, kCacheL3, 1536 * KiB},
      {0xEC, true, kCacheL3, 24 * MiB},
      {0x76, false, {}, 0},  // instruction TLB
      {0x70, false, {}, 0},  // trace cache
      {0x40, false, {}, 0},  // no L2 or no L3
      {0xF0, false, {}, 0},  // prefetch
      {0xFF, false, {}, 0},  // "use leaf 4"
      {0x00, false, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.code));
    const internal::CacheDescriptor* descriptor = internal::FindCacheDescriptor(c.code);
    ASSERT_EQ(descriptor != nullptr, c.cache);
    if (descriptor) {
      EXPECT_EQ(descriptor->level, c.level);
      EXPECT_EQ(descriptor->size, c.size);
    }
  }
}

// ---- AMD and Hygon ---------------------------------------------------------

TEST(CacheDetectionTest, AmdWithCacheTopologyLeaf) {
  FakeCpuid cpu;
  SetZen2(cpu);
  // 16 threads, eight sharing one L3: two L3 instances of half the package's.
  EXPECT_EQ(internal::DetectCacheLevels("AuthenticAMD", 1, 16),
            Levels({32 * KiB, 2}, {32 * KiB, 2}, {512 * KiB, 2}, {16 * MiB, 8}));
  EXPECT_EQ(Queries(cpu, 4), 0);
}

// Two packages of 16 threads: the L3 split counts the threads of one package.
TEST(CacheDetectionTest, AmdL3SplitCountsOnePackage) {
  FakeCpuid cpu;
  SetZen2(cpu);
  EXPECT_EQ(internal::DetectCacheLevels("AuthenticAMD", 2, 32)[kCacheL3],
            (internal::CacheLevelInfo{16 * MiB, 8}));
}

TEST(CacheDetectionTest, AmdWithoutCacheTopologyLeaf) {
  struct Case {
    const char* name;
    uint32_t max_extended_leaf;
    bool topology_extensions;
    uint32_t packages;
    uint32_t threads;
    internal::CacheLevels expected;
  };
  const Case cases[] = {
      {"extended leaves up to 80000008h", 0x80000008, false, 1, 16,
       Levels({32 * KiB, 1}, {32 * KiB, 1}, {512 * KiB, 1}, {32 * MiB, 16})},
      // Each package's L3 is shared by that package's threads: not split.
      {"two packages", 0x80000008, false, 2, 32,
       Levels({32 * KiB, 1}, {32 * KiB, 1}, {512 * KiB, 1}, {32 * MiB, 16})},
      {"extended leaves up to 80000005h: L1 only", 0x80000005, true, 1, 16,
       Levels({32 * KiB, 1}, {32 * KiB, 1}, {0, 1}, {0, 16})},
      // Firmware turned the topology extensions off; 8000001Dh still listed.
      {"topology extensions off", 0x80000020, false, 1, 16,
       Levels({32 * KiB, 1}, {32 * KiB, 1}, {512 * KiB, 1}, {32 * MiB, 16})},
      {"no package count", 0x80000008, false, 0, 16,
       Levels({32 * KiB, 1}, {32 * KiB, 1}, {512 * KiB, 1}, {32 * MiB, 16})},
      {"fewer threads than packages", 0x80000008, false, 4, 2,
       Levels({32 * KiB, 1}, {32 * KiB, 1}, {512 * KiB, 1}, {32 * MiB, 1})},
      {"no extended leaves", 0x00000000, false, 1, 16, Levels({0, 1}, {0, 1}, {0, 1}, {0, 16})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeCpuid cpu;
    SetZen2(cpu, c.topology_extensions);
    cpu.Set(0x80000000, 0, {c.max_extended_leaf, 0, 0, 0});
    EXPECT_EQ(internal::DetectCacheLevels("AuthenticAMD", c.packages, c.threads), c.expected);
    EXPECT_EQ(Queries(cpu, 0x8000001D), 0);
  }
}

// ---- The record -------------------------------------------------------------

std::string Sysroot(const std::string& machine) {
  return std::string(PACEMETER_SOURCE_DIR) + "/tests/data/sysroot/" + machine;
}

class ProcessorInfoTest : public test::DeviceDatabaseTest {
 protected:
  internal::ScopedSystemRootForTesting root_{Sysroot("two-socket-server")};
};

TEST_F(ProcessorInfoTest, IntelRecord) {
  FakeCpuid cpu;
  SetCoffeeLake(cpu);
  const ProcessorInfo info;
  EXPECT_EQ(info.vendor, kVendorIntel);
  EXPECT_EQ(info.identifier, "GenuineIntel Family 6 Model 158 Stepping 10");
  EXPECT_EQ(info.brand, "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz");
  EXPECT_EQ(info.name, "Core i7-8700");  // from the device database
  EXPECT_EQ(info.package_count, 2u);
  EXPECT_EQ(info.core_count, 16u);
  EXPECT_EQ(info.frequency, 4000000000u);
  EXPECT_EQ(info.cache_size, (std::array<uint32_t, 5>{32 * KiB, 32 * KiB, 256 * KiB, 12 * MiB, 0}));
  EXPECT_EQ(info.cache_sharing, (std::array<uint32_t, 5>{2, 2, 2, 16, 0}));
}

TEST_F(ProcessorInfoTest, BrandUnknownToTheDatabaseIsTheName) {
  FakeCpuid cpu;
  SetZen2(cpu);
  const ProcessorInfo info;
  EXPECT_EQ(info.vendor, kVendorAMD);
  EXPECT_EQ(info.brand, "AMD Ryzen 7 3700X 8-Core Processor            ");
  EXPECT_EQ(info.name, info.brand);
}

TEST_F(ProcessorInfoTest, NameLookupTrimsTheBrandTheRecordKeeps) {
  FakeCpuid cpu;
  SetZen2(cpu);
  SetBrand(cpu, "AMD Ryzen 7 5800X 8-Core Processor            ", 0x80000020);
  const ProcessorInfo info;
  EXPECT_EQ(info.brand, "AMD Ryzen 7 5800X 8-Core Processor            ");
  EXPECT_EQ(info.name, "Ryzen 7 5800X");
}

// Virtual machines often report a brand string that names no product, or one
// that hosts of several generations share. The database the build ships
// lists none of them, so the name stays what the processor reports; a cloud
// processor that names itself is found in the same database.
TEST_F(ProcessorInfoTest, ShippedDatabaseLeavesGenericVirtualProcessorsAsTheyReport) {
  Clear();
  pacemeter::internal::ScopedPathOverridesForTesting overrides;
  OverridePath(kPathExecutableFile, std::string(PACEMETER_BIN_DIR) + "/pacemeter");
  ASSERT_TRUE(LoadArchive("pacemeter.qbox", AssetManager::Instance()));
  struct Case {
    const char* brand;
    const char* name;  // null: the brand itself
  };
  const Case cases[] = {
      {"Common KVM processor", nullptr},
      {"QEMU Virtual CPU version 2.5+", nullptr},
      {"Intel Xeon Processor (Skylake, IBRS)", nullptr},
      {"Intel Xeon Processor (Cascadelake)", nullptr},
      {"Intel(R) Xeon(R) Processor", nullptr},
      {"Intel(R) Xeon(R) CPU @ 2.20GHz", nullptr},
      {"AMD EPYC 7R13 Processor", "AMD EPYC 7R13"},
      {"AMD EPYC 7B13 64-Core Processor                ", "AMD EPYC 7B13"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.brand);
    FakeCpuid cpu;
    SetCoffeeLake(cpu);
    SetBrand(cpu, c.brand);
    const ProcessorInfo info;
    EXPECT_EQ(info.brand, c.brand);
    EXPECT_EQ(info.name, c.name ? c.name : c.brand);
  }
}

// Hygon keeps its own vendor code, and its caches come from the AMD leaves:
// its leaf 4 reads zeros.
TEST_F(ProcessorInfoTest, Hygon) {
  FakeCpuid cpu;
  SetZen2(cpu);
  SetVendor(cpu, "HygonGenuine", 0xD);
  cpu.Set(1, 0, {0x00900F01, 0, 0, 0});
  SetBrand(cpu, "Hygon C86 3185  8-core Processor", 0x80000020);
  const ProcessorInfo info;
  EXPECT_EQ(info.vendor, kVendorOther);
  EXPECT_EQ(info.identifier, "HygonGenuine Family 24 Model 0 Stepping 1");
  EXPECT_EQ(info.cache_size[kCacheL1Data], 32 * KiB);
  EXPECT_EQ(info.cache_size[kCacheL2], 512 * KiB);
  EXPECT_EQ(info.cache_sharing[kCacheL2], 2u);
  EXPECT_GT(info.cache_size[kCacheL3], 0u);
  EXPECT_EQ(Queries(cpu, 4), 0);
}

TEST_F(ProcessorInfoTest, CacheInstancesAndSharing) {
  FakeCpuid cpu;
  SetCoffeeLake(cpu);
  ProcessorInfo info;
  info.thread_count = 24;  // two packages of 12
  info.package_count = 2;
  EXPECT_EQ(info.ThreadsPerPackage(), 12u);
  EXPECT_EQ(info.CacheInstances(kCacheL1Data), 6u);
  EXPECT_EQ(info.CacheInstances(kCacheL2), 6u);
  EXPECT_EQ(info.CacheInstances(kCacheL3), 1u);  // shared by more than a package has
  EXPECT_EQ(info.CacheInstances(kCacheL4), 0u);  // there is no L4
  EXPECT_EQ(info.CacheSharing(kCacheL3), 16u);
  EXPECT_EQ(info.CacheSharing(kCacheL4), 12u);  // no count: a package's threads
  EXPECT_EQ(info.CacheSharing(0u), 12u);
  EXPECT_EQ(info.CacheSharing(3u), 3u);
  EXPECT_EQ(info.CacheInstances(3u), 4u);
  EXPECT_EQ(info.CacheInstances(13u), 1u);
  EXPECT_EQ(info.CacheInstances(0u), 1u);
}

// Counts without a readable listing (no packages) or with fewer threads than
// packages: at least one thread per package, never a division by zero.
TEST_F(ProcessorInfoTest, CountsWithoutPackagesOrThreads) {
  FakeCpuid cpu;
  SetVendor(cpu, "GenuineIntel", 3);
  cpu.Set(2, 0, {0x03020101, 0, 0, 0x0C040882});
  ProcessorInfo info;
  const struct {
    uint32_t threads;
    uint32_t packages;
    uint32_t per_package;
  } cases[] = {{8, 0, 8}, {1, 2, 1}, {0, 0, 1}, {0, 3, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.threads) + " threads, " + std::to_string(c.packages) +
                 " packages");
    info.thread_count = c.threads;
    info.package_count = c.packages;
    EXPECT_EQ(info.ThreadsPerPackage(), c.per_package);
    EXPECT_EQ(info.CacheSharing(kCacheL2), c.per_package);
    EXPECT_EQ(info.CacheInstances(kCacheL2), 1u);
    EXPECT_EQ(info.CacheInstances(kCacheL3), 0u);
  }
}

// Leaf-2 processors report no sharing: one instance of every level they have.
TEST_F(ProcessorInfoTest, Leaf2ProcessorCounts) {
  FakeCpuid cpu;
  SetVendor(cpu, "GenuineIntel", 2);
  cpu.Set(2, 0, {0x03020101, 0, 0, 0x0C040882});
  ProcessorInfo info;
  info.thread_count = 2;
  info.package_count = 1;
  const uint32_t expected[] = {1, 1, 1, 0, 0};
  for (int level = 0; level < kCacheLevelCount; ++level)
    EXPECT_EQ(info.CacheInstances(static_cast<CacheLevel>(level)), expected[level]) << level;
}

// ---- Hybrid processors ------------------------------------------------------

// The processors the calling thread may run on.
cpu_set_t Affinity() {
  cpu_set_t set;
  CPU_ZERO(&set);
  EXPECT_EQ(sched_getaffinity(0, sizeof(set), &set), 0);
  return set;
}

// Intel Core i9-12900K: leaf 4 answers for the kind of core that asks. Here
// the first allowed processor is a performance core and every other answer
// comes from an efficient core, as on a thread the scheduler may move.
class HybridCpuid : public FakeCpuid {
 public:
  explicit HybridCpuid(int performance_core) : performance_core_(performance_core) {
    SetVendor(*this, "GenuineIntel", 0x20);
    Set(1, 0, {0x00090672, 0, 0, 0});
    Set(7, 0, {0, 0, 0, 1u << 15});  // hybrid part
  }
  CpuidRegisters Query(uint32_t leaf, uint32_t subleaf) const override {
    if (leaf != 4)
      return FakeCpuid::Query(leaf, subleaf);
    const cpu_set_t set = Affinity();
    const bool performance = CPU_COUNT(&set) == 1 && CPU_ISSET(performance_core_, &set);
    static const CpuidRegisters kPerformance[] = {
        CacheEntry(0x21, 2, 12, 1, 64, 64),      // L1 data 48 KiB
        CacheEntry(0x22, 2, 8, 1, 64, 64),       // L1 instruction 32 KiB
        CacheEntry(0x43, 2, 10, 1, 64, 2048),    // L2 1.25 MiB
        CacheEntry(0x63, 32, 12, 1, 64, 40960),  // L3 30 MiB
    };
    static const CpuidRegisters kEfficient[] = {
        CacheEntry(0x21, 1, 8, 1, 64, 64),       // L1 data 32 KiB
        CacheEntry(0x22, 1, 8, 1, 64, 128),      // L1 instruction 64 KiB
        CacheEntry(0x43, 4, 16, 1, 64, 2048),    // L2 2 MiB
        CacheEntry(0x63, 32, 12, 1, 64, 40960),  // L3 30 MiB
    };
    if (subleaf >= 4)
      return {};
    return performance ? kPerformance[subleaf] : kEfficient[subleaf];
  }

 private:
  int performance_core_;
};

TEST_F(ProcessorInfoTest, HybridCachesComeFromTheFirstAllowedProcessor) {
  const int first = internal::FirstAllowedProcessor();
  ASSERT_GE(first, 0);
  const cpu_set_t before = Affinity();
  EXPECT_TRUE(CPU_ISSET(first, &before));

  HybridCpuid cpu(first);
  ProcessorInfo info;
  EXPECT_EQ(info.cache_size[kCacheL1Data], 48 * KiB);
  EXPECT_EQ(info.cache_size[kCacheL2], 1280 * KiB);
  EXPECT_EQ(info.cache_sharing[kCacheL2], 2u);
  info.DetectCaches();
  EXPECT_EQ(info.cache_size[kCacheL1Instruction], 32 * KiB);

  // The program's own binding, which children inherit, is untouched.
  const cpu_set_t after = Affinity();
  EXPECT_TRUE(CPU_EQUAL(&before, &after));
}

TEST(HasCoresOfTwoKindsTest, FlagsCountOnlyWhereTheirLeafExists) {
  const struct {
    const char* name;
    uint32_t max_leaf;
    uint32_t leaf7_edx;
    uint32_t max_extended_leaf;
    uint32_t leaf80000026_eax;
    bool expected;
  } cases[] = {
      {"Intel hybrid", 0x20, 1u << 15, 0x80000008, 0, true},
      {"Intel, cores alike", 0x20, ~(1u << 15), 0x80000008, 0, false},
      {"leaf 7 beyond the highest leaf", 6, 1u << 15, 0x80000008, 0, false},
      {"AMD heterogeneous", 0x10, 0, 0x80000026, 1u << 30, true},
      {"AMD, cores alike", 0x10, 0, 0x80000028, ~(1u << 30), false},
      {"leaf 80000026h beyond the highest", 0x10, 0, 0x80000025, 1u << 30, false},
      {"no extended leaves", 0x10, 0, 0x00000026, 1u << 30, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeCpuid cpu;
    cpu.Set(0, 0, {c.max_leaf, 0, 0, 0});
    cpu.Set(7, 0, {0, 0, 0, c.leaf7_edx});
    cpu.Set(0x80000000, 0, {c.max_extended_leaf, 0, 0, 0});
    cpu.Set(0x80000026, 0, {c.leaf80000026_eax, 0, 0, 0});
    EXPECT_EQ(internal::HasCoresOfTwoKinds(), c.expected);
  }
}

// A processor whose leaf-4 answers record the thread that asked.
class ThreadRecordingCpuid : public FakeCpuid {
 public:
  CpuidRegisters Query(uint32_t leaf, uint32_t subleaf) const override {
    if (leaf == 4)
      askers_.push_back(std::this_thread::get_id());
    return FakeCpuid::Query(leaf, subleaf);
  }
  const std::vector<std::thread::id>& askers() const { return askers_; }

 private:
  mutable std::vector<std::thread::id> askers_;
};

// Cores of one kind answer alike: the detection needs no thread of its own.
TEST_F(ProcessorInfoTest, CachesOfCoresAlikeAreAskedOnTheCallingThread) {
  for (const bool hybrid : {false, true}) {
    SCOPED_TRACE(hybrid ? "hybrid" : "cores alike");
    ThreadRecordingCpuid cpu;
    SetCoffeeLake(cpu);
    cpu.Set(7, 0, {0, 0, 0, hybrid ? 1u << 15 : 0u});
    const ProcessorInfo info;
    EXPECT_EQ(info.cache_size[kCacheL3], 12 * MiB);
    ASSERT_FALSE(cpu.askers().empty());
    for (const std::thread::id asker : cpu.askers())
      EXPECT_EQ(asker == std::this_thread::get_id(), !hybrid);
  }
}

TEST(RunOnProcessorTest, RunsBoundOnAnotherThread) {
  const int first = internal::FirstAllowedProcessor();
  ASSERT_GE(first, 0);
  const cpu_set_t before = Affinity();
  std::thread::id ran_on;
  cpu_set_t bound;
  EXPECT_TRUE(internal::RunOnProcessor(first, [&] {
    ran_on = std::this_thread::get_id();
    bound = Affinity();
  }));
  EXPECT_NE(ran_on, std::this_thread::get_id());
  EXPECT_EQ(CPU_COUNT(&bound), 1);
  EXPECT_TRUE(CPU_ISSET(first, &bound));
  const cpu_set_t after = Affinity();
  EXPECT_TRUE(CPU_EQUAL(&before, &after));
}

TEST(RunOnProcessorTest, FallsBackToTheCallingThread) {
  for (int processor : {-1, CPU_SETSIZE - 1}) {  // none; one this machine lacks
    SCOPED_TRACE(processor);
    int runs = 0;
    std::thread::id ran_on;
    EXPECT_FALSE(internal::RunOnProcessor(processor, [&] {
      ++runs;
      ran_on = std::this_thread::get_id();
    }));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ran_on, std::this_thread::get_id());
  }
}

// ---- This machine -----------------------------------------------------------

TEST_F(ProcessorInfoTest, ThisMachine) {
  internal::ScopedSystemRootForTesting root("/");
  const ProcessorInfo info;
  EXPECT_EQ(info.thread_count, static_cast<uint32_t>(sysconf(_SC_NPROCESSORS_ONLN)));
  EXPECT_GE(info.package_count, 1u);
  EXPECT_GE(info.core_count, 1u);
  const std::string vendor = internal::ProcessorVendorString();
  EXPECT_EQ(info.vendor, internal::VendorFromString(vendor));
  EXPECT_EQ(info.identifier.rfind(vendor + " Family ", 0), 0u) << info.identifier;
}

}  // namespace
}  // namespace pacemeter
