// A system object whose answers a test sets, and a fixture that gives the
// system-information tests a known machine: a fake Core i7-8700 (CPUID), the
// two-socket server's processor listing and cpufreq file, the test device
// database, the English catalog of the source tree, no SMBIOS table, and a
// fresh process-wide system object and key table.
#ifndef PACEMETER_TESTS_SUPPORT_TEST_SYSTEM_H_
#define PACEMETER_TESTS_SUPPORT_TEST_SYSTEM_H_

#include <atomic>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/gadget/base_system.h"
#include "base/gadget/smbios.h"
#include "base/gadget/system_info_table.h"
#include "base/gadget/system_root.h"
#include "base/localization.h"
#include "tests/support/fake_cpuid.h"
#include "tests/support/fake_processors.h"
#include "tests/support/test_device_database.h"

namespace pacemeter::test {

inline std::string Machine(const std::string& name) {
  return std::string(PACEMETER_SOURCE_DIR) + "/tests/data/sysroot/" + name;
}

// Answers BaseSystem's unless a test sets them. Counts and records what the
// tests look at; can raise from GpuCoreCount, the table's last question.
class TestSystem : public BaseSystem {
 public:
  struct Cluster {
    uint64_t cores = 0;
    uint64_t threads = 0;
    uint64_t performance_level = 0;
    uint64_t minimum_frequency = 0;
    uint64_t maximum_frequency = 0;
  };

  bool Is64Bit() const override { return true; }
  std::string Platform() const override {
    ++platform_questions;
    return BaseSystem::Platform();
  }
  uint64_t ChassisType() const override { return chassis_type.value_or(BaseSystem::ChassisType()); }
  uint64_t ThreadCount() const override { return threads.value_or(BaseSystem::ThreadCount()); }
  uint64_t CoreCount() const override { return cores.value_or(BaseSystem::CoreCount()); }
  uint64_t PackageCount() const override { return packages.value_or(BaseSystem::PackageCount()); }
  uint64_t ClusterCount() const override {
    return cluster_count.value_or(BaseSystem::ClusterCount());
  }
  std::string ClusterDescription(int32_t index) const override {
    described_clusters.push_back(index);
    return BaseSystem::ClusterDescription(index);
  }
  uint64_t ClusterPerformanceLevel(int32_t index) const override {
    return ClusterAt(index).performance_level;
  }
  uint64_t ClusterCoreCount(int32_t index) const override { return ClusterAt(index).cores; }
  uint64_t ClusterThreadCount(int32_t index) const override { return ClusterAt(index).threads; }
  uint64_t ClusterMinimumFrequency(int32_t index) const override {
    return ClusterAt(index).minimum_frequency;
  }
  uint64_t ClusterMaximumFrequency(int32_t index) const override {
    return ClusterAt(index).maximum_frequency;
  }
  uint64_t NumaNodeCount() const override { return numa_nodes; }
  uint64_t ProcessorFrequency() const override {
    return frequency.value_or(BaseSystem::ProcessorFrequency());
  }
  uint64_t MemoryClockFrequency() const override { return memory_clock; }
  uint64_t MemoryTransferRate() const override { return memory_transfer_rate; }
  std::vector<std::string> GpuNames() const override { return gpus; }
  uint64_t GpuCoreCount() const override {
    if (raise_in_gpu_core_count > 0) {
      --raise_in_gpu_core_count;
      throw std::runtime_error("GpuCoreCount failed");
    }
    return gpu_cores;
  }
  std::string NetworkIdentity() const override { return network_identity; }

  std::optional<uint64_t> chassis_type;
  std::optional<uint64_t> threads, cores, packages;
  std::optional<uint64_t> cluster_count;
  std::vector<Cluster> clusters;  // by index; missing ones answer 0
  uint64_t numa_nodes = 0;
  std::optional<uint64_t> frequency;
  uint64_t memory_clock = 0;
  uint64_t memory_transfer_rate = 0;
  std::vector<std::string> gpus;
  uint64_t gpu_cores = 0;
  std::string network_identity;
  // How many of the next GpuCoreCount questions raise.
  mutable int raise_in_gpu_core_count = 0;

  mutable std::atomic<int> platform_questions{0};
  mutable std::vector<int32_t> described_clusters;

 private:
  Cluster ClusterAt(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < clusters.size() ? clusters[index] : Cluster();
  }
};

class SystemTest : public test::DeviceDatabaseTest {
 protected:
  SystemTest() { SetCoffeeLake(*cpu_); }

  void SetUp() override {
    DeviceDatabaseTest::SetUp();
    std::ifstream catalog(std::string(PACEMETER_SOURCE_DIR) + "/data/l10n/en.json");
    std::ostringstream text;
    text << catalog.rdbuf();
    test::RegisterAsset("l10n/en.json", text.str());
  }

  // A fresh process-wide table that builds from `system`, which stays the
  // process-wide object for the rest of the test.
  TestSystem* UseSystem(std::unique_ptr<TestSystem> system) {
    TestSystem* raw = system.get();
    system_.emplace(std::move(system));
    return raw;
  }

  internal::ScopedLocalizationForTesting catalog_;
  std::optional<FakeCpuid> cpu_{std::in_place};
  internal::ScopedSystemRootForTesting root_{Machine("two-socket-server")};
  internal::ScopedSmbiosInfoForTesting smbios_{nullptr};
  std::optional<internal::ScopedBaseSystemForTesting> system_{std::in_place};
  internal::ScopedSystemInfoTableForTesting table_;
};

}  // namespace pacemeter::test

#endif  // PACEMETER_TESTS_SUPPORT_TEST_SYSTEM_H_
