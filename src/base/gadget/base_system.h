// The library's description of the machine it runs on: one object answers
// every question the product asks about the platform, the operating system,
// the processor with its caches and clusters, memory, graphics devices and
// the machine's identity.
//
// Each question is one virtual operation. BaseSystem answers each with what
// it can know without asking the operating system (usually "nothing known":
// an empty text, 0 or -1; the processor facts come from its ProcessorInfo
// record, the BIOS and chassis from the SMBIOS table), and a platform class
// overrides what its platform can find out. LinuxSystem (linux_system.h) is
// the platform class of this library.
//
//   BaseSystem::Instance()->Platform()            -> "Linux x86 (64-bit)"
//   BaseSystem::Instance()->ProcessorTopology()   -> "1 processor, 4 cores, 8 threads"
//   BaseSystem::Instance()->ClusterDescription(0) -> "0 cores" (no cluster facts)
//   BaseSystem::Instance()->ChassisType()         -> 3 (a desktop), 2 without SMBIOS
//
// Operations call each other through the virtual interface, so an override
// changes its callers' answers too (ProcessorTopology asks PackageCount,
// CoreCount and ThreadCount; ClusterDescription asks ClusterCount,
// ClusterCoreCount and ClusterMaximumFrequency; MachineIdentifier asks
// NetworkIdentity). No operation keeps an answer: every call asks its
// sources again, except the processor record, which is filled once by the
// constructor. Operations never fail.
//
// The reserved operations hold places in the interface for answers this
// library does not define; they give the constants shown and nothing calls
// them.
#ifndef PACEMETER_BASE_GADGET_BASE_SYSTEM_H_
#define PACEMETER_BASE_GADGET_BASE_SYSTEM_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/gadget/processor_info.h"
#include "base/process_wide.h"

namespace pacemeter {

class BaseSystem {
 public:
  // Fills the processor record (CPUID, the topology and frequency files, the
  // device database). Raises what the database lookup raises.
  BaseSystem();
  virtual ~BaseSystem();
  BaseSystem(const BaseSystem&) = delete;
  BaseSystem& operator=(const BaseSystem&) = delete;

  // The process-wide object, a LinuxSystem created on the first call and
  // kept until the process ends. Safe to call from several threads: one
  // creates the object while the others wait for it. A construction that
  // raises stores nothing, and the next call tries again. Not owned by the
  // caller.
  static BaseSystem* Instance();

  // A new LinuxSystem owned by the caller; the process-wide object is not
  // touched.
  static std::unique_ptr<BaseSystem> Create();

  // Makes `system` the process-wide object, which the process keeps until
  // it ends, and rebuilds the system-information key table from it
  // (system_info_table.h), over the entries it holds. The previous object
  // is neither destroyed nor freed: callers may still hold it. A null
  // `system` lets the next use create a LinuxSystem again. Not for use while
  // other threads use the object or the table.
  static void SetInstance(std::unique_ptr<BaseSystem> system);

  // The record the processor answers come from.
  [[nodiscard]] const ProcessorInfo& processor_info() const { return processor_info_; }

  // ---- Platform and operating system ----------------------------------------

