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
#include <utility>

#include "base/crypto/processor_features.h"
#include "base/crypto/sha1_shani.h"
#include "base/string_util.h"

namespace crypto {

namespace {

constexpr char kInitFunction[] = "int crypto::sha1_init(crypto::SHA1Context *)";
constexpr char kUpdateFunction[] =
    "int crypto::sha1_update(crypto::SHA1Context *, const void *, int)";
constexpr char kFinalFunction[] = "int crypto::sha1_final(crypto::SHA1Context *, uint8_t *)";
constexpr char kCounterFunction[] =
    "void (anonymous namespace)::ctx_counter_add(crypto::SHA1Context *, const int)";

// Offset of the length field in the last block.
constexpr int kLengthOffset = 56;

// Adds `bits` to the 64-bit bit counter Nh:Nl. A carry out of Nh means the
// message has reached 2^64 bits, which SHA-1 cannot describe.
void ctx_counter_add(SHA1Context* ctx, uint32_t bits, const internal::Sha1CounterSite& site) {
  const uint32_t low = ctx->Nl + bits;
  if (low < ctx->Nl) {
    ++ctx->Nh;
    if (!(ctx->Nh > 0)) {
      internal::Sha1AssertionFailed("ctx->Nh > 0", site.file, site.line, site.function);
    }
  }
  ctx->Nl = low;
}

void StoreBe32(uint8_t* out, uint32_t value) {
  out[0] = static_cast<uint8_t>(value >> 24);
  out[1] = static_cast<uint8_t>(value >> 16);
  out[2] = static_cast<uint8_t>(value >> 8);
  out[3] = static_cast<uint8_t>(value);
}

// --- Portable block step ---------------------------------------------------

inline uint32_t Rotl(uint32_t x, int n) {
  return (x << n) | (x >> (32 - n));
}

inline uint32_t LoadBe32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return __builtin_bswap32(v);
}

// Round t of the compression. The five working variables live in v[] and
// change roles every round instead of being shifted: in round t, a is v[-t
// mod 5], b the next one and so on. The message schedule is a rolling window
// of 16 words. All indices are constants, so once the 80 rounds are inlined
// the compiler keeps everything in registers (or spill slots), unrolled.
template <size_t t>
[[gnu::always_inline]] inline void Round(uint32_t* v, uint32_t* w, const uint8_t* block) {
  constexpr size_t a = (5 - t % 5) % 5;
  constexpr size_t b = (a + 1) % 5;
  constexpr size_t c = (a + 2) % 5;
  constexpr size_t d = (a + 3) % 5;
  constexpr size_t e = (a + 4) % 5;
  uint32_t x;
  if constexpr (t < 16) {
    x = w[t] = LoadBe32(block + 4 * t);
  } else {
    x = w[t & 15] = Rotl(w[(t - 3) & 15] ^ w[(t - 8) & 15] ^ w[(t - 14) & 15] ^ w[t & 15], 1);
  }
  uint32_t f;
  uint32_t k;
  if constexpr (t < 20) {
    f = v[d] ^ (v[b] & (v[c] ^ v[d]));  // choose
    k = 0x5A827999;
  } else if constexpr (t < 40) {
    f = v[b] ^ v[c] ^ v[d];  // parity
    k = 0x6ED9EBA1;
  } else if constexpr (t < 60) {
    f = (v[b] & v[c]) + (v[d] & (v[b] ^ v[c]));  // majority; the terms share no bits
    k = 0x8F1BBCDC;
  } else {
    f = v[b] ^ v[c] ^ v[d];
    k = 0xCA62C1D6;
  }
  // Only Rotl(a, 5) depends on the previous round's result; adding it last
  // keeps the critical path at one rotate and one add.
  v[e] += x + k + f;
  v[e] += Rotl(v[a], 5);
  v[b] = Rotl(v[b], 30);
}

template <size_t... t>
[[gnu::always_inline]] inline void Rounds(uint32_t* v,
                                          uint32_t* w,
                                          const uint8_t* block,
                                          std::index_sequence<t...>) {
  (Round<t>(v, w, block), ...);
}

void CompressPortable(uint32_t h[5], const uint8_t* blocks, size_t count) {
  for (; count > 0; --count, blocks += kSha1BlockLength) {
    uint32_t v[5] = {h[0], h[1], h[2], h[3], h[4]};
    uint32_t w[16];
    Rounds(v, w, blocks, std::make_index_sequence<80>());
    // After 80 rounds (a multiple of 5) the roles are back where they began.
    for (int i = 0; i < 5; ++i)
      h[i] += v[i];
  }
}

// Reported as the site of a bit counter overflow on this path.
constexpr internal::Sha1CounterSite kCounterSite = {__FILE__, __LINE__, kCounterFunction};

}  // namespace

