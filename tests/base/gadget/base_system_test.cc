#include "base/gadget/base_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "base/gadget/linux_platform.h"
#include "base/gadget/linux_system.h"
#include "base/logging.h"
#include "tests/support/test_system.h"

namespace pacemeter {
namespace {

// The Platform text of the build these tests run in.
#if defined(__i386__)
constexpr char kBuildPlatform[] = "Linux x86 (32-bit)";
#else
constexpr char kBuildPlatform[] = "Linux x86 (64-bit)";
#endif

using test::Machine;
using test::SystemTest;
using test::TestSystem;
using testing::HasSubstr;

constexpr uint64_t KiB = 1024;
constexpr uint64_t MiB = 1024 * 1024;
constexpr uint64_t kGHz = 1000000000;

std::string Uname() {
  utsname names{};
  EXPECT_EQ(uname(&names), 0);
  return std::string(names.sysname) + " " + names.release + " " + names.machine;
}

using BaseSystemTest = SystemTest;

TEST_F(BaseSystemTest, PlatformAndCompilerAreThoseOfTheBuild) {
  const TestSystem system;
  EXPECT_EQ(system.Platform(), kBuildPlatform);
#if defined(__GNUC__) && !defined(__clang__)
  EXPECT_EQ(system.CompilerName(), "GCC");
  EXPECT_EQ(system.Compiler(), "GCC " __VERSION__);
#endif
  EXPECT_THAT(system.Compiler(), testing::StartsWith(system.CompilerName() + " "));
}

TEST_F(BaseSystemTest, WhatOnlyThePlatformKnowsIsEmpty) {
  const TestSystem system;
  for (const std::string& text :
       {system.OperatingSystem(), system.OsReleaseId(), system.Kernel(), system.Model(),
        system.Motherboard(), system.MemoryType(), system.NetworkIdentity()}) {
    EXPECT_EQ(text, "");
  }
  EXPECT_EQ(system.MemorySize(), 0u);
  EXPECT_EQ(system.BusFrequency(), 0u);
  EXPECT_EQ(system.NumaNodeCount(), 0u);
  EXPECT_EQ(system.MemoryClockFrequency(), 0u);
  EXPECT_EQ(system.MemoryTransferRate(), 0u);
  EXPECT_TRUE(system.GpuNames().empty());
  EXPECT_EQ(system.GpuCoreCount(), 0u);
}

TEST_F(BaseSystemTest, ReservedOperationsAnswerTheirConstants) {
  const TestSystem system;
  EXPECT_EQ(system.ReservedText1(), "");
  EXPECT_EQ(system.ReservedText2(), "");
  const std::array<uint64_t (BaseSystem::*)() const, 22> zeros = {
      &BaseSystem::ReservedValue1,  &BaseSystem::ReservedValue2,  &BaseSystem::ReservedValue3,
      &BaseSystem::ReservedValue4,  &BaseSystem::ReservedValue5,  &BaseSystem::ReservedValue6,
      &BaseSystem::ReservedValue7,  &BaseSystem::ReservedValue8,  &BaseSystem::ReservedValue9,
      &BaseSystem::ReservedValue10, &BaseSystem::ReservedValue11, &BaseSystem::ReservedValue12,
      &BaseSystem::ReservedValue13, &BaseSystem::ReservedValue14, &BaseSystem::ReservedValue15,
      &BaseSystem::ReservedValue17, &BaseSystem::ReservedValue18, &BaseSystem::ReservedValue19,
      &BaseSystem::ReservedValue22, &BaseSystem::ReservedValue23, &BaseSystem::ReservedValue24,
      &BaseSystem::ReservedValue25};
  for (size_t i = 0; i < zeros.size(); ++i)
    EXPECT_EQ((system.*zeros[i])(), 0u) << i;
  EXPECT_EQ(system.ReservedValue16(), -1);
  EXPECT_EQ(system.ReservedValue20(), -1);
  EXPECT_EQ(system.ReservedValue21(), -1);
}

TEST_F(BaseSystemTest, BiosAndChassisComeFromSmbios) {
  {
    const TestSystem system;  // no table under the fixture's root
    EXPECT_EQ(system.Bios(), "");
    EXPECT_EQ(system.ChassisManufacturer(), "");
    EXPECT_EQ(system.ChassisType(), 2u) << "the type named \"Unknown\"";
  }
  auto smbios = std::make_unique<SmbiosInfo>();
  smbios->bios_vendor = "American Megatrends Inc.";
  smbios->bios_version = "F12";
  smbios->chassis_manufacturer = "Gigabyte";
  smbios->chassis_type = 10;
  internal::ScopedSmbiosInfoForTesting table(std::move(smbios));
  const TestSystem system;
  EXPECT_EQ(system.Bios(), "American Megatrends Inc. F12");
  EXPECT_EQ(system.ChassisManufacturer(), "Gigabyte");
  EXPECT_EQ(system.ChassisType(), 10u);
}

TEST_F(BaseSystemTest, ProcessorAnswersComeFromTheRecord) {
  const TestSystem system;
  EXPECT_EQ(system.ProcessorName(), "Core i7-8700");
  EXPECT_EQ(system.ProcessorBrand(), "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz");
  EXPECT_EQ(system.ProcessorId(), "GenuineIntel Family 6 Model 158 Stepping 10");
  EXPECT_EQ(system.PackageCount(), 2u);
  EXPECT_EQ(system.CoreCount(), 16u);
  EXPECT_EQ(system.ThreadCount(), system.processor_info().thread_count);
  EXPECT_EQ(system.ProcessorFrequency(), 4 * kGHz);
  EXPECT_EQ(system.L1InstructionCacheSize(), 32 * KiB);
  EXPECT_EQ(system.L1DataCacheSize(), 32 * KiB);
  EXPECT_EQ(system.L2CacheSize(), 256 * KiB);
  EXPECT_EQ(system.L3CacheSize(), 12 * MiB);
  EXPECT_EQ(system.L4CacheSize(), 0u);
  EXPECT_EQ(system.L4CacheCount(), 0u) << "no L4, no instance";
  EXPECT_EQ(system.L3CacheCount(), system.processor_info().CacheInstances(kCacheL3));
  EXPECT_EQ(system.L2CacheCount(), system.processor_info().CacheInstances(kCacheL2));
}

TEST_F(BaseSystemTest, TopologyAsksTheCountsThroughTheInterface) {
  TestSystem system;
  system.packages = 1;
  system.cores = 4;
  system.threads = 8;
  EXPECT_EQ(system.ProcessorTopology(), "1 processor, 4 cores, 8 threads");
  system.packages = 2;
  system.cores = 2;
  system.threads = 2;
  EXPECT_EQ(system.ProcessorTopology(), "2 processors, 2 cores");
}

TEST_F(BaseSystemTest, ClusterDescription) {
  {
    const TestSystem system;  // one cluster, nothing known about it
    const struct {
      int32_t index;
      const char* expected;
    } cases[] = {{0, "0 cores"},
                 {1, ""},
                 {-1, ""},
                 {std::numeric_limits<int32_t>::min(), ""},
                 {std::numeric_limits<int32_t>::max(), ""}};
    for (const auto& c : cases)
      EXPECT_EQ(system.ClusterDescription(c.index), c.expected) << c.index;
  }
  TestSystem system;
  system.cluster_count = 3;
  system.clusters = {{.cores = 1},
                     {.cores = 4, .maximum_frequency = 3400000000},
                     {.cores = 8, .minimum_frequency = 800000000}};
  const struct {
    int32_t index;
    const char* expected;
  } cases[] = {{0, "1 core"}, {1, "4 cores @ 3.40 GHz"}, {2, "8 cores"}, {3, ""}, {-2, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(system.ClusterDescription(c.index), c.expected) << c.index;
}

TEST_F(BaseSystemTest, MachineIdentifierHashesTheNetworkIdentity) {
  TestSystem system;
  EXPECT_EQ(system.MachineIdentifier(), "") << "not the hash of an empty text";
  system.network_identity = "3c:7c:3f:1e:4a:d2";
  EXPECT_EQ(system.MachineIdentifier(), "5eb1f5436ae2c2d5dd5e0e2e023f70f2bd0e0643");
  EXPECT_EQ(system.MachineIdentifier(), system.MachineIdentifier());
}

TEST_F(BaseSystemTest, InstanceIsOneLinuxSystemAndCreateMakesNewOnes) {
  BaseSystem* instance = BaseSystem::Instance();
  EXPECT_EQ(BaseSystem::Instance(), instance);
  EXPECT_NE(dynamic_cast<LinuxSystem*>(instance), nullptr);
  const std::unique_ptr<BaseSystem> first = BaseSystem::Create();
  const std::unique_ptr<BaseSystem> second = BaseSystem::Create();
  EXPECT_NE(first.get(), second.get());
  EXPECT_NE(first.get(), instance);
  EXPECT_NE(dynamic_cast<LinuxSystem*>(first.get()), nullptr);
  EXPECT_EQ(BaseSystem::Instance(), instance) << "Create leaves the process-wide object alone";
}

TEST_F(BaseSystemTest, ConcurrentFirstCallsShareOneObject) {
  constexpr int kThreads = 8;
  std::array<BaseSystem*, kThreads> seen{};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&seen, i] { seen[i] = BaseSystem::Instance(); });
  for (std::thread& thread : threads)
    thread.join();
  ASSERT_NE(seen[0], nullptr);
  for (BaseSystem* system : seen)
    EXPECT_EQ(system, seen[0]);
  EXPECT_EQ(BaseSystem::Instance(), seen[0]);
}

// The database asset is missing at first: the construction raises, nothing is
// kept, and the next call builds the object once the asset is there.
TEST_F(BaseSystemTest, FailedConstructionIsTriedAgain) {
  Clear();
  testing::internal::CaptureStderr();
  try {
    (void)BaseSystem::Instance();
    ADD_FAILURE() << "no error without the device database";
  } catch (const LoggedError& error) {
    EXPECT_STREQ(error.what(), "Unable to find asset \"file:gadget/gadget.db\".");
  }
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr(":ERROR:"));
  test::InstallDeviceDatabase();
  BaseSystem* system = BaseSystem::Instance();
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->ProcessorName(), "Core i7-8700");
  EXPECT_EQ(BaseSystem::Instance(), system);
}

