// Fake processors for the system-information tests: CPUID register values
// as real processors answer them, installed through FakeCpuid.
#ifndef PACEMETER_TESTS_SUPPORT_FAKE_PROCESSORS_H_
#define PACEMETER_TESTS_SUPPORT_FAKE_PROCESSORS_H_

#include <cstdint>
#include <string>

#include "tests/support/fake_cpuid.h"

namespace pacemeter::test {

// Four bytes of `text` from `at`, as CPUID packs text into a register.
inline uint32_t Chars(const std::string& text, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4 && at + i < text.size(); ++i)
    value |= static_cast<uint32_t>(static_cast<uint8_t>(text[at + i])) << (8 * i);
  return value;
}

// Leaf 0: the highest standard leaf and the vendor in EBX, EDX, ECX.
inline void SetVendor(FakeCpuid& cpu, const std::string& vendor, uint32_t max_leaf) {
  cpu.Set(0, 0, {max_leaf, Chars(vendor, 0), Chars(vendor, 8), Chars(vendor, 4)});
}

// Leaves 80000002h-80000004h hold the 48 bytes of `brand` (zero-filled).
inline void SetBrand(FakeCpuid& cpu, std::string brand, uint32_t max_extended_leaf = 0x80000008) {
  cpu.Set(0x80000000, 0, {max_extended_leaf, 0, 0, 0});
  brand.resize(48, '\0');
  for (uint32_t block = 0; block < 3; ++block) {
    const size_t at = 16 * block;
    cpu.Set(0x80000002 + block, 0,
            {Chars(brand, at), Chars(brand, at + 4), Chars(brand, at + 8), Chars(brand, at + 12)});
  }
}

// One entry of leaf 4 or 8000001Dh.
inline CpuidRegisters CacheEntry(uint32_t type,
                                 uint32_t sharing,
                                 uint32_t ways,
                                 uint32_t partitions,
                                 uint32_t line_size,
                                 uint32_t sets) {
  return {type | ((sharing - 1) << 14),
          ((ways - 1) << 22) | ((partitions - 1) << 12) | (line_size - 1), sets - 1, 0};
}

// Intel Core i7-8700 (Coffee Lake, 6 cores, 12 threads), leaf 4 as it reads
// on that processor.
inline void SetCoffeeLake(FakeCpuid& cpu) {
  SetVendor(cpu, "GenuineIntel", 0x16);
  cpu.Set(1, 0, {0x000906EA, 0, 0, 0});
  cpu.Set(4, 0, CacheEntry(0x21, 2, 8, 1, 64, 64));       // L1 data 32 KiB
  cpu.Set(4, 1, CacheEntry(0x22, 2, 8, 1, 64, 64));       // L1 instruction 32 KiB
  cpu.Set(4, 2, CacheEntry(0x43, 2, 4, 1, 64, 1024));     // L2 256 KiB
  cpu.Set(4, 3, CacheEntry(0x63, 16, 16, 1, 64, 12288));  // L3 12 MiB
  SetBrand(cpu, "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz");
}

// AMD Ryzen 7 3700X (Zen 2, 8 cores, 16 threads): two core complexes of
// 16 MiB L3 each; 80000006h gives the 32 MiB of the package.
inline void SetZen2(FakeCpuid& cpu, bool topology_extensions = true) {
  SetVendor(cpu, "AuthenticAMD", 0x10);
  cpu.Set(1, 0, {0x00870F10, 0, 0, 0});
  SetBrand(cpu, "AMD Ryzen 7 3700X 8-Core Processor            ", 0x80000020);
  cpu.Set(0x80000001, 0, {0, 0, topology_extensions ? 1u << 22 : 0u, 0});
  cpu.Set(0x80000005, 0, {0, 0, 32u << 24, 32u << 24});
  cpu.Set(0x80000006, 0, {0, 0, 512u << 16, 64u << 18});
  cpu.Set(0x8000001D, 0, CacheEntry(0x21, 2, 8, 1, 64, 64));
  cpu.Set(0x8000001D, 1, CacheEntry(0x22, 2, 8, 1, 64, 64));
  cpu.Set(0x8000001D, 2, CacheEntry(0x43, 2, 8, 1, 64, 1024));
  cpu.Set(0x8000001D, 3, CacheEntry(0x63, 8, 16, 1, 64, 16384));
}

}  // namespace pacemeter::test

#endif  // PACEMETER_TESTS_SUPPORT_FAKE_PROCESSORS_H_
