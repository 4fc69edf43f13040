#include "base/gadget/system_info_table.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "base/gadget/base_system.h"
#include "base/gadget/value_format.h"

namespace pacemeter {

namespace internal {
struct SystemInfoEntries {
  std::map<SystemInfoKey, SystemInfoValue> values;
};
}  // namespace internal

namespace {

using internal::SystemInfoEntries;

// Every entry the builds have stored, those of a build that raised part way
// included. Only builds touch it, and they run one at a time (see g_table).
ProcessWide<SystemInfoEntries> g_stored;

// The table lookups read: a copy of the stored entries taken when a build
// completed. Empty while the table is not built. Builds run as this slot's
// creation, under its lock.
ProcessWide<const SystemInfoEntries> g_table;

// Keys of the four clusters, cluster 1 first.
struct ClusterKeys {
  SystemInfoKey description, minimum_frequency, maximum_frequency, cores, threads,
      performance_level;
};
constexpr ClusterKeys kClusterKeys[] = {
    {kSysinfoCluster1Description, kSysinfoCluster1MinimumFrequency,
     kSysinfoCluster1MaximumFrequency, kSysinfoCluster1Cores, kSysinfoCluster1Threads,
     kSysinfoCluster1PerformanceLevel},
    {kSysinfoCluster2Description, kSysinfoCluster2MinimumFrequency,
     kSysinfoCluster2MaximumFrequency, kSysinfoCluster2Cores, kSysinfoCluster2Threads,
     kSysinfoCluster2PerformanceLevel},
    {kSysinfoCluster3Description, kSysinfoCluster3MinimumFrequency,
     kSysinfoCluster3MaximumFrequency, kSysinfoCluster3Cores, kSysinfoCluster3Threads,
     kSysinfoCluster3PerformanceLevel},
    {kSysinfoCluster4Description, kSysinfoCluster4MinimumFrequency,
     kSysinfoCluster4MaximumFrequency, kSysinfoCluster4Cores, kSysinfoCluster4Threads,
     kSysinfoCluster4PerformanceLevel},
};
constexpr uint64_t kMaxClusters = std::size(kClusterKeys);

// The graphics devices' keys: the first under kSysinfoGpu1, the next three
// under the unnamed keys that follow it.
constexpr size_t kMaxGpus = 4;

class Builder {
 public:
  explicit Builder(SystemInfoEntries& entries) : values_(entries.values) {}

  void Text(SystemInfoKey key, std::string text) {
    values_.insert_or_assign(key, SystemInfoValue{0, 0, std::move(text)});
  }

  void Number(SystemInfoKey key, uint64_t value, uint32_t type) {
    values_.insert_or_assign(key, SystemInfoValue{value, static_cast<float>(value),
                                                  FormatValue(static_cast<int64_t>(value), type)});
  }

  void NumberUnlessZero(SystemInfoKey key, uint64_t value, uint32_t type) {
    if (value != 0)
      Number(key, value, type);
  }