// ---- LinuxSystem --------------------------------------------------------------

using LinuxSystemTest = SystemTest;

TEST_F(LinuxSystemTest, AnswersFromTheMachinesFiles) {
  const LinuxSystem system;  // the processor record of the fixture's machine
  const std::string kernel = Uname();
  const struct {
    const char* machine;
    std::string operating_system, model, motherboard, bios, chassis_manufacturer;
    uint64_t chassis_type;
    std::string network_identity;
  } cases[] = {
      {"dell-desktop", "PRETTY_NAME", "Dell Inc. OptiPlex 7080", "Dell Inc. 0J37DM",
       "Dell Inc. 1.23.0", "Dell Inc.", 3, "3c:7c:3f:1e:4a:d2"},
      {"thinkpad-laptop", "Ubuntu 22.04.4 LTS", "LENOVO 20XW0026GE", "N/A", "", "LENOVO", 10,
       "8c:16:45:00:00:01"},
      // No os-release or lsb-release: the kernel; no DMI chassis files and
      // no SMBIOS table: the SMBIOS defaults.
      {"raspberry-pi", kernel, "Raspberry Pi 4 Model B Rev 1.4", "N/A", "", "", 2,
       "dc:a6:32:01:02:03"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.machine);
    internal::ScopedSystemRootForTesting root(Machine(c.machine));
    EXPECT_TRUE(system.Is64Bit());
    EXPECT_EQ(system.OperatingSystem(), c.operating_system);
    EXPECT_EQ(system.Kernel(), kernel);
    EXPECT_EQ(system.Model(), c.model);
    EXPECT_EQ(system.Motherboard(), c.motherboard);
    EXPECT_EQ(system.Bios(), c.bios);
    EXPECT_EQ(system.ChassisManufacturer(), c.chassis_manufacturer);
    EXPECT_EQ(system.ChassisType(), c.chassis_type);
    EXPECT_EQ(system.NetworkIdentity(), c.network_identity);
    EXPECT_EQ(system.MachineIdentifier(), MachineIdentifierFor(c.network_identity));
    EXPECT_EQ(system.OsReleaseId(), "") << "not read on Linux";
    EXPECT_EQ(system.MemoryType(), "");
  }
}

