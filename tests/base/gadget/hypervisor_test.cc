#include "base/gadget/hypervisor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "tests/support/fake_cpuid.h"

namespace pacemeter {
namespace {

constexpr uint32_t kHypervisorPresent = 1u << 31;
constexpr uint32_t kHypervisorLeaf = 0x40000000;

// Leaf 40000000h of a hypervisor that signs itself `signature` (12 bytes,
// zero-padded), its highest leaf in EAX.
CpuidRegisters SignatureLeaf(std::string_view signature) {
  char bytes[12] = {};
  std::memcpy(bytes, signature.data(), std::min(signature.size(), sizeof(bytes)));
  CpuidRegisters registers{.eax = 0x40000010};
  std::memcpy(&registers.ebx, bytes, 4);
  std::memcpy(&registers.ecx, bytes + 4, 4);
  std::memcpy(&registers.edx, bytes + 8, 4);
  return registers;
}

// Leaf 1 ECX with the processor's other features (SSE3, SSSE3, SSE4.1,
// SSE4.2, POPCNT, AES, AVX) around the hypervisor bit, as guests see it.
constexpr uint32_t kFeatureBits = 0x1698'0201;

TEST(HypervisorTest, NamesWhatCpuidReports) {
  const struct {
    const char* name;
    bool present;
    std::string_view signature;
    const char* expected;
  } cases[] = {
      {"a real machine", false, "", ""},
      // Leaf 40000000h is another leaf's data on a real processor: not read.
      {"a real machine with data in the leaf", false, "KVMKVMKVM", ""},
      {"QEMU with KVM", true, std::string_view("KVMKVMKVM\0\0\0", 12), "KVM"},
      {"Hyper-V (Azure, WSL 2)", true, "Microsoft Hv", "Microsoft Hyper-V"},
      {"VMware", true, "VMwareVMware", "VMware"},
      {"Xen HVM", true, "XenVMMXenVMM", "Xen"},
      {"VirtualBox", true, "VBoxVBoxVBox", "VirtualBox"},
      {"QEMU without KVM", true, "TCGTCGTCGTCG", "QEMU"},
      {"bhyve, whose signature ends in a blank", true, "bhyve bhyve ", "bhyve"},
      {"a signature this program does not know", true, "NewVisor",
       "unknown hypervisor \"NewVisor\""},
      {"an unknown one's blanks are trimmed", true, "  Odd  ", "unknown hypervisor \"Odd\""},
      {"no signature", true, "", "unknown hypervisor"},
      {"a signature that is not text", true, "\x1b[2J\x7f", "unknown hypervisor"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::FakeCpuid cpu;
    cpu.Set(0, 0, {.eax = 0xd, .ebx = 0x756e6547, .ecx = 0x6c65746e, .edx = 0x49656e69});
    cpu.Set(1, 0, {.eax = 0x906ea, .ecx = kFeatureBits | (c.present ? kHypervisorPresent : 0)});
    cpu.Set(kHypervisorLeaf, 0, SignatureLeaf(c.signature));
    EXPECT_EQ(CpuidHypervisor(), c.expected);
    const auto& asked = cpu.queried_leaves();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), kHypervisorLeaf) > 0, c.present);
  }
}

TEST(HypervisorTest, SignatureStopsAtItsFirstZeroByte) {
  test::FakeCpuid cpu;
  cpu.Set(1, 0, {.ecx = kHypervisorPresent});
  cpu.Set(kHypervisorLeaf, 0, SignatureLeaf(std::string_view("Jailhouse\0xy", 12)));
  EXPECT_EQ(internal::HypervisorSignature(), "Jailhouse");
  EXPECT_EQ(CpuidHypervisor(), "Jailhouse");
  EXPECT_EQ(internal::HypervisorName(std::string_view("KVMKVMKVM\0\0\0", 12)), "KVM");
}

}  // namespace
}  // namespace pacemeter
