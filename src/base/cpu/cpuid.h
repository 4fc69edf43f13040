// Raw processor queries: the CPUID instruction and the XCR0 register.
//
// Everything in the library that wants to know what the processor can do asks
// through these three functions. They are the only place that executes CPUID
// and XGETBV, so tests install a fake source (internal::SetCpuidSourceForTesting)
// and feed register values of their choosing; all decoding stays testable on
// any machine.
//
//   Cpuid(0)          -> {eax = highest standard leaf, ebx:edx:ecx = vendor}
//   CpuidCount(7, 0)  -> structured extended features (AVX2, SHA, AVX-512 ...)
//   OsXsaveEnabled(0x6) -> true when the OS saves SSE and AVX register state
#ifndef PACEMETER_BASE_CPU_CPUID_H_
#define PACEMETER_BASE_CPU_CPUID_H_

#include <cstdint>

namespace pacemeter {

// The four registers one CPUID execution returns.
struct CpuidRegisters {
  uint32_t eax = 0;
  uint32_t ebx = 0;
  uint32_t ecx = 0;
  uint32_t edx = 0;
};

// CPUID for a leaf that takes no subleaf (0, 1, 2, 80000000h-80000006h).
// Such leaves ignore ECX; it is passed as 0.
[[nodiscard]] CpuidRegisters Cpuid(uint32_t leaf);

// CPUID with EAX = leaf and ECX = subleaf.
[[nodiscard]] CpuidRegisters CpuidCount(uint32_t leaf, uint32_t subleaf);

// Whether the operating system has enabled every register state in `mask`
// (bits of XCR0: 0x6 = SSE and AVX, 0xE0 = AVX-512 opmask and upper halves).
// False when CPUID reports no leaves or leaf 1 lacks OSXSAVE (ECX bit 27);
// XGETBV is executed only when OSXSAVE is set, since it faults otherwise.
[[nodiscard]] bool OsXsaveEnabled(uint32_t mask);

namespace internal {

// A stand-in for the processor that tests install. Without one, the raw
// queries execute the instructions on the processor the program runs on.
class CpuidSource {
 public:
  virtual ~CpuidSource() = default;
  // CPUID with EAX = leaf and ECX = subleaf.
  virtual CpuidRegisters Query(uint32_t leaf, uint32_t subleaf) const = 0;
  // XGETBV with ECX = 0, the extended control register XCR0.
  virtual uint64_t Xcr0() const = 0;
};

// Routes the raw queries to `source` (not owned; it must outlive its use), or
// back to the processor for nullptr, and returns the source it replaces, for
// the caller to put back (tests/support/fake_cpuid.h does).
const CpuidSource* SetCpuidSourceForTesting(const CpuidSource* source);

}  // namespace internal

}  // namespace pacemeter

#endif  // PACEMETER_BASE_CPU_CPUID_H_
