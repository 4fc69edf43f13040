#include "base/cpu/cpuid.h"

#include <cpuid.h>

#include <atomic>

namespace pacemeter {

namespace {

// The fake installed by a test, or nullptr for the processor itself.
std::atomic<const internal::CpuidSource*> g_fake_source{nullptr};

constexpr uint32_t kOsXsaveBit = 1u << 27;

CpuidRegisters Query(uint32_t leaf, uint32_t subleaf) {
  if (const internal::CpuidSource* fake = g_fake_source.load(std::memory_order_acquire)) {
    return fake->Query(leaf, subleaf);
  }
  CpuidRegisters r;
  __cpuid_count(leaf, subleaf, r.eax, r.ebx, r.ecx, r.edx);
  return r;
}

uint64_t ReadXcr0() {
  if (const internal::CpuidSource* fake = g_fake_source.load(std::memory_order_acquire)) {
    return fake->Xcr0();
  }
  // Spelled as an instruction rather than _xgetbv() so that this file needs
  // no XSAVE target option and the library stays buildable for any x86-64.
  uint32_t low = 0;
  uint32_t high = 0;
  __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  return (uint64_t{high} << 32) | low;
}

}  // namespace

CpuidRegisters Cpuid(uint32_t leaf) {
  return Query(leaf, 0);
}

CpuidRegisters CpuidCount(uint32_t leaf, uint32_t subleaf) {
  return Query(leaf, subleaf);
}

bool OsXsaveEnabled(uint32_t mask) {
  if (Cpuid(0).eax == 0)
    return false;
  if ((CpuidCount(1, 0).ecx & kOsXsaveBit) == 0)
    return false;
  const auto xcr0_low = static_cast<uint32_t>(ReadXcr0());
  return (xcr0_low & mask) == mask;
}

namespace internal {

const CpuidSource* SetCpuidSourceForTesting(const CpuidSource* source) {
  return g_fake_source.exchange(source, std::memory_order_acq_rel);
}

}  // namespace internal

}  // namespace pacemeter
