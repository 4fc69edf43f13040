#include "base/crypto/sha1_avx2.h"

#if defined(PACEMETER_SHA1_VECTOR_PATHS)

#include <immintrin.h>

#include <cstddef>
#include <utility>

#include "base/crypto/sha1_round.h"

namespace pacemeter::crypto {

namespace {

using internal::sha1_round::Choose;
using internal::sha1_round::Round;
using internal::sha1_round::RoundConstant;

#define PM_AVX2_TARGET __attribute__((target("avx2,bmi,bmi2")))

// The schedules of two blocks, A in the low and B in the high 128 bits of
// each YMM register; group g is W[4g..4g+3] of both. The recurrence is the
// SSSE3 path's, and the shifts and byte alignments it takes work within each
// 128-bit half, so one instruction does both blocks.
//
// All 80 W + K of both blocks are kept: group g is worked out, both halves at
// once, right after A's round 4g-13, while B's rounds, which come after, need
// no schedule work; after B's rounds 67, 71, 75 and 79 the next pair's first
// four groups are loaded, so its rounds can start at once.
struct PairSchedule {
  __m256i w[8];  // the last eight groups, group g in w[g % 8]
  // W[t] + K[t] of A at wk[8 (t / 4) + t % 4], of B four words further.
  alignas(32) uint32_t wk[160];
};

template <int n>
[[gnu::always_inline]] PM_AVX2_TARGET inline __m256i Rotl8(__m256i x) {
  return _mm256_or_si256(_mm256_slli_epi32(x, n), _mm256_srli_epi32(x, 32 - n));
}

// Keeps group g and hands its W + K to both blocks' rounds, each half stored
// on its own: A's rounds read theirs back soon after, while the store may
// still be on its way to the cache.
template <int g>
[[gnu::always_inline]] PM_AVX2_TARGET inline void StoreGroup(PairSchedule& s, __m256i w) {
  s.w[g % 8] = w;
  const __m256i wk = _mm256_add_epi32(w, _mm256_set1_epi32(static_cast<int>(RoundConstant(4 * g))));
  _mm_store_si128(reinterpret_cast<__m128i*>(s.wk + 8 * g), _mm256_castsi256_si128(wk));
  _mm_store_si128(reinterpret_cast<__m128i*>(s.wk + 8 * g + 4), _mm256_extracti128_si256(wk, 1));
}

// Group g (0 to 3) of blocks `a` and `b`: big-endian words in host order.
template <int g>
[[gnu::always_inline]] PM_AVX2_TARGET inline void LoadGroup(PairSchedule& s,
                                                            const uint8_t* a,
                                                            const uint8_t* b,
                                                            __m256i swap) {
  const __m256i raw = _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 16 * g))),
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 16 * g)), 1);
  StoreGroup<g>(s, _mm256_shuffle_epi8(raw, swap));
}

// Group g (4 to 19) from the earlier ones; see sha1_ssse3.cc for the steps.
template <int g>
[[gnu::always_inline]] PM_AVX2_TARGET inline void ComputeGroup(PairSchedule& s) {
  __m256i w;
  if constexpr (g < 8) {
    const __m256i w16 = s.w[g - 4];
    const __m256i w14 = _mm256_alignr_epi8(s.w[g - 3], s.w[g - 4], 8);
    const __m256i w8 = s.w[(g - 2) % 8];
    const __m256i w3 = _mm256_srli_si256(s.w[g - 1], 4);
    const __m256i x = _mm256_xor_si256(_mm256_xor_si256(w16, w14), _mm256_xor_si256(w8, w3));
    w = _mm256_xor_si256(Rotl8<1>(x), Rotl8<2>(_mm256_slli_si256(x, 12)));
  } else {
    const __m256i w6 = _mm256_alignr_epi8(s.w[(g - 1) % 8], s.w[(g - 2) % 8], 8);
    const __m256i x = _mm256_xor_si256(_mm256_xor_si256(w6, s.w[(g - 4) % 8]),
                                       _mm256_xor_si256(s.w[(g - 7) % 8], s.w[(g - 8) % 8]));
    w = Rotl8<2>(x);
  }
  StoreGroup<g>(s, w);
}

// Round t of block A (half 0) or B (half 1), then the schedule work that
// follows it.
template <int half, int t>
[[gnu::always_inline]] PM_AVX2_TARGET inline void Step(uint32_t a,
                                                       uint32_t& b,
                                                       uint32_t c,
                                                       uint32_t d,
                                                       uint32_t& e,
                                                       PairSchedule& s,
                                                       const uint8_t* next,
                                                       __m256i swap) {
  Round<t, Choose::kAndNotForm>(a, b, c, d, e, s.wk[8 * (t / 4) + 4 * half + t % 4]);
  if constexpr (t % 4 == 3) {
    if constexpr (half == 0 && t < 64)
      ComputeGroup<t / 4 + 4>(s);
    if constexpr (half == 1 && t >= 64)
      LoadGroup<(t - 64) / 4>(s, next, next + kSha1BlockLength, swap);
  }
}

