#include "base/crypto/processor_features.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <latch>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/fake_cpuid.h"
#include "tests/support/test_util.h"

namespace pacemeter {

namespace {

using test::FakeCpuid;

// Leaf 1.
constexpr uint32_t kSse3 = 1u << 0, kPclmulqdq = 1u << 1, kSsse3 = 1u << 9, kFma = 1u << 12,
                   kSse41 = 1u << 19, kAes = 1u << 25, kOsXsave = 1u << 27, kAvx = 1u << 28;
constexpr uint32_t kSse = 1u << 25, kSse2 = 1u << 26;
// Leaf 7 EBX, ECX.
constexpr uint32_t kBmi1 = 1u << 3, kAvx2 = 1u << 5, kBmi2 = 1u << 8, kAvx512f = 1u << 16,
                   kAvx512dq = 1u << 17, kSha = 1u << 29, kAvx512bw = 1u << 30,
                   kAvx512vl = 1u << 31;
constexpr uint32_t kVaes = 1u << 9;

// The flags as one character per byte, in record order:
// aes pclmulqdq vaes512 vaes256 sse sse2 sse3 avx avx2 avx512f fma sha x x x
std::string Flags(const ProcessorFeatures& f) {
  unsigned char bytes[sizeof(ProcessorFeatures)];
  std::memcpy(bytes, &f, sizeof bytes);
  std::string text;
  for (unsigned char b : bytes)
    text += static_cast<char>('0' + b);
  return text;
}

// Flags as '0' and '1', with a space before the ones kept beside the record.
std::string Text(std::initializer_list<bool> record, std::initializer_list<bool> beside) {
  std::string text;
  for (bool v : record)
    text += v ? '1' : '0';
  text += ' ';
  for (bool v : beside)
    text += v ? '1' : '0';
  return text;
}

// What the Detect functions find now, in record order, then SSSE3, SSE4.1,
// BMI1 and BMI2.
std::string Detected() {
  return Text({DetectAes(), DetectPclmulqdq(), DetectVaes512(), DetectVaes256(), DetectSse(),
               DetectSse2(), DetectSse3(), DetectAvx(), DetectAvx2(), DetectAvx512f(), DetectFma(),
               DetectSha(), DetectNonX86_1(), DetectNonX86_2(), DetectNonX86_3()},
              {DetectSsse3(), DetectSse41(), DetectBmi1(), DetectBmi2()});
}

// What the queries answer, in the same form.
std::string Queries() {
  return Text({CpuHasAes(), CpuHasPclmulqdq(), CpuHasVaes512(), CpuHasVaes256(), CpuHasSse(),
               CpuHasSse2(), CpuHasSse3(), CpuHasAvx(), CpuHasAvx2(), CpuHasAvx512f(), CpuHasFma(),
               CpuHasSha(), CpuHasNonX86_1(), CpuHasNonX86_2(), CpuHasNonX86_3()},
              {CpuHasSsse3(), CpuHasSse41(), CpuHasBmi1(), CpuHasBmi2()});
}

// A processor with everything the flags look at, as a modern server has it.
struct Processor {
  uint32_t max_leaf = 0xD;
  uint32_t leaf1_ecx = kSse3 | kPclmulqdq | kSsse3 | kFma | kSse41 | kAes | kOsXsave | kAvx;
  uint32_t leaf1_edx = kSse | kSse2;
  uint32_t leaf7_ebx = kBmi1 | kAvx2 | kBmi2 | kAvx512f | kAvx512dq | kSha | kAvx512bw | kAvx512vl;
  uint32_t leaf7_ecx = kVaes;
  uint64_t xcr0 = 0xE7;
  // Where leaf 7 answers: subleaf 0, or only the next one.
  uint32_t leaf7_subleaf = 0;

