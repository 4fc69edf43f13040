#include "base/gadget/hypervisor.h"

#include <cstdint>
#include <cstring>

#include <fmt/format.h>

#include "base/cpu/cpuid.h"
#include "base/string_util.h"

namespace pacemeter {

namespace {

constexpr uint32_t kHypervisorPresentBit = 1u << 31;  // leaf 1 ECX
constexpr uint32_t kHypervisorLeaf = 0x40000000;

struct KnownHypervisor {
  std::string_view signature;  // as cut at its first zero byte
  std::string_view name;
};

// The signatures hypervisors write into leaf 40000000h.
constexpr KnownHypervisor kKnownHypervisors[] = {
    {"KVMKVMKVM", "KVM"},
    {"Linux KVM Hv", "KVM"},  // KVM's Hyper-V interface
    {"Microsoft Hv", "Microsoft Hyper-V"},
    {"VMwareVMware", "VMware"},
    {"XenVMMXenVMM", "Xen"},
    {"VBoxVBoxVBox", "VirtualBox"},
    {"TCGTCGTCGTCG", "QEMU"},  // QEMU's own emulation, without KVM
    {" lrpepyh  vr", "Parallels"},
    {"bhyve bhyve ", "bhyve"},
    {"ACRNACRNACRN", "ACRN"},
    {"QNXQVMBSQG", "QNX Hypervisor"},
    {"Jailhouse", "Jailhouse"},
};

constexpr std::string_view kUnknown = "unknown hypervisor";

}  // namespace

std::string CpuidHypervisor() {
  if ((Cpuid(1).ecx & kHypervisorPresentBit) == 0)
    return std::string();
  return internal::HypervisorName(internal::HypervisorSignature());
}

namespace internal {

std::string HypervisorSignature() {
  const CpuidRegisters registers = Cpuid(kHypervisorLeaf);
  char bytes[12];
  std::memcpy(bytes, &registers.ebx, 4);
  std::memcpy(bytes + 4, &registers.ecx, 4);
  std::memcpy(bytes + 8, &registers.edx, 4);
  const std::string_view signature(bytes, sizeof(bytes));
  return std::string(signature.substr(0, signature.find('\0')));
}

std::string HypervisorName(std::string_view signature) {
  signature = signature.substr(0, signature.find('\0'));
  for (const KnownHypervisor& known : kKnownHypervisors) {
    if (known.signature == signature)
      return std::string(known.name);
  }
  const std::string trimmed = TrimWhitespace(std::string(signature));
  if (trimmed.empty() || !IsPrintable(trimmed))
    return std::string(kUnknown);
  return fmt::format("{} \"{}\"", kUnknown, trimmed);
}

}  // namespace internal

}  // namespace pacemeter