 private:
  std::map<SystemInfoKey, SystemInfoValue>& values_;
};

using TextAnswer = std::string (BaseSystem::*)() const;
using NumberAnswer = uint64_t (BaseSystem::*)() const;

// A question of the build before the clusters: a text answer, or a number
// shown with its value type, divided by `divisor` first and, when
// `unless_zero`, not stored when it is 0.
struct Row {
  SystemInfoKey key;
  TextAnswer text = nullptr;
  NumberAnswer number = nullptr;
  uint32_t type = 0;
  bool unless_zero = false;
  uint64_t divisor = 1;
};

constexpr Row Text(SystemInfoKey key, TextAnswer answer) {
  return {.key = key, .text = answer};
}
constexpr Row Number(SystemInfoKey key, NumberAnswer answer, uint32_t type) {
  return {.key = key, .number = answer, .type = type};
}
constexpr Row NumberUnlessZero(SystemInfoKey key, NumberAnswer answer, uint32_t type) {
  return {.key = key, .number = answer, .type = type, .unless_zero = true};
}

// In the order they are asked.
constexpr Row kRows[] = {
    Text(kSysinfoPlatform, &BaseSystem::Platform),
    Text(kSysinfoCompiler, &BaseSystem::Compiler),
    Text(kSysinfoCompilerName, &BaseSystem::CompilerName),
    Text(kSysinfoOs, &BaseSystem::OperatingSystem),
    Text(kSysinfoOsReleaseId, &BaseSystem::OsReleaseId),
    Text(kSysinfoKernel, &BaseSystem::Kernel),
    Text(kSysinfoModel, &BaseSystem::Model),
    Text(kSysinfoMotherboard, &BaseSystem::Motherboard),
    Text(kSysinfoBios, &BaseSystem::Bios),
    Text(kSysinfoChassisManufacturer, &BaseSystem::ChassisManufacturer),
    Number(kSysinfoChassisType, &BaseSystem::ChassisType, kValueTypeHex),
    Text(kSysinfoHypervisor, &BaseSystem::Hypervisor),
    Text(kSysinfoProcessor, &BaseSystem::ProcessorName),
    Text(kSysinfoProcessorbrand, &BaseSystem::ProcessorBrand),
    Text(kSysinfoProcessorid, &BaseSystem::ProcessorId),
    Text(kSysinfoMemoryType, &BaseSystem::MemoryType),
    Number(kSysinfoProcessors, &BaseSystem::PackageCount, kValueTypeInteger),
    Number(kSysinfoCores, &BaseSystem::CoreCount, kValueTypeInteger),
    Number(kSysinfoThreads, &BaseSystem::ThreadCount, kValueTypeInteger),
    Number(kSysinfoProcessorfrequency, &BaseSystem::ProcessorFrequency, kValueTypeFrequency),
    {.key = kSysinfoCpuFrequencyMhz,
     .number = &BaseSystem::ProcessorFrequency,
     .type = kValueTypeMegahertz,
     .divisor = 1000000},
    Text(kSysinfoGovernor, &BaseSystem::FrequencyGovernor),
    NumberUnlessZero(kSysinfoNumaNodes, &BaseSystem::NumaNodeCount, kValueTypeInteger),
    Number(kSysinfoProcessorl1i, &BaseSystem::L1InstructionCacheSize, kValueTypeBytes),
    Number(kSysinfoProcessorl1d, &BaseSystem::L1DataCacheSize, kValueTypeBytes),
    Number(kSysinfoProcessorl2, &BaseSystem::L2CacheSize, kValueTypeBytes),
    Number(kSysinfoProcessorl3, &BaseSystem::L3CacheSize, kValueTypeBytes),
    Number(kSysinfoProcessorl4, &BaseSystem::L4CacheSize, kValueTypeBytes),
    Number(kSysinfoProcessorl1icount, &BaseSystem::L1InstructionCacheCount, kValueTypeInteger),
    Number(kSysinfoProcessorl1dcount, &BaseSystem::L1DataCacheCount, kValueTypeInteger),
    Number(kSysinfoProcessorl2count, &BaseSystem::L2CacheCount, kValueTypeInteger),
    Number(kSysinfoProcessorl3count, &BaseSystem::L3CacheCount, kValueTypeInteger),
    Number(kSysinfoProcessorl4count, &BaseSystem::L4CacheCount, kValueTypeInteger),
    Number(kSysinfoBusfrequency, &BaseSystem::BusFrequency, kValueTypeFrequency),
    Number(kSysinfoMemorySize, &BaseSystem::MemorySize, kValueTypeBytes),
    NumberUnlessZero(kSysinfoMemoryTransferRate,
                     &BaseSystem::MemoryTransferRate,
                     kValueTypeTransferRate),
    NumberUnlessZero(kSysinfoMemoryClockFrequency,
                     &BaseSystem::MemoryClockFrequency,
                     kValueTypeMegahertz),
};

// Asks `system` every question of the table, in the table's order, storing
// each answer as it comes.
void StoreAnswers(const BaseSystem& system, Builder& store) {
  for (const Row& row : kRows) {
    if (row.text) {
      store.Text(row.key, (system.*row.text)());
    } else if (const uint64_t value = (system.*row.number)() / row.divisor;
               value != 0 || !row.unless_zero) {
      store.Number(row.key, value, row.type);
    }
  }

  // Clusters, the last first. A count beyond the keys there are stores no
  // cluster at all, not the first four.
  const uint64_t clusters = system.ClusterCount();
  store.Number(kSysinfoClusterCount, clusters, kValueTypeInteger);
  if (clusters <= kMaxClusters) {
    for (int32_t index = static_cast<int32_t>(clusters) - 1; index >= 0; --index) {
      const ClusterKeys& keys = kClusterKeys[index];
      store.Text(keys.description, system.ClusterDescription(index));
      store.NumberUnlessZero(keys.minimum_frequency, system.ClusterMinimumFrequency(index),
                             kValueTypeFrequency);
      store.NumberUnlessZero(keys.maximum_frequency, system.ClusterMaximumFrequency(index),
                             kValueTypeFrequency);
      store.Number(keys.cores, system.ClusterCoreCount(index), kValueTypeInteger);
      store.Number(keys.threads, system.ClusterThreadCount(index), kValueTypeInteger);
      store.Number(keys.performance_level, system.ClusterPerformanceLevel(index), kValueTypeHex);
    }
  }

  // Graphics devices, the last kept one first; names beyond four are left out.
  const std::vector<std::string> gpus = system.GpuNames();
  for (size_t index = std::min(gpus.size(), kMaxGpus); index-- > 0;)
    store.Text(kSysinfoGpu1 + static_cast<SystemInfoKey>(index), gpus[index]);
  store.NumberUnlessZero(kSysinfoGpuCoreCount, system.GpuCoreCount(), kValueTypeInteger);
}

// One build: the answers go into the stored entries as they come, so a
// question that raises leaves those before it stored; the lookups' table is
// a copy made once every answer is in.
std::unique_ptr<const SystemInfoEntries> BuildTable() {
  SystemInfoEntries* stored = g_stored.Get([] { return std::make_unique<SystemInfoEntries>(); });
  Builder store(*stored);
  StoreAnswers(*BaseSystem::Instance(), store);
  return std::make_unique<const SystemInfoEntries>(*stored);
}

const std::map<SystemInfoKey, SystemInfoValue>& Table() {
  return g_table.Get(BuildTable)->values;
}

}  // namespace

void SystemInfoTable::Build() {
  // Unbuilt from here on, so a build that raises leaves it unbuilt; a build
  // that completes is the creation of the new table.
  g_table.Exchange(nullptr);
  (void)Table();
}

bool SystemInfoTable::Get(SystemInfoKey key, SystemInfoValue* value) {
  const auto& table = Table();
  const auto entry = table.find(key);
  if (entry == table.end())
    return false;
  *value = entry->second;
  return true;
}

std::string SystemInfoTable::Text(SystemInfoKey key) {
  const auto& table = Table();
  const auto entry = table.find(key);
  return entry == table.end() ? std::string() : entry->second.text;
}

uint64_t SystemInfoTable::Integer(SystemInfoKey key) {
  const auto& table = Table();
  const auto entry = table.find(key);
  return entry == table.end() ? 0 : entry->second.integer;
}

std::vector<std::pair<SystemInfoKey, SystemInfoValue>> SystemInfoTable::Entries() {
  const auto& table = Table();
  return {table.begin(), table.end()};
}

namespace internal {

ScopedSystemInfoTableForTesting::ScopedSystemInfoTableForTesting()
    : ScopedProcessWideOverride(g_table), stored_(g_stored) {}

ScopedSystemInfoTableForTesting::~ScopedSystemInfoTableForTesting() = default;

}  // namespace internal

}  // namespace pacemeter
