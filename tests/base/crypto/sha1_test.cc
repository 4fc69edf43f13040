/*
 * Tests the SHA-1 code. Each implementation path is reached directly through an Implementation
 * record: portable, SHA instructions and, where PACEMETER_SHA1_VECTOR_PATHS is defined, SSSE3 and
 * AVX2. Each is checked against known answers and against OpenSSL's EVP SHA-1, fed whole, in
 * pieces, at odd alignments and at every padding length. Death tests match the C library's
 * assertion text, whose file and function name show which path's precondition fired. The dispatch
 * test installs fake CPUID answers, has the path chosen again under a scoped override, and checks
 * that the public functions land on the expected path. Paths this processor cannot run are
 * skipped, judged while no fake is installed.
 */
#include "base/crypto/sha1.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstring>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "base/crypto/processor_features.h"
#include "base/crypto/sha1_avx2.h"
#include "base/crypto/sha1_shani.h"
#include "base/crypto/sha1_ssse3.h"
#include "base/string_util.h"
#include "tests/support/fake_cpuid.h"

namespace pacemeter::crypto {
namespace {

using test::FakeCpuid;

using ::testing::HasSubstr;

// FIPS 180-4 example messages (and the classic long ones) with their digests.
struct KnownAnswer {
  std::string message;
  // Lower-case hex, the form HexEncode's output is compared against throughout.
  const char* digest;
};

// A function-local static, so the million-byte message is built once, on first use, and shared by
// every test that walks the list.
const std::vector<KnownAnswer>& KnownAnswers() {
  static const std::vector<KnownAnswer> answers = {
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlm"
       "nopqrsmnopqrstnopqrstu",
       "a49b2446a02c645bf419f995b67091253a04a259"},
      {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
  };
  return answers;
}

// A fixed seed gives the same bytes on every run, so a failing size or offset reproduces; each
// 32-bit draw keeps only its low byte.
std::vector<uint8_t> RandomBytes(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes(size);
  for (uint8_t& b : bytes)
    b = static_cast<uint8_t>(random());
  return bytes;
}

// The reference digest, from OpenSSL's one-shot EVP_Digest; length comes back as the SHA-1 size of
// 20 bytes and is hex-encoded the same way as the paths' digests.
std::string OpenSslHex(const uint8_t* data, size_t size) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EXPECT_EQ(EVP_Digest(data, size, digest, &length, EVP_sha1(), nullptr), 1);
  return HexEncode(digest, static_cast<int32_t>(length));
}

// One of the implementations, reached directly, with the texts its failed
// preconditions report (or the public functions, which choose one).
struct Implementation {
  const char* name;
  // MachineRuns treats a null path as always runnable, which is how kChosen gets through SetUp.
  const internal::Sha1Path* path;  // nullptr: the public functions
  int (*init)(SHA1Context*);
  int (*update)(SHA1Context*, const void*, int);
  int (*final)(SHA1Context*, uint8_t*);
  // The texts below stay null for kChosen, which is instantiated only in the known-answer suite,
  // where no death test reads them.
  const char* file = nullptr;
  const char* init_function = nullptr;
  const char* update_function = nullptr;
  const char* final_function = nullptr;
  // The function whose bit-counter assertion fires when the message length overflows; its
  // signature differs between the portable file and the template shared by the others.
  const char* counter_function = nullptr;
};

const Implementation kPortable = {
    "Portable",
    &internal::kSha1Portable,
    internal::sha1_portable_init,
    internal::sha1_portable_update,
    internal::sha1_portable_final,
    "src/base/crypto/sha1.cc",
    "int crypto::sha1_init(crypto::SHA1Context *)",
    "int crypto::sha1_update(crypto::SHA1Context *, const void *, int)",
    "int crypto::sha1_final(crypto::SHA1Context *, uint8_t *)",
    "void (anonymous namespace)::ctx_counter_add(crypto::SHA1Context *, const int)",
};

const Implementation kShaInstructions = {
    "ShaInstructions",
    &internal::kSha1ShaInstructions,
    sha1_shani_init,
    sha1_shani_update,
    sha1_shani_final,
    "src/base/crypto/sha1_shani.cc",
    "int crypto::sha1_shani_init(crypto::SHA1Context *)",
    "int crypto::sha1_shani_update(crypto::SHA1Context *, const void *, int)",
    "int crypto::sha1_shani_final(crypto::SHA1Context *, uint8_t *)",
    "void (anonymous namespace)::ctx_counter_add(T *, const uint32_t) [T = crypto::SHA1Context]",
};

#if defined(PACEMETER_SHA1_VECTOR_PATHS)
const Implementation kSsse3 = {
    "Ssse3",
    &internal::kSha1Ssse3,
    sha1_ssse3_init,
    sha1_ssse3_update,
    sha1_ssse3_final,
    "src/base/crypto/sha1_ssse3.cc",
    "int crypto::sha1_ssse3_init(crypto::SHA1Context *)",
    "int crypto::sha1_ssse3_update(crypto::SHA1Context *, const void *, int)",
    "int crypto::sha1_ssse3_final(crypto::SHA1Context *, uint8_t *)",
    "void (anonymous namespace)::ctx_counter_add(T *, const uint32_t) [T = crypto::SHA1Context]",
};

const Implementation kAvx2 = {
    "Avx2",
    &internal::kSha1Avx2,
    sha1_avx2_init,
    sha1_avx2_update,
    sha1_avx2_final,
    "src/base/crypto/sha1_avx2.cc",
    "int crypto::sha1_avx2_init(crypto::SHA1Context *)",
    "int crypto::sha1_avx2_update(crypto::SHA1Context *, const void *, int)",
    "int crypto::sha1_avx2_final(crypto::SHA1Context *, uint8_t *)",
    "void (anonymous namespace)::ctx_counter_add(T *, const uint32_t) [T = crypto::SHA1Context]",
};

// Where the dispatch would take a vector path; the 32-bit build has none and
// takes the portable one.
const Implementation& kSsse3OrPortable = kSsse3;
// With these references, the dispatch table's expected paths fit both builds: on the build without
// vector paths, cases that would pick SSSE3 or AVX2 expect the portable path instead.
const Implementation& kAvx2OrPortable = kAvx2;
#define PM_SHA1_PATHS kPortable, kSsse3, kAvx2, kShaInstructions
#else
const Implementation& kSsse3OrPortable = kPortable;
const Implementation& kAvx2OrPortable = kPortable;
#define PM_SHA1_PATHS kPortable, kShaInstructions
#endif

// The public functions; their texts are those of the path they choose.
const Implementation kChosen = {"Chosen", nullptr, sha1_init, sha1_update, sha1_final};

// Whether this machine has what the implementation's block step is compiled
// for. Asked of the record while no fake processor is installed.
bool MachineRuns(const Implementation& impl) {
  // Called while no fake is installed, so the answer reflects the real processor's features, not
  // any case's.
  return impl.path == nullptr || internal::Sha1PathRunsHere(*impl.path);
}

// Found by gtest through argument-dependent lookup, so failure messages print the path's name
// rather than the struct's raw bytes.
void PrintTo(const Implementation& impl, std::ostream* os) {
  *os << impl.name;
}

// What the C library's assertion handler prints:
//   prog: src/base/crypto/sha1.cc:42: int crypto::sha1_init(...): Assertion `ctx' failed.
::testing::Matcher<const std::string&> FailedAssertion(const char* file,
                                                       const char* function,
                                                       const char* expression) {
  // Both pieces must appear; the leading ": " pins the file right after the program name, and the
  // colon after it comes before the line number, which is left unchecked.
  return ::testing::AllOf(
      HasSubstr(std::string(": ") + file + ":"),
      HasSubstr(std::string(": ") + function + ": Assertion `" + expression + "' failed."));
}

class Sha1ImplementationTest : public ::testing::TestWithParam<Implementation> {
 protected:
  void SetUp() override {
    // Skipping here keeps a path whose instructions this processor lacks from ever being executed
    // by the tests below.
    if (!MachineRuns(GetParam())) {
      GTEST_SKIP() << "This processor cannot run the " << GetParam().name
                   << " path; it is not tested here.";
    }
  }

