#include "base/gadget/base_system.h"

#include <mutex>
#include <utility>

#include <fmt/format.h>

#include "base/gadget/hypervisor.h"
#include "base/gadget/linux_platform.h"
#include "base/gadget/linux_system.h"
#include "base/gadget/smbios.h"
#include "base/gadget/system_info_table.h"
#include "base/gadget/value_format.h"
#include "base/localization.h"

namespace pacemeter {
namespace {

ProcessWide<BaseSystem> g_system;

// The words of Platform, fixed by the target this library is compiled for.
#if defined(__linux__)
constexpr char kOperatingSystemWord[] = "Linux";
#elif defined(__APPLE__)
constexpr char kOperatingSystemWord[] = "macOS";
#elif defined(_WIN32)
constexpr char kOperatingSystemWord[] = "Windows";
#else
constexpr char kOperatingSystemWord[] = "Unknown";
#endif

#if defined(__x86_64__)
constexpr char kArchitectureWords[] = "x86 (64-bit)";
#elif defined(__i386__)
constexpr char kArchitectureWords[] = "x86 (32-bit)";
#elif defined(__aarch64__)
constexpr char kArchitectureWords[] = "ARM (64-bit)";
#elif defined(__arm__)
constexpr char kArchitectureWords[] = "ARM (32-bit)";
#elif defined(__riscv) && __riscv_xlen == 64
constexpr char kArchitectureWords[] = "RISC-V (64-bit)";
#else
constexpr char kArchitectureWords[] = "Unknown";
#endif

// The compiler that builds this file, by its own version macros: Clang
// defines __GNUC__ too, so it is asked first.
#if defined(__clang__)
constexpr char kCompilerName[] = "Clang";
constexpr char kCompilerText[] = "Clang " __clang_version__;
#elif defined(__GNUC__)
constexpr char kCompilerName[] = "GCC";
constexpr char kCompilerText[] = "GCC " __VERSION__;
#else
constexpr char kCompilerName[] = "Unknown";
constexpr char kCompilerText[] = "Unknown";
#endif

std::string CatalogText(const std::string& key) {
  return Localization::Instance()->Format(key, "", "", "", "");
}

// Objects SetInstance replaced. Callers may still hold them, so they live
// (and stay reachable, which leak checkers look at) until the process ends.
void KeepReplaced(std::unique_ptr<BaseSystem> previous) {
  if (!previous)
    return;
  static std::mutex* lock = new std::mutex;
  static auto* replaced = new std::vector<std::unique_ptr<BaseSystem>>;
  std::lock_guard<std::mutex> hold(*lock);
  replaced->push_back(std::move(previous));
}

}  // namespace

BaseSystem::BaseSystem() = default;
BaseSystem::~BaseSystem() = default;

BaseSystem* BaseSystem::Instance() {
  return g_system.Get(&BaseSystem::Create);
}

std::unique_ptr<BaseSystem> BaseSystem::Create() {
  return std::make_unique<LinuxSystem>();
}

void BaseSystem::SetInstance(std::unique_ptr<BaseSystem> system) {
  KeepReplaced(g_system.Exchange(std::move(system)));
  SystemInfoTable::Build();
}

std::string BaseSystem::Platform() const {
  return fmt::format("{} {}", kOperatingSystemWord, kArchitectureWords);
}

std::string BaseSystem::Compiler() const {
  return kCompilerText;
}

std::string BaseSystem::CompilerName() const {
  return kCompilerName;
}

std::string BaseSystem::OperatingSystem() const {
  return std::string();
}

std::string BaseSystem::OsReleaseId() const {
  return std::string();
}

std::string BaseSystem::Kernel() const {
  return std::string();
}

std::string BaseSystem::Model() const {
  return std::string();
}

std::string BaseSystem::Motherboard() const {
  return std::string();
}

std::string BaseSystem::Bios() const {
  const SmbiosInfo* smbios = smbios_info();
  return smbios ? smbios->bios_vendor + " " + smbios->bios_version : std::string();
}

std::string BaseSystem::ChassisManufacturer() const {
  const SmbiosInfo* smbios = smbios_info();
  return smbios ? smbios->chassis_manufacturer : std::string();
}

uint64_t BaseSystem::ChassisType() const {
  const SmbiosInfo* smbios = smbios_info();
  return static_cast<uint64_t>(smbios ? smbios->chassis_type : kSmbiosChassisTypeUnknown);
}

std::string BaseSystem::Hypervisor() const {
  return CpuidHypervisor();
}

std::string BaseSystem::ProcessorName() const {
  return processor_info_.name;
}

std::string BaseSystem::ProcessorBrand() const {
  return processor_info_.brand;
}

std::string BaseSystem::ProcessorId() const {
  return processor_info_.identifier;
}

uint64_t BaseSystem::ThreadCount() const {
  return processor_info_.thread_count;
}

uint64_t BaseSystem::CoreCount() const {
  return processor_info_.core_count;
}

uint64_t BaseSystem::PackageCount() const {
  return processor_info_.package_count;
}

uint64_t BaseSystem::ClusterCount() const {
  return 1;
}

std::string BaseSystem::ClusterDescription(int32_t index) const {
  // A negative index widens to a huge number, beyond every count.
  if (static_cast<uint64_t>(static_cast<int64_t>(index)) >= ClusterCount())
    return std::string();
  const uint64_t cores = ClusterCoreCount(index);
  std::string text =
      fmt::format("{} {}", cores,
                  ChoosePlural(cores, CatalogText("sysinfo_core"), CatalogText("sysinfo_cores")));
  if (const uint64_t frequency = ClusterMaximumFrequency(index); frequency != 0)
    text += " @ " + FormatValue(static_cast<int64_t>(frequency), kValueTypeFrequency);
  return text;
}

uint64_t BaseSystem::ClusterPerformanceLevel(int32_t /*index*/) const {
  return 0;
}

uint64_t BaseSystem::ClusterCoreCount(int32_t /*index*/) const {
  return 0;
}

uint64_t BaseSystem::ClusterThreadCount(int32_t /*index*/) const {
  return 0;
}

uint64_t BaseSystem::ClusterMinimumFrequency(int32_t /*index*/) const {
  return 0;
}

uint64_t BaseSystem::ClusterMaximumFrequency(int32_t /*index*/) const {
  return 0;
}

std::string BaseSystem::ProcessorTopology() const {
  return FormatTopology(static_cast<int64_t>(PackageCount()), static_cast<int64_t>(CoreCount()),
                        static_cast<int64_t>(ThreadCount()));
}

uint64_t BaseSystem::NumaNodeCount() const {
  return 0;
}

uint64_t BaseSystem::ProcessorFrequency() const {
  return processor_info_.frequency;
}

std::string BaseSystem::FrequencyGovernor() const {
  return std::string();
}

uint64_t BaseSystem::L1InstructionCacheSize() const {
  return processor_info_.cache_size[kCacheL1Instruction];
}

uint64_t BaseSystem::L1DataCacheSize() const {
  return processor_info_.cache_size[kCacheL1Data];
}

uint64_t BaseSystem::L2CacheSize() const {
  return processor_info_.cache_size[kCacheL2];
}

uint64_t BaseSystem::L3CacheSize() const {
  return processor_info_.cache_size[kCacheL3];
}

uint64_t BaseSystem::L4CacheSize() const {
  return processor_info_.cache_size[kCacheL4];
}

uint64_t BaseSystem::L1InstructionCacheCount() const {
  return processor_info_.CacheInstances(kCacheL1Instruction);
}

uint64_t BaseSystem::L1DataCacheCount() const {
  return processor_info_.CacheInstances(kCacheL1Data);
}

uint64_t BaseSystem::L2CacheCount() const {
  return processor_info_.CacheInstances(kCacheL2);
}

uint64_t BaseSystem::L3CacheCount() const {
  return processor_info_.CacheInstances(kCacheL3);
}

uint64_t BaseSystem::L4CacheCount() const {
  return processor_info_.CacheInstances(kCacheL4);
}

uint64_t BaseSystem::BusFrequency() const {
  return 0;
}

uint64_t BaseSystem::MemorySize() const {
  return 0;
}

std::string BaseSystem::MemoryType() const {
  return std::string();
}

uint64_t BaseSystem::MemoryClockFrequency() const {
  return 0;
}

uint64_t BaseSystem::MemoryTransferRate() const {
  return 0;
}

std::vector<std::string> BaseSystem::GpuNames() const {
  return {};
}

uint64_t BaseSystem::GpuCoreCount() const {
  return 0;
}

std::string BaseSystem::NetworkIdentity() const {
  return std::string();
}

std::string BaseSystem::MachineIdentifier() const {
  return MachineIdentifierFor(NetworkIdentity());
}

namespace internal {

ScopedBaseSystemForTesting::ScopedBaseSystemForTesting(std::unique_ptr<BaseSystem> system)
    : ScopedProcessWideOverride(g_system, std::move(system)) {}

}  // namespace internal

}  // namespace pacemeter
