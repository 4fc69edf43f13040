#include "base/crypto/sha1_ssse3.h"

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

#define PM_SSSE3_TARGET __attribute__((target("ssse3")))

// The schedule W[0..79] in groups of four words: group g is W[4g..4g+3].
// Groups 0 to 3 are the block's words; later ones follow from
//   W[t] = rotl(W[t-3] ^ W[t-8] ^ W[t-14] ^ W[t-16], 1).
// Group g is worked out right after round 4g-13, once rounds 4g-16 to 4g-13
// have read the places it takes in a ring of 16 words of W + K, twelve rounds
// before rounds 4g to 4g+3 use it. After rounds 67, 71, 75 and 79 the next
// block's first four groups are loaded the same way, so its rounds can start
// at once.
struct Schedule {
  __m128i w[8];                 // the last eight groups, group g in w[g % 8]
  alignas(16) uint32_t wk[16];  // W[t] + K[t] of the next rounds, in wk[t % 16]
};

template <int n>
[[gnu::always_inline]] PM_SSSE3_TARGET inline __m128i Rotl4(__m128i x) {
  return _mm_or_si128(_mm_slli_epi32(x, n), _mm_srli_epi32(x, 32 - n));
}

// Group g (0 to 3) of `block`: big-endian words in host order.
template <int g>
[[gnu::always_inline]] PM_SSSE3_TARGET inline void LoadGroup(Schedule& s,
                                                             const uint8_t* block,
                                                             __m128i swap) {
  const __m128i w =
      _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * g)), swap);
  s.w[g] = w;
  _mm_store_si128(reinterpret_cast<__m128i*>(s.wk + 4 * g),
                  _mm_add_epi32(w, _mm_set1_epi32(static_cast<int>(RoundConstant(0)))));
}

// Group g (4 to 19) from the earlier ones.
template <int g>
[[gnu::always_inline]] PM_SSSE3_TARGET inline void ComputeGroup(Schedule& s) {
  __m128i w;
  if constexpr (g < 8) {
    // W[t-3] of the last lane is W[4g], being computed: it is taken as 0 and
    // the lane corrected afterwards, since rotl distributes over xor:
    // W[4g+3] ^= rotl(W[4g], 1) = rotl(x[0], 2).
    const __m128i w16 = s.w[g - 4];
    const __m128i w14 = _mm_alignr_epi8(s.w[g - 3], s.w[g - 4], 8);
    const __m128i w8 = s.w[(g - 2) % 8];
    const __m128i w3 = _mm_srli_si128(s.w[g - 1], 4);
    const __m128i x = _mm_xor_si128(_mm_xor_si128(w16, w14), _mm_xor_si128(w8, w3));
    w = _mm_xor_si128(Rotl4<1>(x), Rotl4<2>(_mm_slli_si128(x, 12)));
  } else {
    // From t = 32 on, the recurrence applied to itself gives
    // W[t] = rotl(W[t-6] ^ W[t-16] ^ W[t-28] ^ W[t-32], 2): no lane depends
    // on another.
    const __m128i w6 = _mm_alignr_epi8(s.w[(g - 1) % 8], s.w[(g - 2) % 8], 8);
    const __m128i x = _mm_xor_si128(_mm_xor_si128(w6, s.w[(g - 4) % 8]),
                                    _mm_xor_si128(s.w[(g - 7) % 8], s.w[(g - 8) % 8]));
    w = Rotl4<2>(x);
  }
  s.w[g % 8] = w;
  _mm_store_si128(reinterpret_cast<__m128i*>(s.wk + (4 * g) % 16),
                  _mm_add_epi32(w, _mm_set1_epi32(static_cast<int>(RoundConstant(4 * g)))));
}

