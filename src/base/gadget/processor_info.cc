#include "base/gadget/processor_info.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <initializer_list>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

#include "base/cpu/cpuid.h"
#include "base/gadget/cache_descriptors.h"
#include "base/gadget/cpu_model.h"
#include "base/gadget/processor_topology.h"

namespace pacemeter {
namespace {

constexpr uint32_t kExtendedLeaves = 0x80000000;
constexpr uint32_t kAmdL1Leaf = 0x80000005;
constexpr uint32_t kAmdL2L3Leaf = 0x80000006;
constexpr uint32_t kAmdCacheTopologyLeaf = 0x8000001D;
constexpr uint32_t kTopologyExtensionsBit = 1u << 22;  // leaf 80000001h ECX
constexpr uint32_t kHybridBit = 1u << 15;              // leaf 7 EDX (Intel)
constexpr uint32_t kAmdHeterogeneousLeaf = 0x80000026;
constexpr uint32_t kHeterogeneousCoresBit = 1u << 30;  // leaf 80000026h EAX (AMD)

// A hypervisor that ignores the subleaf answers every subleaf with the same
// entry, and the list of caches would never end. No processor has more than
// a handful of cache entries; 64 leaves room for any that may come.
constexpr uint32_t kMaxCacheSubleaves = 64;

// Appends the registers' bytes as text, each register lowest byte first, up
// to the first zero byte.
void AppendRegisterText(std::initializer_list<uint32_t> registers, std::string& text) {
  for (const uint32_t value : registers) {
    for (int byte = 0; byte < 4; ++byte) {
      const char c = static_cast<char>((value >> (8 * byte)) & 0xFF);
      if (c == '\0')
        return;
      text += c;
    }
  }
}

bool SameRegisters(const CpuidRegisters& a, const CpuidRegisters& b) {
  return a.eax == b.eax && a.ebx == b.ebx && a.ecx == b.ecx && a.edx == b.edx;
}

// Logical processors sharing the cache of a leaf-4 or 8000001Dh entry: EAX
// bits 25-14, plus one.
// FFFh for 8000001Dh too: AMD's manual defines NumSharingCache as those 12 bits.
uint32_t SharingOfCacheEntry(const CpuidRegisters& entry) {
  return ((entry.eax >> 14) & 0xFFF) + 1;
}

// The level of a leaf-4 entry by its low EAX byte (level in bits 7-5, type
// in bits 4-0: 1 data, 2 instruction, 3 unified).
std::optional<CacheLevel> Leaf4Level(uint32_t type) {
  switch (type) {
    case 0x22:
      return kCacheL1Instruction;
    case 0x21:
      return kCacheL1Data;
    case 0x43:
      return kCacheL2;
    case 0x63:
      return kCacheL3;
    case 0x83:
      return kCacheL4;
    default:
      return std::nullopt;
  }
}

// The same for 8000001Dh, which lists no L4.
std::optional<CacheLevel> AmdCacheTopologyLevel(uint32_t type) {
  return type == 0x83 ? std::nullopt : Leaf4Level(type);
}

// Walks the cache entries of `leaf` from subleaf 0 and hands each to `take`.
// The list ends at an entry of type 0, at an entry that repeats the one
// before it, or after kMaxCacheSubleaves entries; what was read stays.
template <typename Take>
void ForEachCacheEntry(uint32_t leaf, Take take) {
  CpuidRegisters previous;
  for (uint32_t subleaf = 0; subleaf < kMaxCacheSubleaves; ++subleaf) {
    const CpuidRegisters entry = CpuidCount(leaf, subleaf);
    if ((entry.eax & 0x1F) == 0)
      return;
    if (subleaf > 0 && SameRegisters(entry, previous))
      return;
    previous = entry;
    take(entry);
  }
}

uint32_t ThreadsPerPackage(uint32_t threads, uint32_t packages) {
  return std::max<uint32_t>(1, threads / std::max<uint32_t>(1, packages));
}

internal::CacheLevels Leaf2Caches() {
  internal::CacheLevels levels;
  CpuidRegisters registers = Cpuid(2);
  // The round count is the first answer's low byte; later answers carry
  // their own low byte, which is not a descriptor either.
  const uint32_t rounds = registers.eax & 0xFF;
  for (uint32_t round = 0; round < rounds; ++round) {
    if (round > 0)
      registers = Cpuid(2);
    const uint32_t values[] = {registers.eax, registers.ebx, registers.ecx, registers.edx};
    for (int i = 0; i < 4; ++i) {
      if (values[i] & 0x80000000)  // the register holds no descriptors
        continue;
      for (int byte = i == 0 ? 1 : 0; byte < 4; ++byte) {
        const auto code = static_cast<uint8_t>(values[i] >> (8 * byte));
        if (const internal::CacheDescriptor* cache = internal::FindCacheDescriptor(code))
          levels[cache->level].size = cache->size;
      }
    }
  }
  return levels;
}

internal::CacheLevels Leaf4Caches() {
  const uint32_t max_leaf = Cpuid(0).eax;
  if (max_leaf < 4)
    return max_leaf >= 2 ? Leaf2Caches() : internal::CacheLevels{};
  internal::CacheLevels levels;
  ForEachCacheEntry(4, [&](const CpuidRegisters& entry) {
    if (const std::optional<CacheLevel> level = Leaf4Level(entry.eax & 0xFF)) {
      const uint32_t ways = (entry.ebx >> 22) + 1;
      const uint32_t partitions = ((entry.ebx >> 12) & 0x3FF) + 1;
      const uint32_t line_size = (entry.ebx & 0xFFF) + 1;
      const uint32_t sets = entry.ecx + 1;
      levels[*level] = {ways * partitions * line_size * sets, SharingOfCacheEntry(entry)};
    }
  });
  return levels;
}

internal::CacheLevels AmdCaches(uint32_t packages, uint32_t threads) {
  internal::CacheLevels levels;
  const uint32_t reported = Cpuid(kExtendedLeaves).eax;
  const uint32_t max_leaf = (reported & 0x80000000) ? reported : 0;

  if (max_leaf >= kAmdL1Leaf) {
    const CpuidRegisters l1 = Cpuid(kAmdL1Leaf);
    levels[kCacheL1Data].size = (l1.ecx >> 24) * 1024;
    levels[kCacheL1Instruction].size = (l1.edx >> 24) * 1024;
  }
  if (max_leaf > kAmdL1Leaf) {
    const CpuidRegisters l2l3 = Cpuid(kAmdL2L3Leaf);
    levels[kCacheL2].size = (l2l3.ecx >> 16) * 1024;
    levels[kCacheL3].size = (l2l3.edx >> 18) * 512 * 1024;
  }

  // Leaf 8000001Dh answers only with topology extensions on; firmware can
  // switch them off and leave the maximum leaf as it was.
  const uint32_t threads_per_package = ThreadsPerPackage(threads, packages);
  const bool topology_extensions =
      max_leaf >= 0x80000001 && (Cpuid(0x80000001).ecx & kTopologyExtensionsBit) != 0;
  if (max_leaf >= kAmdCacheTopologyLeaf && topology_extensions) {
    ForEachCacheEntry(kAmdCacheTopologyLeaf, [&](const CpuidRegisters& entry) {
      if (const std::optional<CacheLevel> level = AmdCacheTopologyLevel(entry.eax & 0xFF))
        levels[*level].sharing = SharingOfCacheEntry(entry);
    });
  } else {
    levels[kCacheL1Instruction].sharing = 1;
    levels[kCacheL1Data].sharing = 1;
    levels[kCacheL2].sharing = 1;
    levels[kCacheL3].sharing = threads_per_package;
  }

  // 80000006h gives the L3 of the whole package; several L3 instances share
  // it out when fewer threads than the package has share one.
  const uint32_t l3_sharing = levels[kCacheL3].sharing;
  if (l3_sharing >= 2) {
    const uint32_t instances =
        l3_sharing <= threads_per_package ? threads_per_package / l3_sharing : 1;
    levels[kCacheL3].size /= instances;
  }
  return levels;
}

}  // namespace

ProcessorInfo::ProcessorInfo() {
  vendor = internal::VendorFromString(internal::ProcessorVendorString());
  identifier = internal::ProcessorIdentifier();
  brand = internal::ProcessorBrandString();
  const std::shared_ptr<gadget::CPUModel> model = gadget::CPUModel::find_by_brand(brand);
  name = model ? model->name : brand;
  ReadProcessorTopology(*this);
  ReadProcessorFrequency(*this);
  DetectCaches();
}

void ProcessorInfo::DetectCaches() {
  const std::string vendor_string = internal::ProcessorVendorString();
  internal::CacheLevels levels;
  const auto detect = [&] {
    levels = internal::DetectCacheLevels(vendor_string, package_count, thread_count);
  };
  // Cores of one kind all answer alike, and a thread of its own costs more
  // than the whole detection (its start waits for that processor to be free).
  if (internal::HasCoresOfTwoKinds())
    internal::RunOnProcessor(internal::FirstAllowedProcessor(), detect);
  else
    detect();
  for (int level = 0; level < kCacheLevelCount; ++level) {
    cache_size[level] = levels[level].size;
    cache_sharing[level] = levels[level].sharing;
  }
}

uint32_t ProcessorInfo::ThreadsPerPackage() const {
  return pacemeter::ThreadsPerPackage(thread_count, package_count);
}

uint32_t ProcessorInfo::CacheSharing(CacheLevel level) const {
  return CacheSharing(cache_sharing[level]);
}

uint32_t ProcessorInfo::CacheSharing(uint32_t count) const {
  return count != 0 ? count : ThreadsPerPackage();
}

uint32_t ProcessorInfo::CacheInstances(CacheLevel level) const {
  if (cache_size[level] == 0)
    return 0;
  return CacheInstances(cache_sharing[level]);
}

uint32_t ProcessorInfo::CacheInstances(uint32_t sharing) const {
  const uint32_t threads_per_package = ThreadsPerPackage();
  if (sharing == 0 || threads_per_package < sharing)
    return 1;
  return threads_per_package / sharing;
}

namespace internal {

std::string ProcessorVendorString() {
  const CpuidRegisters leaf0 = Cpuid(0);
  std::string vendor;
  AppendRegisterText({leaf0.ebx, leaf0.edx, leaf0.ecx}, vendor);
  return vendor;
}

ProcessorVendor VendorFromString(std::string_view vendor) {
  if (vendor == "AuthenticAMD")
    return kVendorAMD;
  if (vendor == "GenuineIntel")
    return kVendorIntel;
  if (vendor == "CentaurHauls")
    return kVendorCentaur;
  return kVendorOther;
}

std::string ProcessorIdentifier() {
  const std::string vendor = ProcessorVendorString();
  const uint32_t signature = Cpuid(1).eax;
  const uint32_t base_family = (signature >> 8) & 0xF;
  const uint32_t base_model = (signature >> 4) & 0xF;
  const uint32_t stepping = signature & 0xF;
  const uint32_t extended_family = (signature >> 20) & 0xFF;
  const uint32_t extended_model = (signature >> 16) & 0xF;

  uint32_t family = base_family;
  uint32_t model = base_model;
  if (vendor == "AuthenticAMD") {
    if (base_family >= 15) {
      family = 15 + extended_family;
      model = base_model + 16 * extended_model;
    }
  } else {
    if (base_family == 15 || base_family == 6)
      model = base_model + 16 * extended_model;
    if (base_family == 15)
      family = 15 + extended_family;
  }
  return vendor + " Family " + std::to_string(family) + " Model " + std::to_string(model) +
         " Stepping " + std::to_string(stepping);
}

std::string ProcessorBrandString() {
  std::string brand;
  if (Cpuid(kExtendedLeaves).eax <= 0x80000003)
    return brand;
  for (uint32_t leaf = 0x80000002; leaf <= 0x80000004; ++leaf) {
    const CpuidRegisters block = Cpuid(leaf);
    // A zero byte ends this block only; the next block is still appended.
    AppendRegisterText({block.eax, block.ebx, block.ecx, block.edx}, brand);
  }
  return brand;
}

CacheLevels DetectCacheLevels(std::string_view vendor, uint32_t packages, uint32_t threads) {
  // Hygon's processors are AMD's design: leaf 4 is reserved there and reads
  // zeros, the extended leaves describe the caches.
  if (vendor == "AuthenticAMD" || vendor == "HygonGenuine")
    return AmdCaches(packages, threads);
  return Leaf4Caches();
}

bool HasCoresOfTwoKinds() {
  if (Cpuid(0).eax >= 7 && (CpuidCount(7, 0).edx & kHybridBit) != 0)
    return true;
  const uint32_t max_extended_leaf = Cpuid(kExtendedLeaves).eax;
  return (max_extended_leaf & 0x80000000) != 0 && max_extended_leaf >= kAmdHeterogeneousLeaf &&
         (CpuidCount(kAmdHeterogeneousLeaf, 0).eax & kHeterogeneousCoresBit) != 0;
}

int FirstAllowedProcessor() {
  // The kernel refuses a set smaller than its own processor mask; grow the
  // set until it fits.
  for (int count = CPU_SETSIZE; count <= (1 << 20); count *= 2) {
    cpu_set_t* set = CPU_ALLOC(count);
    if (set == nullptr)
      return -1;
    const size_t size = CPU_ALLOC_SIZE(count);
    if (sched_getaffinity(0, size, set) == 0) {
      int first = -1;
      for (int cpu = 0; cpu < count && first < 0; ++cpu) {
        if (CPU_ISSET_S(cpu, size, set))
          first = cpu;
      }
      CPU_FREE(set);
      return first;
    }
    const int error = errno;
    CPU_FREE(set);
    if (error != EINVAL)
      return -1;
  }
  return -1;
}

bool RunOnProcessor(int processor, const std::function<void()>& task) {
  if (processor >= 0) {
    bool bound = false;
    try {
      // Binding this thread would bind every child it starts later; the
      // worker takes the binding with it when it ends.
      std::thread worker([&] {
        cpu_set_t* set = CPU_ALLOC(processor + 1);
        if (set == nullptr)
          return;
        const size_t size = CPU_ALLOC_SIZE(processor + 1);
        CPU_ZERO_S(size, set);
        CPU_SET_S(processor, size, set);
        bound = sched_setaffinity(0, size, set) == 0;
        CPU_FREE(set);
        if (bound)
          task();
      });
      worker.join();
    } catch (const std::system_error&) {
      bound = false;  // no thread could be started
    }
    if (bound)
      return true;
  }
  task();
  return false;
}

}  // namespace internal

}  // namespace pacemeter
