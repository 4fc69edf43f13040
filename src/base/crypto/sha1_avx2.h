// SHA-1 whose message schedule is worked out for two blocks at once in YMM
// registers (AVX2), each 128-bit half doing what the SSSE3 path does in one
// XMM register, beside the rounds on general-purpose registers, which use
// the BMI1 and BMI2 forms (ANDN, RORX).
//
// Same contracts and results as crypto::sha1_init, sha1_update and
// sha1_final, which forward here on a processor without the SHA instructions
// that has SSSE3, AVX, AVX2, BMI1 and BMI2, with the OS saving YMM state;
// call those. Blocks go two at a time while at least two remain; a last
// single one goes through the SSSE3 block step. x86-64 only, like that path.
#ifndef PACEMETER_BASE_CRYPTO_SHA1_AVX2_H_
#define PACEMETER_BASE_CRYPTO_SHA1_AVX2_H_

#include <cstdint>

#include "base/crypto/sha1.h"
#include "base/crypto/sha1_ssse3.h"

#if defined(PACEMETER_SHA1_VECTOR_PATHS)

namespace pacemeter::crypto {

int sha1_avx2_init(SHA1Context* ctx);
int sha1_avx2_update(SHA1Context* ctx, const void* data, int len);
int sha1_avx2_final(SHA1Context* ctx, uint8_t* digest);

namespace internal {

// The AVX2 path: its block step and texts.
extern const Sha1Path kSha1Avx2;

}  // namespace internal

}  // namespace pacemeter::crypto

#endif  // PACEMETER_SHA1_VECTOR_PATHS

#endif  // PACEMETER_BASE_CRYPTO_SHA1_AVX2_H_