// Round t, then, once rounds 4j to 4j+3 have read their words, group j + 4
// into their places: of this block up to group 19, then groups 0 to 3 of
// `next`.
template <int t>
[[gnu::always_inline]] PM_SSSE3_TARGET inline void Step(uint32_t a,
                                                        uint32_t& b,
                                                        uint32_t c,
                                                        uint32_t d,
                                                        uint32_t& e,
                                                        Schedule& s,
                                                        const uint8_t* next,
                                                        __m128i swap) {
  Round<t, Choose::kXorForm>(a, b, c, d, e, s.wk[t % 16]);
  if constexpr (t % 4 == 3) {
    constexpr int g = t / 4 + 4;
    if constexpr (g < 20)
      ComputeGroup<g>(s);
    else
      LoadGroup<g - 20>(s, next, swap);
  }
}

// Rounds 5i to 5i+4 for each i; five rounds bring the variables back to
// their starting roles.
template <int... i>
[[gnu::always_inline]] PM_SSSE3_TARGET inline void Steps(uint32_t& a,
                                                         uint32_t& b,
                                                         uint32_t& c,
                                                         uint32_t& d,
                                                         uint32_t& e,
                                                         Schedule& s,
                                                         const uint8_t* next,
                                                         __m128i swap,
                                                         std::integer_sequence<int, i...>) {
  ((Step<5 * i>(a, b, c, d, e, s, next, swap), Step<5 * i + 1>(e, a, b, c, d, s, next, swap),
    Step<5 * i + 2>(d, e, a, b, c, s, next, swap), Step<5 * i + 3>(c, d, e, a, b, s, next, swap),
    Step<5 * i + 4>(b, c, d, e, a, s, next, swap)),
   ...);
}

}  // namespace

namespace internal {

// The block step: the chaining values stay in registers from the first block
// to the last.
PM_SSSE3_TARGET void Sha1CompressSsse3(uint32_t h[5], const uint8_t* blocks, size_t count) {
  if (count == 0)
    return;
  const __m128i swap = _mm_set_epi8(12, 13, 14, 15, 8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3);
  Schedule s;
  LoadGroup<0>(s, blocks, swap);
  LoadGroup<1>(s, blocks, swap);
  LoadGroup<2>(s, blocks, swap);
  LoadGroup<3>(s, blocks, swap);
  uint32_t h0 = h[0], h1 = h[1], h2 = h[2], h3 = h[3], h4 = h[4];
  for (;;) {
    // The last block loads itself again as "next": harmless, and no branch.
    const uint8_t* next = count > 1 ? blocks + kSha1BlockLength : blocks;
    uint32_t a = h0, b = h1, c = h2, d = h3, e = h4;
    Steps(a, b, c, d, e, s, next, swap, std::make_integer_sequence<int, 16>());
    h0 += a;
    h1 += b;
    h2 += c;
    h3 += d;
    h4 += e;
    if (--count == 0)
      break;
    blocks = next;
  }
  h[0] = h0;
  h[1] = h1;
  h[2] = h2;
  h[3] = h3;
  h[4] = h4;
}

const Sha1Path kSha1Ssse3 = {
    "Ssse3",
    Sha1CompressSsse3,
    __FILE__,
    __LINE__,
    "int crypto::sha1_ssse3_init(crypto::SHA1Context *)",
    "int crypto::sha1_ssse3_update(crypto::SHA1Context *, const void *, int)",
    "int crypto::sha1_ssse3_final(crypto::SHA1Context *, uint8_t *)",
    "void (anonymous namespace)::ctx_counter_add(T *, const uint32_t) [T = crypto::SHA1Context]",
};

}  // namespace internal

int sha1_ssse3_init(SHA1Context* ctx) {
  return internal::Sha1Init(internal::kSha1Ssse3, ctx);
}

int sha1_ssse3_update(SHA1Context* ctx, const void* data, int len) {
  return internal::Sha1Update(internal::kSha1Ssse3, ctx, data, len);
}

int sha1_ssse3_final(SHA1Context* ctx, uint8_t* digest) {
  return internal::Sha1Final(internal::kSha1Ssse3, ctx, digest);
}

}  // namespace pacemeter::crypto

#endif  // PACEMETER_SHA1_VECTOR_PATHS