// whitebox-pc's chassis files are not what the kernel writes ("Desktop", a
// vendor line without its line feed): the SMBIOS table answers.
TEST_F(LinuxSystemTest, ChassisFallsBackToSmbios) {
  auto smbios = std::make_unique<SmbiosInfo>();
  smbios->chassis_manufacturer = "Gigabyte";
  smbios->chassis_type = 10;
  smbios->bios_vendor = "AMI";
  internal::ScopedSmbiosInfoForTesting table(std::move(smbios));
  const LinuxSystem system;
  internal::ScopedSystemRootForTesting root(Machine("whitebox-pc"));
  EXPECT_EQ(system.ChassisManufacturer(), "Gigabyte");
  EXPECT_EQ(system.ChassisType(), 10u);
  EXPECT_EQ(system.Bios(), "") << "the BIOS is the DMI files' alone";
}

// OperatingSystem falls back through the interface, so a Kernel override
// shows.
TEST_F(LinuxSystemTest, OperatingSystemFallsBackToTheKernelOperation) {
  class OwnKernel : public LinuxSystem {
   public:
    std::string Kernel() const override { return "Own 1.0 x86_64"; }
  };
  const OwnKernel system;
  internal::ScopedSystemRootForTesting root(Machine("raspberry-pi"));
  EXPECT_EQ(system.OperatingSystem(), "Own 1.0 x86_64");
}