  void Install(FakeCpuid& cpu) const {
    cpu.Set(0, 0, {max_leaf, 0x68747541, 0x444D4163, 0x69746E65});
    cpu.Set(1, 0, {0x00B00F21, 0, leaf1_ecx, leaf1_edx});
    cpu.Set(7, leaf7_subleaf, {0, leaf7_ebx, leaf7_ecx, 0});
    cpu.SetXcr0(xcr0);
  }
};

class ProcessorFeaturesTest : public ::testing::Test {
 protected:
};

struct FlagCase {
  const char* name;
  Processor processor;
  const char* flags;
};

Processor With(void (*change)(Processor&)) {
  Processor p;
  change(p);
  return p;
}

// Each row takes away one thing a flag needs; every flag's rule (its bit, its
// register, its leaf, its XCR0 state and the further bits it needs) has a row
// that changes its answer and no other.
TEST_F(ProcessorFeaturesTest, FlagRules) {
  const FlagCase cases[] = {
      {"everything", Processor{}, "111111111111000 1111"},
      {"max leaf below 7 hides leaf 7", With([](Processor& p) { p.max_leaf = 6; }),
       "110011110010000 1100"},
      {"no leaves at all", With([](Processor& p) { p.max_leaf = 0; }), "000000000000000 0000"},
      {"leaf 7 answers only in subleaf 1", With([](Processor& p) { p.leaf7_subleaf = 1; }),
       "110011110010000 1100"},
      {"OS without AVX state", With([](Processor& p) { p.xcr0 = 0x3; }), "110011100011000 1111"},
      {"OS without XSAVE: FMA and SHA still count",
       With([](Processor& p) { p.leaf1_ecx &= ~kOsXsave; }), "110011100011000 1111"},
      {"OS without AVX-512 state", With([](Processor& p) { p.xcr0 = 0x7; }),
       "110111111011000 1111"},
      {"no AVX-512F", With([](Processor& p) { p.leaf7_ebx &= ~kAvx512f; }), "110111111011000 1111"},
      {"no AVX-512VL", With([](Processor& p) { p.leaf7_ebx &= ~kAvx512vl; }),
       "110111111111000 1111"},
      {"no AVX-512DQ", With([](Processor& p) { p.leaf7_ebx &= ~kAvx512dq; }),
       "110111111111000 1111"},
      {"no AVX-512BW", With([](Processor& p) { p.leaf7_ebx &= ~kAvx512bw; }),
       "110111111111000 1111"},
      {"no VAES", With([](Processor& p) { p.leaf7_ecx = 0; }), "110011111111000 1111"},
      {"no AVX2", With([](Processor& p) { p.leaf7_ebx &= ~kAvx2; }), "111011110111000 1111"},
      {"no AVX", With([](Processor& p) { p.leaf1_ecx &= ~kAvx; }), "111111101111000 1111"},
      {"no AES", With([](Processor& p) { p.leaf1_ecx &= ~kAes; }), "011111111111000 1111"},
      {"no PCLMULQDQ", With([](Processor& p) { p.leaf1_ecx &= ~kPclmulqdq; }),
       "101111111111000 1111"},
      {"no SSE", With([](Processor& p) { p.leaf1_edx &= ~kSse; }), "111101111111000 1111"},
      {"no SSE2", With([](Processor& p) { p.leaf1_edx &= ~kSse2; }), "111110111111000 1111"},
      {"no SSE3", With([](Processor& p) { p.leaf1_ecx &= ~kSse3; }), "111111011111000 1111"},
      {"no FMA", With([](Processor& p) { p.leaf1_ecx &= ~kFma; }), "111111111101000 1111"},
      {"no SHA", With([](Processor& p) { p.leaf7_ebx &= ~kSha; }), "111111111110000 1111"},
      {"no SSSE3", With([](Processor& p) { p.leaf1_ecx &= ~kSsse3; }), "111111111111000 0111"},
      {"no SSE4.1", With([](Processor& p) { p.leaf1_ecx &= ~kSse41; }), "111111111111000 1011"},
      {"no BMI1", With([](Processor& p) { p.leaf7_ebx &= ~kBmi1; }), "111111111111000 1101"},
      {"no BMI2", With([](Processor& p) { p.leaf7_ebx &= ~kBmi2; }), "111111111111000 1110"},
      // Whatever bits an x86 processor sets, the flags of other families stay off.
      {"every bit of every register set", With([](Processor& p) {
         p.max_leaf = p.leaf1_ecx = p.leaf1_edx = p.leaf7_ebx = p.leaf7_ecx = ~0u;
         p.xcr0 = ~uint64_t{0};
       }),
       "111111111111000 1111"},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeCpuid cpu;
    c.processor.Install(cpu);
    const std::string expected = c.flags;
    EXPECT_EQ(Flags(ProcessorFeatures()), expected.substr(0, sizeof(ProcessorFeatures)));
    EXPECT_EQ(Detected(), expected);
    // The record of the process, detected again, and the queries that read it.
    pacemeter::internal::ScopedProcessorFeaturesForTesting redetect;
    EXPECT_EQ(Flags(ProcessorFeatures::Instance()), expected.substr(0, sizeof(ProcessorFeatures)));
    EXPECT_EQ(Queries(), expected);
    EXPECT_FALSE(CpuHasNonX86_4());
    EXPECT_FALSE(CpuHasNonX86_5());
    // Nothing above the reported maximum was asked for.
    for (uint32_t leaf : cpu.queried_leaves())
      EXPECT_LE(leaf, c.processor.max_leaf);
  }
}

// A processor without AES, SHA and SSE4.1, and the flags it gives.
Processor Older() {
  Processor p;
  p.leaf1_ecx &= ~(kAes | kSse41);
  p.leaf7_ebx &= ~kSha;
  return p;
}
constexpr char kOlderFlags[] = "011111111110000 1011";

TEST_F(ProcessorFeaturesTest, QueriesReadTheRecordAndDetectionRunsAgain) {
  FakeCpuid cpu;
  Older().Install(cpu);
  pacemeter::internal::ScopedProcessorFeaturesForTesting redetect;
  EXPECT_EQ(Queries(), kOlderFlags);
  EXPECT_EQ(Flags(ProcessorFeatures::Instance()), "011111111110000");

  // The processor "changes": the record and the flags beside it keep their
  // first answers, the Detect functions ask again.
  Processor{}.Install(cpu);
  EXPECT_FALSE(CpuHasSha());
  EXPECT_FALSE(CpuHasAes());
  EXPECT_FALSE(CpuHasSse41());
  EXPECT_TRUE(DetectSha());
  EXPECT_TRUE(DetectAes());
  EXPECT_TRUE(DetectSse41());
  EXPECT_FALSE(DetectNonX86_1() || DetectNonX86_2() || DetectNonX86_3());
}

// Uses the flags for the first time in this process, from several threads at
// once, on the older processor; exits with 0 when every thread got the one
// record, filled completely from that processor.
[[noreturn]] void UseForTheFirstTimeFromSeveralThreads() {
  FakeCpuid cpu;
  Older().Install(cpu);
  constexpr int kThreads = 8;
  std::latch start(kThreads);
  std::string seen[kThreads];
  const ProcessorFeatures* records[kThreads] = {};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      start.arrive_and_wait();
      // Half begin with the queries, half with the record itself.
      if (i % 2 == 0)
        seen[i] = Queries();
      records[i] = &ProcessorFeatures::Instance();
      if (i % 2 == 1)
        seen[i] = Queries();
    });
  }
  for (std::thread& t : threads)
    t.join();
  int faults = 0;
  for (int i = 0; i < kThreads; ++i) {
    if (seen[i] != kOlderFlags || records[i] != records[0]) {
      std::fprintf(stderr, "thread %d saw %s\n", i, seen[i].c_str());
      ++faults;
    }
  }
  std::exit(faults == 0 ? 0 : 1);
}