  // Hashes the bytes fed in pieces of the given sizes (the last piece takes
  // the rest).
  std::string Hex(const uint8_t* data, size_t size, const std::vector<size_t>& pieces = {}) {
    const Implementation& impl = GetParam();
    SHA1Context ctx;
    // The digest is still returned after a failed EXPECT, so one broken call reports every
    // mismatch rather than stopping at the first.
    EXPECT_EQ(impl.init(&ctx), 1);
    size_t done = 0;
    for (size_t piece : pieces) {
      // Pieces are clipped to what is left, so over-long lists just feed zero-length updates. For
      // example, size 3 with pieces {64, 64} gives updates of 3 and 0 bytes, then a final update
      // of 0.
      piece = std::min(piece, size - done);
      EXPECT_EQ(impl.update(&ctx, data + done, static_cast<int>(piece)), 1);
      done += piece;
    }
    // The last update takes whatever the pieces left, possibly nothing; with no pieces at all it
    // is the only update.
    EXPECT_EQ(impl.update(&ctx, data + done, static_cast<int>(size - done)), 1);
    uint8_t digest[kSha1DigestLength];
    EXPECT_EQ(impl.final(&ctx, digest), 1);
    return HexEncode(digest, kSha1DigestLength);
  }

  std::string Hex(const std::string& message) {
    return Hex(reinterpret_cast<const uint8_t*>(message.data()), message.size());
  }
};

using Sha1KnownAnswerTest = Sha1ImplementationTest;

// Every vector, whole and fed in pieces of 1, 63, 64 and 65 bytes.
TEST_P(Sha1KnownAnswerTest, WholeAndInPieces) {
  for (const KnownAnswer& answer : KnownAnswers()) {
    SCOPED_TRACE(answer.message.substr(0, 20));
    EXPECT_EQ(Hex(answer.message), answer.digest);
    const auto* data = reinterpret_cast<const uint8_t*>(answer.message.data());
    const size_t size = answer.message.size();
    for (size_t piece : {1, 63, 64, 65}) {
      // size / piece + 1 pieces always cover the message. For 3 bytes in pieces of 64, that is one
      // piece clipped to 3; for the million-byte message in pieces of 1, it is a million
      // single-byte updates.
      EXPECT_EQ(Hex(data, size, std::vector<size_t>(size / piece + 1, piece)), answer.digest)
          << "pieces of " << piece;
    }
  }
}

TEST_P(Sha1ImplementationTest, PiecesGiveTheSameDigestAsOneCall) {
  const std::vector<uint8_t> message = RandomBytes(1000, 1);
  const std::string whole = Hex(message.data(), message.size());
  // An ASSERT, because every comparison below is against this digest; if it were wrong they would
  // prove nothing.
  ASSERT_EQ(whole, OpenSslHex(message.data(), message.size()));
  for (size_t piece : {1, 63, 64, 65}) {
    SCOPED_TRACE(piece);
    EXPECT_EQ(Hex(message.data(), message.size(), std::vector<size_t>(1000 / piece + 1, piece)),
              whole);
  }
  std::mt19937 random(2);
  for (int round = 0; round < 50; ++round) {
    // Between 0 and 19 pieces of 0 to 199 bytes each; whatever they leave short of the 1000 bytes
    // goes to Hex's last update.
    std::vector<size_t> pieces(random() % 20);
    for (size_t& piece : pieces)
      piece = random() % 200;
    EXPECT_EQ(Hex(message.data(), message.size(), pieces), whole) << "round " << round;
  }
}

TEST_P(Sha1ImplementationTest, AgreesWithOpenSslOnEveryShortLength) {
  const std::vector<uint8_t> message = RandomBytes(300, 3);
  // Sizes 0 through 300 cover every remainder modulo 64 several times, and so both padding layouts
  // as well as whole-block boundaries.
  for (size_t size = 0; size <= message.size(); ++size) {
    EXPECT_EQ(Hex(message.data(), size), OpenSslHex(message.data(), size)) << size << " bytes";
  }
}

TEST_P(Sha1ImplementationTest, AgreesWithOpenSslOnLongRandomMessages) {
  std::mt19937 random(4);
  // Only 65536 is a multiple of the block size; random pieces of up to 300000 bytes are clipped by
  // Hex, so later pieces may feed nothing.
  for (size_t size : {4099u, 65536u, (1u << 20) + 7, (3u << 20) + 13}) {
    const std::vector<uint8_t> message = RandomBytes(size, static_cast<uint32_t>(size));
    std::vector<size_t> pieces(random() % 30);
    for (size_t& piece : pieces)
      piece = random() % 300000;
    EXPECT_EQ(Hex(message.data(), size, pieces), OpenSslHex(message.data(), size))
        << size << " bytes";
  }
}

// One update of 1 to 9 whole blocks, from addresses of every alignment the
// vector loads could trip on: pairs of blocks and a last single one, and a
// pair whose successor is the last block.
TEST_P(Sha1ImplementationTest, RunsOfWholeBlocksAtAnyAlignment) {
  // Room for the largest offset, nine blocks and the partial block after them.
  const std::vector<uint8_t> bytes = RandomBytes(32 + 9 * 64 + 5, 9);
  // Offsets 1, 4 and 17 break 4-, 16- and 32-byte alignment; 0 and 32 are aligned.
  for (size_t offset : {0, 1, 4, 17, 32}) {
    for (size_t blocks = 1; blocks <= 9; ++blocks) {
      SCOPED_TRACE(::testing::Message() << blocks << " blocks at offset " << offset);
      EXPECT_EQ(Hex(bytes.data() + offset, 64 * blocks),
                OpenSslHex(bytes.data() + offset, 64 * blocks));
      // Behind a partial block, so that the first one comes from the context.
      EXPECT_EQ(Hex(bytes.data() + offset, 64 * blocks + 5, {5}),
                OpenSslHex(bytes.data() + offset, 64 * blocks + 5));
    }
  }
}

// 55 bytes leave room for the 0x80 byte and the length in the same block;
// 56 to 63 bytes need a second one, which holds zeros and the length.
TEST_P(Sha1ImplementationTest, LastBlockOfThePadding) {
  const Implementation& impl = GetParam();
  const std::vector<uint8_t> message = RandomBytes(64, 5);
  for (int size = 55; size <= 63; ++size) {
    SCOPED_TRACE(size);
    SHA1Context ctx;
    impl.init(&ctx);
    // A single update leaves the bytes in the context's buffer, so final alone decides the
    // padding.
    impl.update(&ctx, message.data(), size);
    uint8_t digest[kSha1DigestLength];
    impl.final(&ctx, digest);
    EXPECT_EQ(HexEncode(digest, kSha1DigestLength), OpenSslHex(message.data(), size));

    // The block that final must leave in ctx.data. For 55 bytes it is the message, 0x80, zeros and
    // the length; for 56 to 63 bytes the 0x80 went into the block before, so this one holds zeros
    // and the length.
    std::vector<uint8_t> last(64, 0);
    if (size == 55) {
      std::memcpy(last.data(), message.data(), 55);
      last[55] = 0x80;
    }
    // The bit length in big-endian order fits in the last two bytes, since at most 63 × 8 = 504
    // bits. For example, 60 bytes is 480 = 0x01E0 bits, giving 0x01 and 0xE0.
    last[62] = static_cast<uint8_t>(size * 8 >> 8);
    last[63] = static_cast<uint8_t>(size * 8);
    EXPECT_EQ(std::vector<uint8_t>(ctx.data, ctx.data + 64), last);
  }
}

TEST_P(Sha1ImplementationTest, LengthZeroChangesNothing) {
  const Implementation& impl = GetParam();
  SHA1Context ctx;
  impl.init(&ctx);
  // Ten buffered bytes make the context non-trivial: a zero-length update must leave the partial
  // buffer, the counters and the chaining state unchanged, byte for byte.
  impl.update(&ctx, "0123456789", 10);
  SHA1Context before;
  std::memcpy(&before, &ctx, sizeof ctx);
  EXPECT_EQ(impl.update(&ctx, "x", 0), 1);
  EXPECT_EQ(std::memcmp(&before, &ctx, sizeof ctx), 0);
}

TEST_P(Sha1ImplementationTest, BitCounterCarriesIntoTheHighWord) {
  const Implementation& impl = GetParam();
  SHA1Context ctx;
  impl.init(&ctx);
  // Close enough to 2^32 bits that this update must carry into Nh.
  ctx.Nl = 0xFFFFF000;
  ctx.Nh = 7;
  const std::vector<uint8_t> message = RandomBytes(1030, 6);
  impl.update(&ctx, message.data(), 1030);  // 8240 bits, 16 of the 17 blocks whole
  // 0xFFFFF000 plus 8240 bits (0x2030) is 0x1_00001030: the low word keeps 0x1030 and the high
  // word goes from 7 to 8.
  EXPECT_EQ(ctx.Nl, 0x1030u);
  EXPECT_EQ(ctx.Nh, 8u);
}

using Sha1ImplementationDeathTest = Sha1ImplementationTest;

TEST_P(Sha1ImplementationDeathTest, PreconditionsStopTheProgram) {
  const Implementation& impl = GetParam();
  SHA1Context ctx;
  // The dying calls run in a child process, so ctx here keeps its initialised state between them.
  impl.init(&ctx);
  uint8_t digest[kSha1DigestLength];
  EXPECT_DEATH(impl.init(nullptr), FailedAssertion(impl.file, impl.init_function, "ctx"));
  EXPECT_DEATH(impl.update(nullptr, "a", 1),
               FailedAssertion(impl.file, impl.update_function, "ctx"));
  EXPECT_DEATH(impl.update(&ctx, nullptr, 1),
               FailedAssertion(impl.file, impl.update_function, "data"));
  // A null data pointer stops the program even when the length is zero.
  EXPECT_DEATH(impl.update(&ctx, nullptr, 0),
               FailedAssertion(impl.file, impl.update_function, "data"));
  // With both pointers null, the report names ctx, so ctx is checked before data.
  EXPECT_DEATH(impl.update(nullptr, nullptr, 0),
               FailedAssertion(impl.file, impl.update_function, "ctx"));
  EXPECT_DEATH(impl.update(&ctx, "a", -1),
               FailedAssertion(impl.file, impl.update_function, "len >= 0"));
  EXPECT_DEATH(impl.final(nullptr, digest), FailedAssertion(impl.file, impl.final_function, "ctx"));
  EXPECT_DEATH(impl.final(&ctx, nullptr),
               FailedAssertion(impl.file, impl.final_function, "digest"));
}

TEST_P(Sha1ImplementationDeathTest, MessageOf2To64BitsStopsTheProgram) {
  const Implementation& impl = GetParam();
  const std::vector<uint8_t> block = RandomBytes(64, 7);
  SHA1Context ctx;
  impl.init(&ctx);
  // The counter is 512 bits short of 2^64 bits; 64 bytes are exactly 512 bits, which would wrap Nl
  // to 0 and carry Nh past its maximum to 0.
  ctx.Nh = 0xFFFFFFFF;
  ctx.Nl = 0xFFFFFE00;
  EXPECT_DEATH(impl.update(&ctx, block.data(), 64),
               FailedAssertion(impl.file, impl.counter_function, "ctx->Nh > 0"));
  // 8 bits short of the limit, so even a single byte reaches it.
  ctx.Nl = 0xFFFFFFF8;
  EXPECT_DEATH(impl.update(&ctx, block.data(), 1),
               FailedAssertion(impl.file, impl.counter_function, "ctx->Nh > 0"));
  impl.update(&ctx, block.data(), 0);  // counts nothing, so nothing overflows
  // The zero-length update runs in this process, not a child, and must pass the counter check
  // untouched.
  EXPECT_EQ(ctx.Nl, 0xFFFFFFF8);
}

std::string ImplementationName(const ::testing::TestParamInfo<Implementation>& info) {
  // Becomes the suffix of each test name, such as
  // Sha1/Sha1ImplementationTest.LengthZeroChangesNothing/Portable.
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Sha1,
                         Sha1ImplementationTest,
                         ::testing::Values(PM_SHA1_PATHS),
                         ImplementationName);
// kChosen appears only here: it has no assertion texts for the death suite, and no path for the
// direct-path tests to read.
INSTANTIATE_TEST_SUITE_P(Sha1,
                         Sha1KnownAnswerTest,
                         ::testing::Values(PM_SHA1_PATHS, kChosen),
                         ImplementationName);
INSTANTIATE_TEST_SUITE_P(Sha1,
                         Sha1ImplementationDeathTest,
                         ::testing::Values(PM_SHA1_PATHS),
                         ImplementationName);

TEST(Sha1Test, OneCallFormsGiveTheKnownAnswers) {
  for (const KnownAnswer& answer : KnownAnswers()) {
    SCOPED_TRACE(answer.message.substr(0, 20));
    EXPECT_EQ(sha1_hex(answer.message), answer.digest);  // lower case
    uint8_t digest[kSha1DigestLength];
    // sha1 must return the digest pointer it was given.
    EXPECT_EQ(sha1(answer.message.data(), static_cast<int>(answer.message.size()), digest), digest);
    EXPECT_EQ(HexEncode(digest, kSha1DigestLength), answer.digest);
  }
  // An embedded zero byte inside a three-byte string must be hashed like any other, not end the
  // input.
  EXPECT_EQ(sha1_hex(std::string("a\0b", 3)),
            OpenSslHex(reinterpret_cast<const uint8_t*>("a\0b"), 3));
}

TEST(Sha1Test, UpdateInPiecesCoversTheWholeInput) {
  const std::vector<uint8_t> message = RandomBytes(3000, 8);
  for (size_t max_piece : {1u, 7u, 64u, 1000u, 5000u}) {
    SHA1Context ctx;
    sha1_init(&ctx);
    // Piece limits run from one byte to more than the whole 3000-byte message, so both many small
    // updates and a single one are covered.
    internal::Sha1UpdateInPieces(&ctx, message.data(), message.size(), max_piece);
    uint8_t digest[kSha1DigestLength];
    sha1_final(&ctx, digest);
    EXPECT_EQ(HexEncode(digest, kSha1DigestLength), OpenSslHex(message.data(), message.size()))
        << max_piece;
  }
}

// The public functions hand everything to the first implementation whose
// features the processor reports: SHA instructions (with SSSE3 and SSE4.1,
// which that code also uses), AVX2 (with AVX, BMI1, BMI2, SSSE3, and the OS
// saving YMM state), SSSE3, portable, chosen again for each fake processor.
// The assertion text shows which one ran.
// Cases whose path this machine cannot run only check the choice.
TEST(Sha1DispatchTest, FirstPathThatTheProcessorRuns) {
  // Leaf 1 ECX, leaf 7 EBX.
  constexpr uint32_t kSsse3 = 1u << 9, kSse41 = 1u << 19, kOsXsave = 1u << 27, kAvx = 1u << 28;
  constexpr uint32_t kBmi1 = 1u << 3, kAvx2 = 1u << 5, kBmi2 = 1u << 8, kSha = 1u << 29;
  // The AVX2 path needs AVX with OSXSAVE and both BMI extensions, so these go on and off together
  // except in the rows that remove one.
  constexpr uint32_t kAvxFamily = kOsXsave | kAvx, kBmi = kBmi1 | kBmi2;
  struct Case {
    const char* processor;
    uint32_t max_leaf;
    uint32_t leaf1_ecx;
    uint32_t leaf7_ebx;
    uint64_t xcr0;
    const Implementation& runs;
  };
  // xcr0 is 0x7 where the case names have the OS saving YMM state and 0x3 where they do not. The
  // SSSE3 row's max leaf of 1 keeps leaf 7 out of reach, and the last row's max leaf of 6 does the
  // same.
  const Case cases[] = {
      {"reports nothing at all", 0, 0, 0, 0, kPortable},
      {"SSE2 only", 7, 0, 0, 0x3, kPortable},
      {"SSSE3", 1, kSsse3, 0, 0x3, kSsse3OrPortable},
      {"SSSE3 and SSE4.1 without SHA", 7, kSsse3 | kSse41, 0, 0x3, kSsse3OrPortable},
      {"SHA without SSSE3", 7, kSse41, kSha, 0x3, kPortable},
      {"SHA without SSE4.1", 7, kSsse3, kSha, 0x3, kSsse3OrPortable},
      {"SHA, SSSE3 and SSE4.1", 7, kSsse3 | kSse41, kSha, 0x3, kShaInstructions},
      {"SHA and all of AVX2's needs", 7, kSsse3 | kSse41 | kAvxFamily, kSha | kAvx2 | kBmi, 0x7,
       kShaInstructions},
      {"AVX2, AVX, BMI1, BMI2, SSSE3", 7, kSsse3 | kSse41 | kAvxFamily, kAvx2 | kBmi, 0x7,
       kAvx2OrPortable},
      {"AVX2 but the OS saves no YMM state", 7, kSsse3 | kSse41 | kAvxFamily, kAvx2 | kBmi, 0x3,
       kSsse3OrPortable},
      {"AVX2 but the OS has not enabled XSAVE", 7, kSsse3 | kSse41 | kAvx, kAvx2 | kBmi, 0x7,
       kSsse3OrPortable},
      {"AVX2 without BMI1", 7, kSsse3 | kSse41 | kAvxFamily, kAvx2 | kBmi2, 0x7, kSsse3OrPortable},
      {"AVX2 without BMI2", 7, kSsse3 | kSse41 | kAvxFamily, kAvx2 | kBmi1, 0x7, kSsse3OrPortable},
      {"AVX2 without AVX", 7, kSsse3 | kSse41 | kOsXsave, kAvx2 | kBmi, 0x7, kSsse3OrPortable},
      {"AVX2 without SSSE3", 7, kSse41 | kAvxFamily, kAvx2 | kBmi, 0x7, kPortable},
      {"AVX2 and BMI in leaf 7 above the max leaf", 6, kSsse3 | kSse41 | kAvxFamily, kAvx2 | kBmi,
       0x7, kSsse3OrPortable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.processor);
    // Asked before the fake is installed below, so it reflects the real processor.
    const bool machine_runs = MachineRuns(c.runs);
    FakeCpuid cpu;
    cpu.Set(0, 0, {c.max_leaf, 0, 0, 0});
    cpu.Set(1, 0, {0, 0, c.leaf1_ecx, 0});
    cpu.Set(7, 0, {0, c.leaf7_ebx, 0, 0});
    cpu.SetXcr0(c.xcr0);
    // The path is chosen again while the fake is in force, rather than the process's earlier
    // choice being reused.
    internal::ScopedSha1PathChoiceForTesting redetect;
    EXPECT_STREQ(internal::ChosenSha1Path().name, c.runs.name);
    // Under the fake this must be true, since each case reports the features its expected path
    // needs, whatever the real machine has.
    EXPECT_TRUE(internal::Sha1PathRunsHere(*c.runs.path));
    if (!machine_runs) {
      std::cout << "Only the choice checked here, the processor cannot run: " << c.processor
                << "\n";
      continue;
    }
    EXPECT_EQ(sha1_hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(sha1_hex(std::string(1000, 'a')), "291e9a6c66994949b57ba5e650361e98fc36b1ba");
    // The file and function in the assertion text show which implementation the public function
    // handed the call to.
    EXPECT_DEATH(sha1_init(nullptr), FailedAssertion(c.runs.file, c.runs.init_function, "ctx"));
    EXPECT_DEATH(sha1_update(nullptr, "a", 1),
                 FailedAssertion(c.runs.file, c.runs.update_function, "ctx"));
    // Both arguments are null but ctx is reported, so the chosen final checks ctx before digest.
    EXPECT_DEATH(sha1_final(nullptr, nullptr),
                 FailedAssertion(c.runs.file, c.runs.final_function, "ctx"));
  }
}

}  // namespace
}  // namespace pacemeter::crypto
