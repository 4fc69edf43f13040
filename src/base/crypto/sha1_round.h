// One SHA-1 round on general-purpose registers, shared by the block steps
// that work out the message schedule in vector registers (sha1_ssse3.cc,
// sha1_avx2.cc). Those hand each round W[t] + K[t] from a small buffer; the
// round adds it in and rotates the working variables' roles by the caller
// passing them in a different order.
//
// Everything here has internal linkage and no target attribute: it is
// inlined into each block step and compiled for that step's instruction set
// (with BMI1 and BMI2 the rotates become RORX and the choose function ANDN),
// and never emitted as a shared out-of-line copy that a processor without
// that set could reach.
#ifndef PACEMETER_BASE_CRYPTO_SHA1_ROUND_H_
#define PACEMETER_BASE_CRYPTO_SHA1_ROUND_H_

#include <cstdint>

namespace pacemeter::crypto::internal::sha1_round {

// K[t] of FIPS 180-4, for rounds t to t + 3 as well (they share it).
static constexpr uint32_t RoundConstant(int t) {
  return t < 20 ? 0x5A827999 : t < 40 ? 0x6ED9EBA1 : t < 60 ? 0x8F1BBCDC : 0xCA62C1D6;
}

template <int n>
[[gnu::always_inline]] static inline uint32_t Rotl(uint32_t x) {
  return (x << n) | (x >> (32 - n));
}

// How rounds 0 to 19 form the choose function (b & c) | (~b & d). With ANDN
// (BMI1) its two terms, which share no bits, are added to e on their own and
// neither waits for the other; without it d ^ (b & (c ^ d)) takes fewer
// instructions.
enum class Choose { kXorForm, kAndNotForm };

// Round t with a to e in their roles for this round; `wk` is W[t] + K[t].
// Only rotl(a, 5) depends on the previous round, so it is added last: the
// chain from one round to the next is one rotate and one add. The compiler
// may still reassociate the sum; pinning the order with an empty asm on e
// measured no faster, and slower on 64-byte updates.
template <int t, Choose choose>
[[gnu::always_inline]] static inline void Round(uint32_t a,
                                                uint32_t& b,
                                                uint32_t c,
                                                uint32_t d,
                                                uint32_t& e,
                                                uint32_t wk) {
  e += wk;
  if constexpr (t < 20 && choose == Choose::kAndNotForm) {
    e += b & c;
    e += ~b & d;
  } else if constexpr (t < 20) {
    e += d ^ (b & (c ^ d));
  } else if constexpr (t < 40 || t >= 60) {
    e += b ^ c ^ d;  // parity
  } else {
    // majority: (b & c) + (d & (b ^ c)), again two terms without common bits.
    e += b & c;
    e += d & (b ^ c);
  }
  e += Rotl<5>(a);
  b = Rotl<30>(b);
}

}  // namespace pacemeter::crypto::internal::sha1_round

#endif  // PACEMETER_BASE_CRYPTO_SHA1_ROUND_H_