// The kernel's word on the hypervisor comes first (a paravirtualized Xen
// guest's processor may report none, or Hyper-V's interface); CPUID answers
// where the tree has no /sys/hypervisor. A machine whose processor reports
// none and whose kernel says nothing is no virtual machine.
TEST_F(LinuxSystemTest, HypervisorAndGovernor) {
  const LinuxSystem system;
  const struct {
    const char* machine;
    const char* cpuid_signature;  // nullptr: leaf 1 ECX bit 31 clear
    const char* hypervisor;
    const char* governor;
  } cases[] = {
      {"thinkpad-laptop", nullptr, "", "powersave"},
      {"two-socket-server", "KVMKVMKVM", "KVM", ""},
      {"xen-guest", nullptr, "Xen", ""},
      {"xen-guest", "Microsoft Hv", "Xen", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.machine) + " " + (c.cpuid_signature ? c.cpuid_signature : "-"));
    if (c.cpuid_signature != nullptr) {
      cpu_->Set(1, 0, {0x000906EA, 0, 1u << 31, 0});
      CpuidRegisters leaf{};
      std::memcpy(&leaf.ebx, c.cpuid_signature, 4);
      std::memcpy(&leaf.ecx, c.cpuid_signature + 4, 4);
      std::memcpy(&leaf.edx, c.cpuid_signature + 8, std::strlen(c.cpuid_signature) - 8);
      cpu_->Set(0x40000000, 0, leaf);
    } else {
      cpu_->Set(1, 0, {0x000906EA, 0, 0, 0});
    }
    internal::ScopedSystemRootForTesting root(Machine(c.machine));
    EXPECT_EQ(system.Hypervisor(), c.hypervisor);
    EXPECT_EQ(system.FrequencyGovernor(), c.governor);
  }
  // BaseSystem reads no file: CPUID alone (the last case's Hyper-V), and no
  // governor.
  const TestSystem base;
  internal::ScopedSystemRootForTesting root(Machine("xen-guest"));
  EXPECT_EQ(base.Hypervisor(), "Microsoft Hyper-V");
  EXPECT_EQ(base.FrequencyGovernor(), "");
}

TEST_F(LinuxSystemTest, MemorySizeIsTheKernelsTotal) {
  const LinuxSystem system;
  EXPECT_EQ(system.MemorySize(), LinuxMemorySize());
  EXPECT_GT(system.MemorySize(), 0u);
}

}  // namespace
}  // namespace pacemeter
