// Instruction-set extensions the processor and the operating system support.
//
// Code with a fast path for an extension asks one of the CpuHas... queries.
// The answers are worked out once per process from CPUID and XGETBV and kept
// in one record of one-byte flags, so a query after the first is one read:
//
//   if (CpuHasAvx2()) { ...AVX2 code... } else { ...portable code... }
//
// Each flag is one row of a rule table: the CPUID bit that reports the
// extension, the register state the OS must save for it (XCR0 bits) and the
// further CPUID bits it needs. Extensions that need saved state (AVX, AVX2,
// AVX-512, VAES) require the matching XCR0 bits; FMA and SHA follow CPUID
// alone. The Detect... functions run one flag's rule directly, without the
// record.
//
// SSSE3, SSE4.1, BMI1 and BMI2 have no byte in the record; they are detected
// with it and kept beside it, for code compiled for them (the SHA-1 block
// steps: the SHA-instruction one uses SSSE3 shuffles and SSE4.1 extracts, the
// AVX2 one BMI1 and BMI2 scalar instructions in its rounds). BMI1 and BMI2
// work on general-purpose registers and follow CPUID alone.
//
// The non_x86 flags stand for features of other processor families and are
// always false on x86: 1 = Arm Advanced SIMD (NEON), 2 = Armv8 AES, 3 = Armv8
// SHA-1/SHA-256, and the two further queries 4 = Armv8 CRC32, 5 = Armv8 PMULL.
#ifndef PACEMETER_BASE_CRYPTO_PROCESSOR_FEATURES_H_
#define PACEMETER_BASE_CRYPTO_PROCESSOR_FEATURES_H_

#include "base/process_wide.h"

namespace pacemeter {

// One byte per flag, in this order.
struct ProcessorFeatures {
  bool aes;        // AES instructions
  bool pclmulqdq;  // carry-less multiplication
  bool vaes512;    // vector AES on 512-bit vectors (with AVX-512 F, VL, DQ, BW)
  bool vaes256;    // vector AES on 256-bit vectors (with AVX2)
  bool sse;
  bool sse2;
  bool sse3;
  bool avx;
  bool avx2;
  bool avx512f;  // AVX-512 foundation
  bool fma;      // fused multiply-add
  bool sha;      // SHA instructions
  bool non_x86_1;
  bool non_x86_2;
  bool non_x86_3;

  // Fills every flag from its rule, bytes 0 to 14 in order.
  ProcessorFeatures();

  // The process-wide record, created on the first call (thread-safe) and
  // never changed afterwards.
  static const ProcessorFeatures& Instance();
};

[[nodiscard]] bool CpuHasAes();
[[nodiscard]] bool CpuHasPclmulqdq();
[[nodiscard]] bool CpuHasVaes512();
[[nodiscard]] bool CpuHasVaes256();
[[nodiscard]] bool CpuHasSse();
[[nodiscard]] bool CpuHasSse2();
[[nodiscard]] bool CpuHasSse3();
[[nodiscard]] bool CpuHasAvx();
[[nodiscard]] bool CpuHasAvx2();
[[nodiscard]] bool CpuHasAvx512f();
[[nodiscard]] bool CpuHasFma();
[[nodiscard]] bool CpuHasSha();
[[nodiscard]] bool CpuHasNonX86_1();
[[nodiscard]] bool CpuHasNonX86_2();
[[nodiscard]] bool CpuHasNonX86_3();
// No flag in the record; false on x86.
[[nodiscard]] bool CpuHasNonX86_4();
[[nodiscard]] bool CpuHasNonX86_5();
// Kept beside the record, read the same way.
[[nodiscard]] bool CpuHasSsse3();
[[nodiscard]] bool CpuHasSse41();
[[nodiscard]] bool CpuHasBmi1();
[[nodiscard]] bool CpuHasBmi2();

// The tests behind the flags. Conditions are checked left to right and stop
// at the first false one, so no leaf above the reported maximum is queried.
// "max leaf" is EAX of CPUID leaf 0, "leaf 7" is leaf 7 subleaf 0.
[[nodiscard]] bool DetectAes();        // max leaf != 0, leaf 1 ECX bit 25
[[nodiscard]] bool DetectPclmulqdq();  // max leaf != 0, leaf 1 ECX bit 1
// XCR0 has 0x6 and 0xE0, max leaf >= 7, leaf 7 AVX-512F, then AVX-512VL,
// VAES, AVX-512DQ and AVX-512BW.
[[nodiscard]] bool DetectVaes512();
[[nodiscard]] bool DetectVaes256();  // XCR0 has 0x6, max leaf >= 7, AVX2, VAES
[[nodiscard]] bool DetectSse();      // max leaf != 0, leaf 1 EDX bit 25
[[nodiscard]] bool DetectSse2();     // max leaf != 0, leaf 1 EDX bit 26
[[nodiscard]] bool DetectSse3();     // max leaf != 0, leaf 1 ECX bit 0
[[nodiscard]] bool DetectAvx();      // XCR0 has 0x6, max leaf != 0, leaf 1 ECX bit 28
[[nodiscard]] bool DetectAvx2();     // XCR0 has 0x6, max leaf >= 7, leaf 7 EBX bit 5
// XCR0 has 0x6 and 0xE0, max leaf >= 7, leaf 7 EBX bit 16.
[[nodiscard]] bool DetectAvx512f();
[[nodiscard]] bool DetectFma();  // max leaf != 0, leaf 1 ECX bit 12
[[nodiscard]] bool DetectSha();  // max leaf >= 7, leaf 7 EBX bit 29
[[nodiscard]] bool DetectNonX86_1();
[[nodiscard]] bool DetectNonX86_2();
[[nodiscard]] bool DetectNonX86_3();
[[nodiscard]] bool DetectSsse3();  // max leaf != 0, leaf 1 ECX bit 9
[[nodiscard]] bool DetectSse41();  // max leaf != 0, leaf 1 ECX bit 19
[[nodiscard]] bool DetectBmi1();   // max leaf >= 7, leaf 7 EBX bit 3
[[nodiscard]] bool DetectBmi2();   // max leaf >= 7, leaf 7 EBX bit 8

struct DetectedProcessorFeatures;

namespace internal {

// For tests: while it lives, the next query detects the flags again, from
// the CPUID source the test has installed; then the previous flags are back.
class ScopedProcessorFeaturesForTesting
    : public ScopedProcessWideOverride<DetectedProcessorFeatures> {
 public:
  ScopedProcessorFeaturesForTesting();
  ~ScopedProcessorFeaturesForTesting();
};

}  // namespace internal

}  // namespace pacemeter

#endif  // PACEMETER_BASE_CRYPTO_PROCESSOR_FEATURES_H_
