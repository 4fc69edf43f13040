#include "base/cpu/cpuid.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/fake_cpuid.h"

namespace pacemeter {

namespace {

using test::FakeCpuid;

constexpr uint32_t kOsXsave = 1u << 27;

TEST(CpuidTest, QueriesReachTheSourceWithLeafAndSubleaf) {
  FakeCpuid cpu;
  cpu.Set(4, 0, {0x121, 1, 2, 3});
  cpu.Set(4, 1, {0x122, 4, 5, 6});
  EXPECT_EQ(CpuidCount(4, 1).eax, 0x122u);
  EXPECT_EQ(CpuidCount(4, 1).edx, 6u);
  // The plain form is for leaves without subleaves; it reads subleaf 0.
  EXPECT_EQ(Cpuid(4).eax, 0x121u);
  // Leaves the fake processor does not have read as zero.
  EXPECT_EQ(CpuidCount(4, 2).eax, 0u);
}

struct XsaveCase {
  const char* name;
  uint32_t max_leaf;
  uint32_t leaf1_ecx;
  uint64_t xcr0;
  uint32_t mask;
  bool expected;
  int xcr0_reads;
};

TEST(CpuidTest, OsXsaveEnabled) {
  const XsaveCase cases[] = {
      {"no leaves at all", 0, kOsXsave, 0xE7, 0x6, false, 0},
      {"OS has not enabled XSAVE", 0xD, 0, 0xE7, 0x6, false, 0},
      {"SSE and AVX state", 0xD, kOsXsave, 0x7, 0x6, true, 1},
      {"SSE state only", 0xD, kOsXsave, 0x3, 0x6, false, 1},
      {"AVX-512 state", 0xD, kOsXsave, 0xE7, 0xE0, true, 1},
      {"AVX-512 upper ZMM state missing", 0xD, kOsXsave, 0x67, 0xE0, false, 1},
      {"bits above 31 do not count", 0xD, kOsXsave, 0x600000000ull, 0x6, false, 1},
  };
  for (const XsaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeCpuid cpu;
    cpu.Set(0, 0, {c.max_leaf, 0, 0, 0});
    cpu.Set(1, 0, {0, 0, c.leaf1_ecx, 0});
    cpu.SetXcr0(c.xcr0);
    EXPECT_EQ(OsXsaveEnabled(c.mask), c.expected);
    // XGETBV faults where the OS has not enabled XSAVE: it must not run.
    EXPECT_EQ(cpu.xcr0_reads(), c.xcr0_reads);
  }
}

TEST(CpuidTest, ProcessorAnswersWithoutAFake) {
  const CpuidRegisters leaf0 = Cpuid(0);
  EXPECT_GE(leaf0.eax, 1u);
  char vendor[13] = {};
  std::memcpy(vendor, &leaf0.ebx, 4);
  std::memcpy(vendor + 4, &leaf0.edx, 4);
  std::memcpy(vendor + 8, &leaf0.ecx, 4);
  EXPECT_EQ(std::strlen(vendor), 12u) << vendor;
  // Every x86-64 processor has SSE2 (leaf 1 EDX bit 26).
  EXPECT_NE(CpuidCount(1, 0).edx & (1u << 26), 0u);
  // Mask 0 asks for nothing beyond OSXSAVE, which a 64-bit Linux enables
  // wherever the processor has XSAVE.
  if (Cpuid(1).ecx & (1u << 26)) {
    EXPECT_TRUE(OsXsaveEnabled(0));
  }
}

}  // namespace

}  // namespace pacemeter
