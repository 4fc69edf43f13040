// What a Linux machine says about itself: the distribution, the kernel, the
// machine model, the motherboard, the BIOS and the chassis, the installed
// memory, the hypervisor the kernel found, the processors' frequency
// governor, and the hardware address that identifies the machine.
//
// These are the Linux answers of the system object. Each reader opens its
// files under the system root (base/gadget/system_root.h) anew on every call
// and never fails: what cannot be found is an empty text, "N/A", 0, or an
// empty std::optional where the system object answers from its own sources
// instead (SMBIOS for the chassis, the kernel for the operating system).
// A file that cannot be read (a folder, a FIFO, a device, a file too large
// for what it should hold: see ReadSystemFile) counts as a missing one.
// The parsing behind each reader is a pure function over the file's text.
//
//   LinuxOperatingSystem()  -> "Debian GNU/Linux 12 (bookworm)"
//   LinuxKernel()           -> "Linux 6.1.0-18-amd64 x86_64"
//   LinuxModel()            -> "Dell Inc. OptiPlex 7080"
//   LinuxHypervisor()       -> "Xen" on a Xen guest, else nothing
//   LinuxFrequencyGovernor() -> "schedutil"
//   LinuxNetworkIdentity()  -> "3c:7c:3f:1e:4a:d2"
//   MachineIdentifierFor("3c:7c:3f:1e:4a:d2")
//       -> "5eb1f5436ae2c2d5dd5e0e2e023f70f2bd0e0643" (with the default salt)
//
// Texts from the machine are returned as the machine wrote them, apart from
// the trimming each reader names; whoever prints them escapes them.
#ifndef PACEMETER_BASE_GADGET_LINUX_PLATFORM_H_
#define PACEMETER_BASE_GADGET_LINUX_PLATFORM_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pacemeter {

// The distribution's display name: the value of "PRETTY_NAME" in
// /etc/os-release, else of "DISTRIB_DESCRIPTION" in /etc/lsb-release.
// Empty when neither file gives a value: the caller answers the kernel text
// then (through its own Kernel operation, so an override is honoured).
[[nodiscard]] std::optional<std::string> LinuxOperatingSystem();

// uname's kernel name, release and machine, one blank between them:
// "Linux 5.4.0-42-generic x86_64".
[[nodiscard]] std::string LinuxKernel();

// "<sys_vendor> <product_name>" from the DMI attributes, trimmed; when both
// are empty, the device-tree model (ARM boards have no DMI); else "N/A".
[[nodiscard]] std::string LinuxModel();

// "<board_vendor> <board_name>" from the DMI attributes, trimmed, or "N/A".
[[nodiscard]] std::string LinuxMotherboard();

// "<bios_vendor> <bios_version>" from the DMI attributes, trimmed; empty
// when both are missing.
[[nodiscard]] std::string LinuxBios();

// The first line of the DMI attribute "chassis_vendor" (possibly empty).
// Empty std::optional when the file is missing, its line lacks the final
// line feed, or it holds a byte outside 0x20..0x7E: the caller answers the
// SMBIOS chassis manufacturer then.
[[nodiscard]] std::optional<std::string> LinuxChassisManufacturer();

// The number in the DMI attribute "chassis_type". Empty std::optional when
// the file is missing or does not read as a number followed by more text
// (its line feed): the caller answers the SMBIOS chassis type then.
[[nodiscard]] std::optional<uint64_t> LinuxChassisType();

// The hypervisor the kernel runs under as /sys/hypervisor/type names it:
// "Xen" for "xen", another type as it stands. Empty std::optional when the
// file is missing or says nothing (see internal::AttributeWord): the caller
// answers with CPUID's hypervisor then (hypervisor.h). The kernel writes the
// file for Xen guests, whose processor may not report its hypervisor.
[[nodiscard]] std::optional<std::string> LinuxHypervisor();

// The frequency governor of the first processor, the first line of
// /sys/devices/system/cpu/cpu0/cpufreq/scaling_governor ("performance",
// "powersave", "schedutil"); empty on a machine without cpufreq (many
// virtual machines) or when the file says nothing.
[[nodiscard]] std::string LinuxFrequencyGovernor();

// Installed memory in bytes as sysinfo reports it; 0 when sysinfo fails.
[[nodiscard]] uint64_t LinuxMemorySize();

// The hardware address (as the kernel writes it, "3c:7c:3f:1e:4a:d2") of the
// preferred physical Ethernet-type interface under /sys/class/net: onboard
// "eno" interfaces first, then wired before wireless, then by name. Virtual
// interfaces (lo, docker0, bridges, anything under
// /sys/devices/virtual/net) never count. Empty when there is none; logs a
// warning when /sys/class/net cannot be opened. Defined in linux_system.cc,
// the system object's module, which that record names.
[[nodiscard]] std::string LinuxNetworkIdentity();