  // True when the machine runs 64-bit programs.
  [[nodiscard]] virtual bool Is64Bit() const = 0;
  // The operating system and the architecture this library was built for,
  // "Linux x86 (64-bit)".
  [[nodiscard]] virtual std::string Platform() const;
  // The building compiler's name and full version, "GCC 12.2.0".
  [[nodiscard]] virtual std::string Compiler() const;
  // The building compiler's name, "GCC" or "Clang".
  [[nodiscard]] virtual std::string CompilerName() const;
  // The distribution's display name; empty here.
  [[nodiscard]] virtual std::string OperatingSystem() const;
  // The distribution's short identifier; empty here and on Linux.
  [[nodiscard]] virtual std::string OsReleaseId() const;
  // The kernel's name, release and machine; empty here.
  [[nodiscard]] virtual std::string Kernel() const;
  // The machine's vendor and product; empty here.
  [[nodiscard]] virtual std::string Model() const;
  [[nodiscard]] virtual std::string ReservedText1() const { return std::string(); }
  // The motherboard's vendor and name; empty here.
  [[nodiscard]] virtual std::string Motherboard() const;
  // SMBIOS BIOS vendor, one space, BIOS version; empty without a table.
  [[nodiscard]] virtual std::string Bios() const;
  // SMBIOS chassis manufacturer; empty without a table.
  [[nodiscard]] virtual std::string ChassisManufacturer() const;
  // SMBIOS chassis type (3 desktop, 10 notebook ...); 2 ("Unknown") without
  // a table.
  [[nodiscard]] virtual uint64_t ChassisType() const;
  // The hypervisor of a virtual machine as CPUID names it ("KVM",
  // "Microsoft Hyper-V": hypervisor.h); empty when the processor reports
  // none.
  [[nodiscard]] virtual std::string Hypervisor() const;

  // ---- Processor ---------------------------------------------------------------

  // The record's display name, brand string (untrimmed) and identifier.
  [[nodiscard]] virtual std::string ProcessorName() const;
  [[nodiscard]] virtual std::string ProcessorBrand() const;
  [[nodiscard]] virtual std::string ProcessorId() const;
  // Logical processors, cores and packages of the whole machine.
  [[nodiscard]] virtual uint64_t ThreadCount() const;
  [[nodiscard]] virtual uint64_t CoreCount() const;
  [[nodiscard]] virtual uint64_t PackageCount() const;

  // Clusters: groups of cores of one kind. Without cluster facts there is
  // one cluster of no known cores.
  [[nodiscard]] virtual uint64_t ClusterCount() const;
  // "<cores> core(s)", then " @ <maximum frequency>" when that is known:
  // "4 cores @ 3.40 GHz". Empty for an index that is not below ClusterCount,
  // a negative one included.
  [[nodiscard]] virtual std::string ClusterDescription(int32_t index) const;
  [[nodiscard]] virtual uint64_t ClusterPerformanceLevel(int32_t index) const;
  [[nodiscard]] virtual uint64_t ClusterCoreCount(int32_t index) const;
  [[nodiscard]] virtual uint64_t ClusterThreadCount(int32_t index) const;
  [[nodiscard]] virtual uint64_t ReservedValue1() const { return 0; }
  [[nodiscard]] virtual uint64_t ReservedValue2() const { return 0; }
  [[nodiscard]] virtual uint64_t ReservedValue3() const { return 0; }
  [[nodiscard]] virtual uint64_t ReservedValue4() const { return 0; }
  // Hz; 0 when not known.
  [[nodiscard]] virtual uint64_t ClusterMinimumFrequency(int32_t index) const;
  [[nodiscard]] virtual uint64_t ClusterMaximumFrequency(int32_t index) const;

  // "1 processor, 4 cores, 8 threads" from PackageCount, CoreCount and
  // ThreadCount.
  [[nodiscard]] virtual std::string ProcessorTopology() const;
  [[nodiscard]] virtual uint64_t NumaNodeCount() const;
  // Hz.
  [[nodiscard]] virtual uint64_t ProcessorFrequency() const;
  // The operating system's frequency governor ("schedutil"); empty here.
  [[nodiscard]] virtual std::string FrequencyGovernor() const;
  [[nodiscard]] virtual uint64_t ReservedValue5() const { return 0; }