// The record is detected on first use, from the CPUID source in force then
// (not at start-up), and concurrent first users all get it whole. This process
// has used the flags already, so the first use runs in a fresh one.
TEST(ProcessorFeaturesFirstUseTest, SeveralThreadsAtOnceGetOneFilledRecord) {
  if (const std::string why = test::WhyBuiltProgramsCannotRun(); !why.empty())
    GTEST_SKIP() << why << "; this test starts itself afresh";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(UseForTheFirstTimeFromSeveralThreads(), ::testing::ExitedWithCode(0), "");
}

// Linux lists in /proc/cpuinfo the extensions that both the processor and the
// kernel support; the flags of this machine must agree with it.
TEST_F(ProcessorFeaturesTest, AgreesWithLinuxOnThisMachine) {
  if (!test::WhyBuiltProgramsCannotRun().empty())
    GTEST_SKIP() << "this 32-bit test runs under qemu-i386, whose CPUID describes an emulated "
                    "processor rather than the one Linux lists";
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  std::set<std::string> linux_flags;
  while (std::getline(cpuinfo, line)) {
    if (line.rfind("flags", 0) != 0)
      continue;
    std::istringstream words(line.substr(line.find(':') + 1));
    for (std::string word; words >> word;)
      linux_flags.insert(word);
    break;
  }
  if (linux_flags.empty())
    GTEST_SKIP() << "/proc/cpuinfo lists no flags";
  auto has = [&](const char* name) { return linux_flags.count(name) == 1; };
  const ProcessorFeatures& f = ProcessorFeatures::Instance();
  EXPECT_EQ(f.aes, has("aes"));
  EXPECT_EQ(f.pclmulqdq, has("pclmulqdq"));
  EXPECT_EQ(f.sse, has("sse"));
  EXPECT_EQ(f.sse2, has("sse2"));
  EXPECT_EQ(f.sse3, has("pni"));
  EXPECT_EQ(f.avx, has("avx"));
  EXPECT_EQ(f.avx2, has("avx2"));
  EXPECT_EQ(f.avx512f, has("avx512f"));
  EXPECT_EQ(f.fma, has("fma"));
  EXPECT_EQ(f.sha, has("sha_ni"));
  EXPECT_EQ(CpuHasSsse3(), has("ssse3"));
  EXPECT_EQ(CpuHasSse41(), has("sse4_1"));
  EXPECT_EQ(CpuHasBmi1(), has("bmi1"));
  EXPECT_EQ(CpuHasBmi2(), has("bmi2"));
  EXPECT_EQ(f.vaes256, has("vaes") && has("avx2"));
  EXPECT_EQ(f.vaes512,
            has("vaes") && has("avx512f") && has("avx512vl") && has("avx512dq") && has("avx512bw"));
}

}  // namespace

}  // namespace pacemeter