namespace internal {

void Sha1AssertionFailed(const char* expression, const char* file, int line, const char* function) {
  __assert_fail(expression, file, static_cast<unsigned int>(line), function);
}

void Sha1Reset(SHA1Context* ctx) {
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

void Sha1Absorb(SHA1Context* ctx,
                const uint8_t* data,
                int len,
                Sha1CompressFn compress,
                const Sha1CounterSite& counter_site) {
  if (ctx->num != 0) {
    const int n = std::min(kSha1BlockLength - ctx->num, len);
    std::memcpy(ctx->data + ctx->num, data, n);
    ctx->num += n;
    ctx_counter_add(ctx, 8 * n, counter_site);
    data += n;
    len -= n;
    if (ctx->num == kSha1BlockLength) {
      ctx->block = ctx->data;
      compress(ctx->h, ctx->block, 1);
      ctx->num = 0;
    }
  }
  if (len >= kSha1BlockLength) {
    // Every full block is compressed where it lies, all in one call.
    const size_t count = len / kSha1BlockLength;
    for (size_t i = 0; i < count; ++i)
      ctx_counter_add(ctx, 8 * kSha1BlockLength, counter_site);
    compress(ctx->h, data, count);
    ctx->block = data + (count - 1) * kSha1BlockLength;
    ctx->num = 0;
    data += count * kSha1BlockLength;
    len -= static_cast<int>(count * kSha1BlockLength);
  }
  if (len > 0) {
    std::memcpy(ctx->data, data, len);
    ctx->num = len;
    ctx_counter_add(ctx, 8 * len, counter_site);
  }
}

void Sha1Finish(SHA1Context* ctx, uint8_t* digest, Sha1CompressFn compress) {
  const int old_num = ctx->num;
  ctx->data[ctx->num++] = 0x80;
  if (old_num < kLengthOffset) {
    std::memset(ctx->data + ctx->num, 0, kLengthOffset - ctx->num);
  } else {
    std::memset(ctx->data + ctx->num, 0, kSha1BlockLength - ctx->num);
    ctx->block = ctx->data;
    compress(ctx->h, ctx->block, 1);
    std::memset(ctx->data, 0, kLengthOffset);
  }
  ctx->num = kLengthOffset;
  StoreBe32(ctx->data + 56, ctx->Nh);
  StoreBe32(ctx->data + 60, ctx->Nl);
  ctx->block = ctx->data;
  compress(ctx->h, ctx->block, 1);
  ctx->num = 0;
  for (int i = 0; i < 5; ++i)
    StoreBe32(digest + 4 * i, ctx->h[i]);
}

int sha1_portable_init(SHA1Context* ctx) {
  PM_SHA1_ASSERT(ctx, kInitFunction);
  Sha1Reset(ctx);
  return 1;
}

int sha1_portable_update(SHA1Context* ctx, const void* data, int len) {
  PM_SHA1_ASSERT(ctx, kUpdateFunction);
  PM_SHA1_ASSERT(data, kUpdateFunction);
  PM_SHA1_ASSERT(len >= 0, kUpdateFunction);
  if (len == 0)
    return 1;
  Sha1Absorb(ctx, static_cast<const uint8_t*>(data), len, CompressPortable, kCounterSite);
  return 1;
}

int sha1_portable_final(SHA1Context* ctx, uint8_t* digest) {
  PM_SHA1_ASSERT(ctx, kFinalFunction);
  PM_SHA1_ASSERT(digest, kFinalFunction);
  Sha1Finish(ctx, digest, CompressPortable);
  return 1;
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
  if (CpuHasSha())
    return sha1_shani_init(ctx);
  return internal::sha1_portable_init(ctx);
}

int sha1_update(SHA1Context* ctx, const void* data, int len) {
  if (CpuHasSha())
    return sha1_shani_update(ctx, data, len);
  return internal::sha1_portable_update(ctx, data, len);
}

int sha1_final(SHA1Context* ctx, uint8_t* digest) {
  if (CpuHasSha())
    return sha1_shani_final(ctx, digest);
  return internal::sha1_portable_final(ctx, digest);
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

}  // namespace crypto