  // Cache sizes in bytes, 0 for a level the processor lacks.
  [[nodiscard]] virtual uint64_t L1InstructionCacheSize() const;
  [[nodiscard]] virtual uint64_t L1DataCacheSize() const;
  [[nodiscard]] virtual uint64_t L2CacheSize() const;
  [[nodiscard]] virtual uint64_t L3CacheSize() const;
  [[nodiscard]] virtual uint64_t L4CacheSize() const;
  // Instances of each cache level in one package.
  [[nodiscard]] virtual uint64_t L1InstructionCacheCount() const;
  [[nodiscard]] virtual uint64_t L1DataCacheCount() const;
  [[nodiscard]] virtual uint64_t L2CacheCount() const;
  [[nodiscard]] virtual uint64_t L3CacheCount() const;
  [[nodiscard]] virtual uint64_t L4CacheCount() const;
  // Hz.
  [[nodiscard]] virtual uint64_t BusFrequency() const;

  // ---- Memory ------------------------------------------------------------------

  // Installed memory in bytes.
  [[nodiscard]] virtual uint64_t MemorySize() const;
  [[nodiscard]] virtual std::string MemoryType() const;
  // MHz.
  [[nodiscard]] virtual uint64_t MemoryClockFrequency() const;
  // MT/s.
  [[nodiscard]] virtual uint64_t MemoryTransferRate() const;
  [[nodiscard]] virtual uint64_t ReservedValue6() const { return 0; }
  [[nodiscard]] virtual uint64_t ReservedValue7() const { return 0; }
  [[nodiscard]] virtual uint64_t ReservedValue8() const { return 0; }
  [[nodiscard]] virtual uint64_t ReservedValue9() const { return 0; }
  [[nodiscard]] virtual uint64_t ReservedValue10() const { return 0; }
  [[nodiscard]] virtual uint64_t ReservedValue11() const { return 0; }
  [[nodiscard]] virtual uint64_t ReservedValue12() const { return 0; }

  // ---- Graphics and identity ---------------------------------------------------

  [[nodiscard]] virtual std::vector<std::string> GpuNames() const;
  [[nodiscard]] virtual uint64_t GpuCoreCount() const;
  // The hardware address that identifies the machine; empty here.
  [[nodiscard]] virtual std::string NetworkIdentity() const;
  // An anonymous identifier made from NetworkIdentity (40 hex digits);
  // empty when NetworkIdentity is.
  [[nodiscard]] virtual std::string MachineIdentifier() const;
  [[nodiscard]] virtual uint64_t ReservedValue13() const { return 0; }
  [[nodiscard]] virtual uint64_t ReservedValue14() const { return 0; }
  [[nodiscard]] virtual uint64_t ReservedValue15() const { return 0; }
  [[nodiscard]] virtual int32_t ReservedValue16() const { return -1; }
  [[nodiscard]] virtual uint64_t ReservedValue17() const { return 0; }
  [[nodiscard]] virtual std::string ReservedText2() const { return std::string(); }
  [[nodiscard]] virtual uint64_t ReservedValue18() const { return 0; }
  [[nodiscard]] virtual uint64_t ReservedValue19() const { return 0; }
  [[nodiscard]] virtual int64_t ReservedValue20() const { return -1; }
  [[nodiscard]] virtual int64_t ReservedValue21() const { return -1; }
  [[nodiscard]] virtual uint64_t ReservedValue22() const { return 0; }
  [[nodiscard]] virtual uint64_t ReservedValue23() const { return 0; }
  [[nodiscard]] virtual uint64_t ReservedValue24() const { return 0; }
  [[nodiscard]] virtual uint64_t ReservedValue25() const { return 0; }

 private:
  const ProcessorInfo processor_info_;
};

namespace internal {

// For tests: while it lives, `system` is the process-wide object (null: the
// next Instance() creates a LinuxSystem afresh); then the object in the slot
// is destroyed and the previous one is back. The key table is left alone.
class ScopedBaseSystemForTesting : public ScopedProcessWideOverride<BaseSystem> {
 public:
  explicit ScopedBaseSystemForTesting(std::unique_ptr<BaseSystem> system = nullptr);
};

}  // namespace internal

}  // namespace pacemeter

#endif  // PACEMETER_BASE_GADGET_BASE_SYSTEM_H_
