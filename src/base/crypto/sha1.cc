#include "base/crypto/sha1.h"

// <assert.h> declares the C library's handler only without NDEBUG.
#ifdef NDEBUG
#undef NDEBUG
#include <assert.h>
#define NDEBUG
#else
#include <assert.h>
#endif

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <span>
#include <utility>

#include "base/crypto/processor_features.h"
#include "base/crypto/sha1_avx2.h"
#include "base/crypto/sha1_shani.h"
#include "base/crypto/sha1_ssse3.h"
#include "base/process_wide.h"
#include "base/string_util.h"

namespace pacemeter::crypto {

namespace {

using internal::Sha1Path;

// Offset of the length field in the last block.
constexpr int kLengthOffset = 56;
// The most blocks whose bits fit one 32-bit addition to the counter.
constexpr int kMaxBlocksPerCount = 0xFFFFFFFFu / (8 * kSha1BlockLength);

// Hands a failed precondition to the C library's assertion handler.
[[noreturn]] void AssertionFailed(const char* expression,
                                  const char* file,
                                  int line,
                                  const char* function) {
  __assert_fail(expression, file, static_cast<unsigned int>(line), function);
}

// Stops the program like a failed assert(), naming the expression and the
// path's place and function text, whatever NDEBUG says: the hashing
// preconditions hold in release builds too.
#define PM_SHA1_CHECK(expr, path, function) \
  ((expr) ? static_cast<void>(0)            \
          : AssertionFailed(#expr, (path).file, (path).line, (path).function))

// Adds `bits` to the 64-bit bit counter Nh:Nl. Nh wrapping round to 0 on a
// carry means the message has reached 2^64 bits, which SHA-1 cannot describe.
void ctx_counter_add(SHA1Context* ctx, uint32_t bits, const Sha1Path& path) {
  const uint32_t low = ctx->Nl + bits;
  if (low < ctx->Nl) {
    ++ctx->Nh;
    PM_SHA1_CHECK(ctx->Nh > 0, path, counter_function);
  }
  ctx->Nl = low;
}

void StoreBe32(uint8_t* out, uint32_t value) {
  value = __builtin_bswap32(value);
  std::memcpy(out, &value, sizeof value);
}

// --- Portable block step ---------------------------------------------------
//
// The 80 rounds run on general-purpose registers. The message schedule is
// worked out four words at a time in generic 16-byte vectors (plain SSE2 on
// any x86-64), one group of four words ahead of the rounds that use it, so it
// runs beside the rounds instead of lengthening them; W[t] + K[t] is handed
// to the rounds through wk[].

using Words4 = uint32_t __attribute__((vector_size(16)));

constexpr uint32_t RoundConstant(size_t t) {
  return t < 20 ? 0x5A827999 : t < 40 ? 0x6ED9EBA1 : t < 60 ? 0x8F1BBCDC : 0xCA62C1D6;
}

inline uint32_t Rotl(uint32_t x, int n) {
  return (x << n) | (x >> (32 - n));
}

inline Words4 Rotl(Words4 x, int n) {
  return (x << n) | (x >> (32 - n));
}

// Big-endian words to host order: {0x00010203, ...} read as 03 02 01 00.
inline Words4 ByteSwap(Words4 x) {
  x = (x << 16) | (x >> 16);
  return ((x & 0x00FF00FF) << 8) | ((x >> 8) & 0x00FF00FF);
}

// The message schedule of one block: its last 32 words in w[g % 8] and
// W[t] + K[t] for every round in wk[t].
struct Schedule {
  const uint8_t* block;
  Words4 w[8];
  uint32_t wk[80];
};

// Words 4g to 4g+3 of the schedule.
template <size_t g>
[[gnu::always_inline]] inline void ScheduleWords(Schedule& s) {
  Words4 next;
  if constexpr (g < 4) {
    std::memcpy(&next, s.block + 16 * g, sizeof next);
    next = ByteSwap(next);
  } else if constexpr (g < 8) {
    // W[t] = rotl(W[t-3] ^ W[t-8] ^ W[t-14] ^ W[t-16], 1). The last lane
    // needs W[t] of the first lane, so it is computed with 0 there and
    // corrected afterwards (rotl distributes over xor).
    const Words4 zero = {0, 0, 0, 0};
    const Words4 w16 = s.w[(g - 4) % 8];
    const Words4 w14 = __builtin_shufflevector(s.w[(g - 4) % 8], s.w[(g - 3) % 8], 2, 3, 4, 5);
    const Words4 w8 = s.w[(g - 2) % 8];
    const Words4 w3 = __builtin_shufflevector(s.w[(g - 1) % 8], zero, 1, 2, 3, 4);
    next = Rotl(w3 ^ w8 ^ w14 ^ w16, 1);
    next ^= Rotl(__builtin_shufflevector(zero, next, 0, 1, 2, 4), 1);
  } else {
    // From t = 32 on, applying the recurrence to itself gives
    // W[t] = rotl(W[t-6] ^ W[t-16] ^ W[t-28] ^ W[t-32], 2): no lane depends
    // on another.
    const Words4 w6 = __builtin_shufflevector(s.w[(g - 2) % 8], s.w[(g - 1) % 8], 2, 3, 4, 5);
    next = Rotl(w6 ^ s.w[(g - 4) % 8] ^ s.w[(g - 7) % 8] ^ s.w[(g - 8) % 8], 2);
  }
  s.w[g % 8] = next;
  const Words4 with_constant = next + RoundConstant(4 * g);
  std::memcpy(s.wk + 4 * g, &with_constant, sizeof with_constant);
}

// Round t, with the working variables passed in their roles for this round.
template <size_t t>
[[gnu::always_inline]] inline void Round(uint32_t a,
                                         uint32_t& b,
                                         uint32_t c,
                                         uint32_t d,
                                         uint32_t& e,
                                         Schedule& s) {
  if constexpr (t == 0)
    ScheduleWords<0>(s);
  if constexpr (t % 4 == 0 && t < 76)
    ScheduleWords<t / 4 + 1>(s);
  uint32_t f;
  if constexpr (t < 20) {
    f = d ^ (b & (c ^ d));  // choose
  } else if constexpr (t < 40 || t >= 60) {
    f = b ^ c ^ d;  // parity
  } else {
    f = (b & c) + (d & (b ^ c));  // majority; the two terms share no bits
  }
  // Only rotl(a, 5) depends on the previous round; adding it last keeps the
  // critical path at one rotate and one add.
  e += s.wk[t] + f;
  e += Rotl(a, 5);
  b = Rotl(b, 30);
}

// Rounds 5i to 5i+4 for each i; five rounds bring the variables back to
// their starting roles.
template <size_t... i>
[[gnu::always_inline]] inline void Rounds(uint32_t& a,
                                          uint32_t& b,
                                          uint32_t& c,
                                          uint32_t& d,
                                          uint32_t& e,
                                          Schedule& s,
                                          std::index_sequence<i...>) {
  ((Round<5 * i>(a, b, c, d, e, s), Round<5 * i + 1>(e, a, b, c, d, s),
    Round<5 * i + 2>(d, e, a, b, c, s), Round<5 * i + 3>(c, d, e, a, b, s),
    Round<5 * i + 4>(b, c, d, e, a, s)),
   ...);
}

void CompressPortable(uint32_t h[5], const uint8_t* blocks, size_t count) {
  for (; count > 0; --count, blocks += kSha1BlockLength) {
    // Plain variables rather than an array, which the compiler would try to
    // keep in vector registers.
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
    Schedule s;
    s.block = blocks;
    Rounds(a, b, c, d, e, s, std::make_index_sequence<16>());
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
  }
}

void Reset(SHA1Context* ctx) {
  ctx->h[0] = 0x67452301;
  ctx->h[1] = 0xEFCDAB89;
  ctx->h[2] = 0x98BADCFE;
  ctx->h[3] = 0x10325476;
  ctx->h[4] = 0xC3D2E1F0;
  ctx->Nl = 0;
  ctx->Nh = 0;
  ctx->num = 0;
  ctx->block = nullptr;
}

// Adds `len` (> 0) bytes with the path's block step.
void Absorb(SHA1Context* ctx, const uint8_t* data, int len, const Sha1Path& path) {
  if (ctx->num != 0) {
    const int n = std::min(kSha1BlockLength - ctx->num, len);
    std::memcpy(ctx->data + ctx->num, data, n);
    ctx->num += n;
    ctx_counter_add(ctx, 8 * n, path);
    data += n;
    len -= n;
    if (ctx->num == kSha1BlockLength) {
      ctx->block = ctx->data;
      path.compress(ctx->h, ctx->block, 1);
      ctx->num = 0;
    }
  }
  while (len >= kSha1BlockLength) {
    // Full blocks are compressed where they lie, as many as possible in one
    // call; their bits are counted together, as long as that stays below 2^32.
    const int count = std::min(len / kSha1BlockLength, kMaxBlocksPerCount);
    ctx_counter_add(ctx, static_cast<uint32_t>(count) * 8 * kSha1BlockLength, path);
    path.compress(ctx->h, data, count);
    ctx->block = data + (count - 1) * kSha1BlockLength;
    ctx->num = 0;
    data += count * kSha1BlockLength;
    len -= count * kSha1BlockLength;
  }
  if (len > 0) {
    std::memcpy(ctx->data, data, len);
    ctx->num = len;
    ctx_counter_add(ctx, 8 * len, path);
  }
}

// Pads the message and writes the digest, with the path's block step.
void Finish(SHA1Context* ctx, uint8_t* digest, const Sha1Path& path) {
  const int old_num = ctx->num;
  ctx->data[ctx->num++] = 0x80;
  if (old_num < kLengthOffset) {
    std::memset(ctx->data + ctx->num, 0, kLengthOffset - ctx->num);
  } else {
    std::memset(ctx->data + ctx->num, 0, kSha1BlockLength - ctx->num);
    ctx->block = ctx->data;
    path.compress(ctx->h, ctx->block, 1);
    std::memset(ctx->data, 0, kLengthOffset);
  }
  ctx->num = kLengthOffset;
  StoreBe32(ctx->data + kLengthOffset, ctx->Nh);
  StoreBe32(ctx->data + kLengthOffset + 4, ctx->Nl);
  ctx->block = ctx->data;
  path.compress(ctx->h, ctx->block, 1);
  ctx->num = 0;
  for (int i = 0; i < 5; ++i)
    StoreBe32(digest + 4 * i, ctx->h[i]);
}

}  // namespace

namespace internal {

const Sha1Path kSha1Portable = {
    "Portable",
    CompressPortable,
    __FILE__,
    __LINE__,
    "int crypto::sha1_init(crypto::SHA1Context *)",
    "int crypto::sha1_update(crypto::SHA1Context *, const void *, int)",
    "int crypto::sha1_final(crypto::SHA1Context *, uint8_t *)",
    "void (anonymous namespace)::ctx_counter_add(crypto::SHA1Context *, const int)",
};

namespace {

using FeatureQuery = bool (*)();

// A path and the features its block step is compiled for.
struct PathChoice {
  const Sha1Path* path;
  std::span<const FeatureQuery> needs;
};

// The SHA-instruction block step also uses SSSE3 shuffles and SSE4.1 extracts
// (its unit is compiled for all three): a processor or hypervisor that reports
// SHA without them would fault there. Likewise the AVX2 one uses VEX-encoded
// 128-bit instructions (AVX), ANDN and RORX in its rounds, and the SSSE3 block
// step for a last single block. The AVX2 flag includes the OS saving YMM
// state (XCR0).
constexpr FeatureQuery kShaInstructionsNeeds[] = {CpuHasSha, CpuHasSsse3, CpuHasSse41};
#if defined(PACEMETER_SHA1_VECTOR_PATHS)
constexpr FeatureQuery kAvx2Needs[] = {CpuHasAvx2, CpuHasAvx, CpuHasBmi1, CpuHasBmi2, CpuHasSsse3};
constexpr FeatureQuery kSsse3Needs[] = {CpuHasSsse3};
#endif

// In order of preference; the portable path needs nothing and comes last.
constexpr PathChoice kPathsByPreference[] = {
    {&kSha1ShaInstructions, kShaInstructionsNeeds},
#if defined(PACEMETER_SHA1_VECTOR_PATHS)
    {&kSha1Avx2, kAvx2Needs},
    {&kSha1Ssse3, kSsse3Needs},
#endif
    {&kSha1Portable, {}},
};

bool HasAll(std::span<const FeatureQuery> needs) {
  return std::all_of(needs.begin(), needs.end(), [](FeatureQuery has) { return has(); });
}

const Sha1Path& FirstPathThatRunsHere() {
  for (const PathChoice& choice : kPathsByPreference) {
    if (HasAll(choice.needs))
      return *choice.path;
  }
  return kSha1Portable;
}

}  // namespace

// The path chosen on first use.
struct Sha1PathChoice {
  const Sha1Path* path;
};

namespace {

// Asking the flags on every update took six calls (some 10 ns) on a processor
// that takes the AVX2 path, a sixth of a 64-byte update; the flags never
// change within a process, so the choice is made once.
ProcessWide<Sha1PathChoice> g_choice;

std::unique_ptr<Sha1PathChoice> MakeChoice() {
  return std::make_unique<Sha1PathChoice>(Sha1PathChoice{&FirstPathThatRunsHere()});
}

}  // namespace

const Sha1Path& ChosenSha1Path() {
  return *g_choice.Get(MakeChoice)->path;
}

ScopedSha1PathChoiceForTesting::ScopedSha1PathChoiceForTesting() : choice_(g_choice) {}

ScopedSha1PathChoiceForTesting::~ScopedSha1PathChoiceForTesting() = default;

bool Sha1PathRunsHere(const Sha1Path& path) {
  for (const PathChoice& choice : kPathsByPreference) {
    if (choice.path == &path)
      return HasAll(choice.needs);
  }
  return false;
}

int Sha1Init(const Sha1Path& path, SHA1Context* ctx) {
  PM_SHA1_CHECK(ctx, path, init_function);
  Reset(ctx);
  return 1;
}

int Sha1Update(const Sha1Path& path, SHA1Context* ctx, const void* data, int len) {
  PM_SHA1_CHECK(ctx, path, update_function);
  PM_SHA1_CHECK(data, path, update_function);
  PM_SHA1_CHECK(len >= 0, path, update_function);
  if (len == 0)
    return 1;
  Absorb(ctx, static_cast<const uint8_t*>(data), len, path);
  return 1;
}

int Sha1Final(const Sha1Path& path, SHA1Context* ctx, uint8_t* digest) {
  PM_SHA1_CHECK(ctx, path, final_function);
  PM_SHA1_CHECK(digest, path, final_function);
  Finish(ctx, digest, path);
  return 1;
}

int sha1_portable_init(SHA1Context* ctx) {
  return Sha1Init(kSha1Portable, ctx);
}

int sha1_portable_update(SHA1Context* ctx, const void* data, int len) {
  return Sha1Update(kSha1Portable, ctx, data, len);
}

int sha1_portable_final(SHA1Context* ctx, uint8_t* digest) {
  return Sha1Final(kSha1Portable, ctx, digest);
}

void Sha1UpdateInPieces(SHA1Context* ctx, const void* data, size_t size, size_t max_piece) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  do {
    const size_t piece = std::min(size, max_piece);
    sha1_update(ctx, bytes, static_cast<int>(piece));
    bytes += piece;
    size -= piece;
  } while (size > 0);
}

}  // namespace internal

int sha1_init(SHA1Context* ctx) {
  return internal::Sha1Init(internal::ChosenSha1Path(), ctx);
}

int sha1_update(SHA1Context* ctx, const void* data, int len) {
  return internal::Sha1Update(internal::ChosenSha1Path(), ctx, data, len);
}

int sha1_final(SHA1Context* ctx, uint8_t* digest) {
  return internal::Sha1Final(internal::ChosenSha1Path(), ctx, digest);
}

uint8_t* sha1(const void* data, int len, uint8_t* digest) {
  SHA1Context ctx;
  sha1_init(&ctx);
  sha1_update(&ctx, data, len);
  sha1_final(&ctx, digest);
  return digest;
}

std::string sha1_hex(const std::string& bytes) {
  SHA1Context ctx;
  sha1_init(&ctx);
  // A string may be longer than one call can take.
  internal::Sha1UpdateInPieces(&ctx, bytes.data(), bytes.size(), INT_MAX);
  uint8_t digest[kSha1DigestLength];
  sha1_final(&ctx, digest);
  return HexEncode(digest, kSha1DigestLength);
}

}  // namespace pacemeter::crypto
