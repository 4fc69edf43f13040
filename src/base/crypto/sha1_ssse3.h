// SHA-1 whose message schedule is worked out four words at a time in XMM
// registers with SSSE3 shuffles, beside the 80 rounds on general-purpose
// registers (sha1_avx2.h has the two-block variant).
//
// Same contracts and results as crypto::sha1_init, sha1_update and
// sha1_final, which forward here on a processor with SSSE3 but neither the
// SHA instructions nor what the AVX2 path needs; call those. Only the block
// step is compiled for SSSE3, so the library still builds and starts on any
// x86-64.
//
// x86-64 only (PACEMETER_SHA1_VECTOR_PATHS): the schedule keeps eight XMM
// registers of history besides its temporaries, more than the eight a 32-bit
// build has, and there the portable path is taken instead.
#ifndef PACEMETER_BASE_CRYPTO_SHA1_SSSE3_H_
#define PACEMETER_BASE_CRYPTO_SHA1_SSSE3_H_

#include <cstddef>
#include <cstdint>

#include "base/crypto/sha1.h"

#if defined(__x86_64__)
#define PACEMETER_SHA1_VECTOR_PATHS 1
#endif

#if defined(PACEMETER_SHA1_VECTOR_PATHS)

namespace pacemeter::crypto {

int sha1_ssse3_init(SHA1Context* ctx);
int sha1_ssse3_update(SHA1Context* ctx, const void* data, int len);
int sha1_ssse3_final(SHA1Context* ctx, uint8_t* digest);

namespace internal {

// The SSSE3 path: its block step and texts.
extern const Sha1Path kSha1Ssse3;

// Its block step, which the AVX2 path also takes for a single block.
void Sha1CompressSsse3(uint32_t h[5], const uint8_t* blocks, size_t count);

}  // namespace internal

}  // namespace pacemeter::crypto

#endif  // PACEMETER_SHA1_VECTOR_PATHS

#endif  // PACEMETER_BASE_CRYPTO_SHA1_SSSE3_H_