// An anonymous identifier of the machine: the SHA-1 of a fixed salt (the
// build setting PACEMETER_MACHINE_ID_SALT) followed by the network identity,
// as 40 lower-case hex digits. Empty for an empty identity, so a machine
// without an eligible interface has no identifier rather than the hash of
// nothing.
[[nodiscard]] std::string MachineIdentifierFor(std::string_view network_identity);

// The value of `key` in a text of lines such as os-release's. The first line
// (lines end at "\n") that contains `key` anywhere and carries a non-empty
// value gives the answer; lines without one are passed over.
//   quoted   (two or more '"'): the bytes strictly between the first and the
//            last double quote      PRETTY_NAME="Debian 12"   -> Debian 12
//   unquoted (no '"'): the bytes after the first "=", without one pair of
//            surrounding single quotes
//                                   PRETTY_NAME=EndeavourOS   -> EndeavourOS
//                                   PRETTY_NAME='Wind River'  -> Wind River
//   one '"': no value               PRETTY_NAME="Broken       -> (next line)
// The search is not anchored, so a comment that mentions the key counts:
//   # PRETTY_NAME="Menu name"  -> Menu name
[[nodiscard]] std::optional<std::string> ReadKeyValue(std::string_view text, std::string_view key);

// The first line of /sys/class/dmi/id/<name>, or empty when the file does
// not open or the line holds a byte outside 0x20..0x7E (a tab, UTF-8, the
// 0xFF of unset firmware fields).
[[nodiscard]] std::string ReadDmiAttribute(std::string_view name);

namespace internal {

// The first line of a file's text and whether a line feed ended it.
struct FirstLine {
  std::string text;
  bool terminated = false;
};
[[nodiscard]] FirstLine FirstLineOf(std::string_view contents);

// The word a one-value kernel attribute holds: its first line with the
// blanks at its ends trimmed, or empty when that line holds a byte outside
// 0x20..0x7E.
//   "schedutil\n" -> "schedutil"   "xen" -> "xen"   "\n" -> ""   "a\tb\n" -> ""
[[nodiscard]] std::string AttributeWord(std::string_view contents);

// The name of the hypervisor a /sys/hypervisor/type file gives: "Xen" for
// "xen", another word as it stands, nothing for a file that says nothing.
//   "xen\n" -> "Xen"   "z/VM\n" -> "z/VM"   "" -> (none)
[[nodiscard]] std::optional<std::string> HypervisorTypeName(std::string_view contents);

// What a "chassis_vendor" file says: its first line when that line ends with
// a line feed and holds only bytes 0x20..0x7E; else empty std::optional.
//   "Dell Inc.\n" -> "Dell Inc."   "\n" -> ""   "Dell Inc." -> (none)
[[nodiscard]] std::optional<std::string> ChassisManufacturerOf(std::string_view contents);

// The device-tree model: the first line that is not empty once NUL bytes,
// blanks, tabs and line feeds are trimmed from its ends, or empty.
//   "Raspberry Pi 4 Model B Rev 1.4\0" -> "Raspberry Pi 4 Model B Rev 1.4"
[[nodiscard]] std::string DeviceTreeModel(std::string_view contents);

// The number a "chassis_type" file holds, read as an unsigned decimal with
// more text (its line feed) after it: "3\n" -> 3; "3", "x\n", "" -> empty.
[[nodiscard]] std::optional<uint64_t> ParseChassisType(std::string_view contents);

// True when a network "type" file holds 1, the kernel's code for
// Ethernet-type hardware (wireless interfaces and Ethernet bridges too).
[[nodiscard]] bool IsEthernetType(std::string_view contents);

// The address an "address" file gives: its first line when that line is not
// empty and ends with a line feed; else empty.
[[nodiscard]] std::string AddressOf(std::string_view contents);

// A physical Ethernet-type interface, with its wireless flag read once.
struct NetworkCandidate {
  std::string name;
  bool wireless = false;
};

// Orders the candidates by preference: "eno" names (at least 4 bytes,
// starting with "eno") first, then wired before wireless, then byte-wise by
// name. Looks at nothing but the candidates themselves.
//   {wlan0 (wireless), enp3s0, eno1} -> {eno1, enp3s0, wlan0}
void SortNetworkCandidates(std::vector<NetworkCandidate>& candidates);

// SHA-1 of `salt` followed by `identity`, as 40 lower-case hex digits.
[[nodiscard]] std::string SaltedSha1Hex(std::string_view salt, std::string_view identity);

// The salt this build hashes identities with.
[[nodiscard]] std::string_view MachineIdentifierSalt();

}  // namespace internal

}  // namespace pacemeter

#endif  // PACEMETER_BASE_GADGET_LINUX_PLATFORM_H_
