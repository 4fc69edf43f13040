// Whether the machine is a virtual machine, and under which hypervisor, as
// the processor tells it: a hypervisor sets CPUID leaf 1 ECX bit 31
// ("hypervisor present") in its guests and names itself in the twelve bytes
// EBX:ECX:EDX of leaf 40000000h. Leaf 40000000h is asked only when the bit
// is set: on a real processor it answers another leaf's data.
//
//   bit 31 clear                                -> ""
//   bit 31 set, 40000000h "KVMKVMKVM\0\0\0"     -> "KVM"
//   bit 31 set, 40000000h "Microsoft Hv"        -> "Microsoft Hyper-V"
//   bit 31 set, 40000000h "NewHypervisor"       -> "unknown hypervisor \"NewHypervisor\""
//   bit 31 set, 40000000h all zero              -> "unknown hypervisor"
//
// A Xen guest whose kernel runs paravirtualized may see no bit at all; the
// kernel's own word (/sys/hypervisor/type, linux_platform.h) comes first on
// Linux for that reason.
#ifndef PACEMETER_BASE_GADGET_HYPERVISOR_H_
#define PACEMETER_BASE_GADGET_HYPERVISOR_H_

#include <string>
#include <string_view>

namespace pacemeter {

// The hypervisor's name as CPUID gives it (above), or "" on a machine whose
// processor reports none.
[[nodiscard]] std::string CpuidHypervisor();

namespace internal {

// The signature of leaf 40000000h, cut at its first zero byte. Only for a
// processor whose leaf 1 ECX bit 31 is set (CpuidHypervisor asks it first).
[[nodiscard]] std::string HypervisorSignature();

// The name of the hypervisor that signs itself `signature` (cut at its first
// zero byte):
//   "KVMKVMKVM" -> "KVM"   "VMwareVMware" -> "VMware"   "XenVMMXenVMM" -> "Xen"
//   "" -> "unknown hypervisor"
//   an unknown signature -> "unknown hypervisor \"<it, blanks trimmed>\"",
//   or "unknown hypervisor" when it holds a byte outside 0x20..0x7E
[[nodiscard]] std::string HypervisorName(std::string_view signature);

}  // namespace internal

}  // namespace pacemeter

#endif  // PACEMETER_BASE_GADGET_HYPERVISOR_H_