// Rounds 5i to 5i+4 of one block for each i.
template <int half, int... i>
[[gnu::always_inline]] PM_AVX2_TARGET inline void Steps(uint32_t& a,
                                                        uint32_t& b,
                                                        uint32_t& c,
                                                        uint32_t& d,
                                                        uint32_t& e,
                                                        PairSchedule& s,
                                                        const uint8_t* next,
                                                        __m256i swap,
                                                        std::integer_sequence<int, i...>) {
  ((Step<half, 5 * i>(a, b, c, d, e, s, next, swap),
    Step<half, 5 * i + 1>(e, a, b, c, d, s, next, swap),
    Step<half, 5 * i + 2>(d, e, a, b, c, s, next, swap),
    Step<half, 5 * i + 3>(c, d, e, a, b, s, next, swap),
    Step<half, 5 * i + 4>(b, c, d, e, a, s, next, swap)),
   ...);
}

// The chaining values are plain variables, which the compiler keeps in
// registers from one block to the next.
struct State {
  uint32_t h0, h1, h2, h3, h4;
};

template <int half>
[[gnu::always_inline]] PM_AVX2_TARGET inline void Block(State& h,
                                                        PairSchedule& s,
                                                        const uint8_t* next,
                                                        __m256i swap) {
  uint32_t a = h.h0, b = h.h1, c = h.h2, d = h.h3, e = h.h4;
  Steps<half>(a, b, c, d, e, s, next, swap, std::make_integer_sequence<int, 16>());
  h.h0 += a;
  h.h1 += b;
  h.h2 += c;
  h.h3 += d;
  h.h4 += e;
}

// Not inlined: its frame, 32-byte aligned for the schedule, is set up only
// when there are pairs.
[[gnu::noinline]] PM_AVX2_TARGET void CompressPairs(uint32_t h[5],
                                                    const uint8_t* blocks,
                                                    size_t pairs) {
  const __m256i swap = _mm256_set_epi8(12, 13, 14, 15, 8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3,  //
                                       12, 13, 14, 15, 8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3);
  PairSchedule s;
  LoadGroup<0>(s, blocks, blocks + kSha1BlockLength, swap);
  LoadGroup<1>(s, blocks, blocks + kSha1BlockLength, swap);
  LoadGroup<2>(s, blocks, blocks + kSha1BlockLength, swap);
  LoadGroup<3>(s, blocks, blocks + kSha1BlockLength, swap);
  State state = {h[0], h[1], h[2], h[3], h[4]};
  for (; pairs > 0; --pairs, blocks += 2 * kSha1BlockLength) {
    // The last pair loads itself again as "next": harmless, and no branch.
    const uint8_t* next = pairs > 1 ? blocks + 2 * kSha1BlockLength : blocks;
    Block<0>(state, s, next, swap);
    Block<1>(state, s, next, swap);
  }
  h[0] = state.h0;
  h[1] = state.h1;
  h[2] = state.h2;
  h[3] = state.h3;
  h[4] = state.h4;
}

// The block step: pairs of blocks, then a last single one on the SSSE3 path
// (also the whole of a 64-byte update).
PM_AVX2_TARGET void CompressAvx2(uint32_t h[5], const uint8_t* blocks, size_t count) {
  if (count == 1)  // first, and a plain jump
    return internal::Sha1CompressSsse3(h, blocks, 1);
  if (count >= 2)
    CompressPairs(h, blocks, count / 2);
  if (count % 2 != 0)
    internal::Sha1CompressSsse3(h, blocks + (count - 1) * kSha1BlockLength, 1);
}

}  // namespace

namespace internal {

const Sha1Path kSha1Avx2 = {
    "Avx2",
    CompressAvx2,
    __FILE__,
    __LINE__,
    "int crypto::sha1_avx2_init(crypto::SHA1Context *)",
    "int crypto::sha1_avx2_update(crypto::SHA1Context *, const void *, int)",
    "int crypto::sha1_avx2_final(crypto::SHA1Context *, uint8_t *)",
    "void (anonymous namespace)::ctx_counter_add(T *, const uint32_t) [T = crypto::SHA1Context]",
};

}  // namespace internal

int sha1_avx2_init(SHA1Context* ctx) {
  return internal::Sha1Init(internal::kSha1Avx2, ctx);
}

int sha1_avx2_update(SHA1Context* ctx, const void* data, int len) {
  return internal::Sha1Update(internal::kSha1Avx2, ctx, data, len);
}

int sha1_avx2_final(SHA1Context* ctx, uint8_t* digest) {
  return internal::Sha1Final(internal::kSha1Avx2, ctx, digest);
}

}  // namespace pacemeter::crypto

#endif  // PACEMETER_SHA1_VECTOR_PATHS
