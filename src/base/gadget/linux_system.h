// The Linux implementation of BaseSystem: the operating system, the kernel,
// the machine, board, BIOS and chassis descriptions, the hypervisor, the
// frequency governor, the installed memory and the network identity, read
// from the machine's files and system calls under the system root
// (linux_platform.h says how each is found). Every other answer is
// BaseSystem's.
//
//   LinuxSystem().OperatingSystem()  -> "Debian GNU/Linux 12 (bookworm)"
//   LinuxSystem().Kernel()           -> "Linux 6.1.0-18-amd64 x86_64"
//   LinuxSystem().ChassisType()      -> the DMI "chassis_type" number, else SMBIOS's
//   LinuxSystem().Hypervisor()       -> "Xen" from /sys/hypervisor/type, else CPUID's
#ifndef PACEMETER_BASE_GADGET_LINUX_SYSTEM_H_
#define PACEMETER_BASE_GADGET_LINUX_SYSTEM_H_

#include <cstdint>
#include <string>

#include "base/gadget/base_system.h"

namespace pacemeter {

class LinuxSystem : public BaseSystem {
 public:
  LinuxSystem() = default;

  // Always true: the Linux builds run on 64-bit x86 machines.
  [[nodiscard]] bool Is64Bit() const override;
  // The distribution's name, else Kernel().
  [[nodiscard]] std::string OperatingSystem() const override;
  [[nodiscard]] std::string Kernel() const override;
  // DMI vendor and product, the device-tree model, else "N/A".
  [[nodiscard]] std::string Model() const override;
  // DMI board vendor and name, else "N/A".
  [[nodiscard]] std::string Motherboard() const override;
  // DMI BIOS vendor and version; empty without them.
  [[nodiscard]] std::string Bios() const override;
  // The DMI files when they answer, else BaseSystem's SMBIOS answers.
  [[nodiscard]] std::string ChassisManufacturer() const override;
  [[nodiscard]] uint64_t ChassisType() const override;
  // /sys/hypervisor/type when the kernel wrote it, else BaseSystem's CPUID
  // answer.
  [[nodiscard]] std::string Hypervisor() const override;
  // cpu0's cpufreq governor; empty without cpufreq.
  [[nodiscard]] std::string FrequencyGovernor() const override;
  [[nodiscard]] uint64_t MemorySize() const override;
  [[nodiscard]] std::string NetworkIdentity() const override;
};

}  // namespace pacemeter

#endif  // PACEMETER_BASE_GADGET_LINUX_SYSTEM_H_
