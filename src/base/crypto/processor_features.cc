#include "base/crypto/processor_features.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "base/cpu/cpuid.h"
#include "base/process_wide.h"

namespace pacemeter {

static_assert(sizeof(ProcessorFeatures) == 15, "one byte per flag");
static_assert(offsetof(ProcessorFeatures, aes) == 0);
static_assert(offsetof(ProcessorFeatures, sha) == 11);
static_assert(offsetof(ProcessorFeatures, non_x86_3) == 14);

namespace {

enum class Register : uint8_t { kEbx, kEcx, kEdx };

// Where CPUID reports an extension.
struct CpuidBit {
  uint32_t leaf;
  uint32_t subleaf;
  Register reg;
  uint8_t bit;
};

// Leaf 1.
constexpr CpuidBit kSse3Bit = {1, 0, Register::kEcx, 0};
constexpr CpuidBit kPclmulqdqBit = {1, 0, Register::kEcx, 1};
constexpr CpuidBit kSsse3Bit = {1, 0, Register::kEcx, 9};
constexpr CpuidBit kFmaBit = {1, 0, Register::kEcx, 12};
constexpr CpuidBit kSse41Bit = {1, 0, Register::kEcx, 19};
constexpr CpuidBit kAesBit = {1, 0, Register::kEcx, 25};
constexpr CpuidBit kAvxBit = {1, 0, Register::kEcx, 28};
constexpr CpuidBit kSseBit = {1, 0, Register::kEdx, 25};
constexpr CpuidBit kSse2Bit = {1, 0, Register::kEdx, 26};

// Leaf 7, subleaf 0.
constexpr CpuidBit kBmi1Bit = {7, 0, Register::kEbx, 3};
constexpr CpuidBit kAvx2Bit = {7, 0, Register::kEbx, 5};
constexpr CpuidBit kBmi2Bit = {7, 0, Register::kEbx, 8};
constexpr CpuidBit kAvx512fBit = {7, 0, Register::kEbx, 16};
constexpr CpuidBit kAvx512dqBit = {7, 0, Register::kEbx, 17};
constexpr CpuidBit kShaBit = {7, 0, Register::kEbx, 29};
constexpr CpuidBit kAvx512bwBit = {7, 0, Register::kEbx, 30};
constexpr CpuidBit kAvx512vlBit = {7, 0, Register::kEbx, 31};
constexpr CpuidBit kVaesBit = {7, 0, Register::kEcx, 9};

// XCR0 bits: SSE and AVX state; AVX-512 opmask, upper ZMM0-15 and ZMM16-31.
constexpr uint32_t kXcr0SseAvx = 0x6;
constexpr uint32_t kXcr0Avx512 = 0xE0;

// Vector AES is only of use with the vector extensions of its width.
constexpr CpuidBit kVaes512Needs[] = {kAvx512fBit, kAvx512vlBit, kAvx512dqBit, kAvx512bwBit};
constexpr CpuidBit kVaes256Needs[] = {kAvx2Bit};

// The bit of a feature that only other processor families have.
constexpr std::optional<CpuidBit> kNotOnX86 = std::nullopt;

// A feature holds when the OS saves the register state in `xcr0` (if any),
// CPUID reports every leaf the rule reads, each bit of `needs` is set and,
// last, `bit` itself is set.
struct FeatureRule {
  std::string_view name;
  bool ProcessorFeatures::*flag;  // its byte in the record; nullptr: kept beside it
  std::optional<CpuidBit> bit;
  uint32_t xcr0 = 0;
  std::span<const CpuidBit> needs = {};
};

// The record's bytes in order, then the flags kept beside it.
constexpr FeatureRule kRules[] = {
    {"aes", &ProcessorFeatures::aes, kAesBit},
    {"pclmulqdq", &ProcessorFeatures::pclmulqdq, kPclmulqdqBit},
    {"vaes512", &ProcessorFeatures::vaes512, kVaesBit, kXcr0SseAvx | kXcr0Avx512, kVaes512Needs},
    {"vaes256", &ProcessorFeatures::vaes256, kVaesBit, kXcr0SseAvx, kVaes256Needs},
    {"sse", &ProcessorFeatures::sse, kSseBit},
    {"sse2", &ProcessorFeatures::sse2, kSse2Bit},
    {"sse3", &ProcessorFeatures::sse3, kSse3Bit},
    {"avx", &ProcessorFeatures::avx, kAvxBit, kXcr0SseAvx},
    {"avx2", &ProcessorFeatures::avx2, kAvx2Bit, kXcr0SseAvx},
    {"avx512f", &ProcessorFeatures::avx512f, kAvx512fBit, kXcr0SseAvx | kXcr0Avx512},
    {"fma", &ProcessorFeatures::fma, kFmaBit},
    {"sha", &ProcessorFeatures::sha, kShaBit},
    {"non_x86_1", &ProcessorFeatures::non_x86_1, kNotOnX86},
    {"non_x86_2", &ProcessorFeatures::non_x86_2, kNotOnX86},
    {"non_x86_3", &ProcessorFeatures::non_x86_3, kNotOnX86},
    {"ssse3", nullptr, kSsse3Bit},
    {"sse4_1", nullptr, kSse41Bit},
    {"bmi1", nullptr, kBmi1Bit},
    {"bmi2", nullptr, kBmi2Bit},
};

// Every byte of the record is filled by exactly one rule: fifteen distinct
// one-byte flags cover the fifteen bytes.
consteval bool EveryRecordByteHasOneRule() {
  size_t count = 0;
  for (const FeatureRule& a : kRules) {
    if (a.flag == nullptr)
      continue;
    ++count;
    for (const FeatureRule& b : kRules) {
      if (&a != &b && a.flag == b.flag)
        return false;
    }
  }
  return count == sizeof(ProcessorFeatures);
}
static_assert(EveryRecordByteHasOneRule());

// The rule of the given name; a name without a rule does not compile.
consteval const FeatureRule& Rule(std::string_view name) {
  for (const FeatureRule& rule : kRules) {
    if (rule.name == name)
      return rule;
  }
  throw "no feature rule of this name";
}

bool IsSet(const CpuidBit& bit) {
  const CpuidRegisters r = CpuidCount(bit.leaf, bit.subleaf);
  uint32_t value = 0;
  switch (bit.reg) {
    case Register::kEbx:
      value = r.ebx;
      break;
    case Register::kEcx:
      value = r.ecx;
      break;
    case Register::kEdx:
      value = r.edx;
      break;
  }
  return ((value >> bit.bit) & 1) != 0;
}

// The conditions are tested in this order and the first that fails ends the
// test, so no leaf above the reported maximum is ever read.
bool Holds(const FeatureRule& rule) {
  if (!rule.bit)
    return false;
  if (rule.xcr0 != 0 && !OsXsaveEnabled(rule.xcr0))
    return false;
  uint32_t highest_leaf = rule.bit->leaf;
  for (const CpuidBit& need : rule.needs)
    highest_leaf = std::max(highest_leaf, need.leaf);
  if (Cpuid(0).eax < highest_leaf)
    return false;
  for (const CpuidBit& need : rule.needs) {
    if (!IsSet(need))
      return false;
  }
  return IsSet(*rule.bit);
}

}  // namespace

// The fixed record, and the flags that have no byte in it, detected together
// on first use.
struct DetectedProcessorFeatures {
  ProcessorFeatures record;
  bool ssse3 = Holds(Rule("ssse3"));
  bool sse4_1 = Holds(Rule("sse4_1"));
  bool bmi1 = Holds(Rule("bmi1"));
  bool bmi2 = Holds(Rule("bmi2"));
};

namespace {

ProcessWide<DetectedProcessorFeatures> g_features;

const DetectedProcessorFeatures& Detected() {
  return *g_features.Get([] { return std::make_unique<DetectedProcessorFeatures>(); });
}

const ProcessorFeatures& Record() {
  return Detected().record;
}

}  // namespace

bool DetectAes() {
  return Holds(Rule("aes"));
}

bool DetectPclmulqdq() {
  return Holds(Rule("pclmulqdq"));
}

bool DetectVaes512() {
  return Holds(Rule("vaes512"));
}

bool DetectVaes256() {
  return Holds(Rule("vaes256"));
}

bool DetectSse() {
  return Holds(Rule("sse"));
}

bool DetectSse2() {
  return Holds(Rule("sse2"));
}

bool DetectSse3() {
  return Holds(Rule("sse3"));
}

bool DetectAvx() {
  return Holds(Rule("avx"));
}

bool DetectAvx2() {
  return Holds(Rule("avx2"));
}

bool DetectAvx512f() {
  return Holds(Rule("avx512f"));
}

bool DetectFma() {
  return Holds(Rule("fma"));
}

bool DetectSha() {
  return Holds(Rule("sha"));
}

bool DetectNonX86_1() {
  return Holds(Rule("non_x86_1"));
}

bool DetectNonX86_2() {
  return Holds(Rule("non_x86_2"));
}

bool DetectNonX86_3() {
  return Holds(Rule("non_x86_3"));
}

bool DetectSsse3() {
  return Holds(Rule("ssse3"));
}

bool DetectSse41() {
  return Holds(Rule("sse4_1"));
}

bool DetectBmi1() {
  return Holds(Rule("bmi1"));
}

bool DetectBmi2() {
  return Holds(Rule("bmi2"));
}

ProcessorFeatures::ProcessorFeatures() {
  for (const FeatureRule& rule : kRules) {
    if (rule.flag != nullptr)
      this->*rule.flag = Holds(rule);
  }
}

const ProcessorFeatures& ProcessorFeatures::Instance() {
  return Record();
}

bool CpuHasAes() {
  return Record().aes;
}

bool CpuHasPclmulqdq() {
  return Record().pclmulqdq;
}

bool CpuHasVaes512() {
  return Record().vaes512;
}

bool CpuHasVaes256() {
  return Record().vaes256;
}

bool CpuHasSse() {
  return Record().sse;
}

bool CpuHasSse2() {
  return Record().sse2;
}

bool CpuHasSse3() {
  return Record().sse3;
}

bool CpuHasAvx() {
  return Record().avx;
}

bool CpuHasAvx2() {
  return Record().avx2;
}

bool CpuHasAvx512f() {
  return Record().avx512f;
}

bool CpuHasFma() {
  return Record().fma;
}

bool CpuHasSha() {
  return Record().sha;
}

bool CpuHasNonX86_1() {
  return Record().non_x86_1;
}

bool CpuHasNonX86_2() {
  return Record().non_x86_2;
}

bool CpuHasNonX86_3() {
  return Record().non_x86_3;
}

bool CpuHasNonX86_4() {
  return false;
}

bool CpuHasNonX86_5() {
  return false;
}

bool CpuHasSsse3() {
  return Detected().ssse3;
}

bool CpuHasSse41() {
  return Detected().sse4_1;
}

bool CpuHasBmi1() {
  return Detected().bmi1;
}

bool CpuHasBmi2() {
  return Detected().bmi2;
}

namespace internal {

ScopedProcessorFeaturesForTesting::ScopedProcessorFeaturesForTesting()
    : ScopedProcessWideOverride(g_features) {}

ScopedProcessorFeaturesForTesting::~ScopedProcessorFeaturesForTesting() = default;

}  // namespace internal

}  // namespace pacemeter
