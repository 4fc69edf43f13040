// SHA-1 digests (FIPS 180-4): an incremental interface and two one-call forms.
//
//   crypto::SHA1Context ctx;
//   crypto::sha1_init(&ctx);
//   crypto::sha1_update(&ctx, "ab", 2);
//   crypto::sha1_update(&ctx, "c", 1);
//   uint8_t digest[20];
//   crypto::sha1_final(&ctx, digest);  // a9993e36 4706816a ba3e2571 ...
//
//   crypto::sha1_hex("abc") -> "a9993e364706816aba3e25717850c26c9cd0d89d"
//
// Four implementations give identical results; they differ in the block step
// only. init, update and final take the first this processor runs, chosen
// from the processor feature flags on first use, in this order:
//   - the SHA instructions (sha1_shani.h), with SSSE3 and SSE4.1;
//   - AVX2 (sha1_avx2.h): two blocks' message schedules at once in YMM
//     registers, with AVX, BMI1, BMI2 and SSSE3 (x86-64 only);
//   - SSSE3 (sha1_ssse3.h): the schedule four words at a time in XMM
//     registers (x86-64 only);
//   - the portable one (sha1.cc).
// The flags never change within a process, so neither does the choice, and a
// context always stays with the implementation that began it.
//
// Misuse (a missing context, data or digest pointer, a negative length, a
// message of 2^64 bits or more) stops the program through the C library's
// assertion handler, in every build type. Every function returns 1.
#ifndef PACEMETER_BASE_CRYPTO_SHA1_H_
#define PACEMETER_BASE_CRYPTO_SHA1_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/crypto/processor_features.h"
#include "base/process_wide.h"

namespace pacemeter::crypto {

inline constexpr int kSha1DigestLength = 20;
inline constexpr int kSha1BlockLength = 64;

// Shared by every path; a plain record that needs no clean-up.
struct SHA1Context {
  uint32_t h[5];  // chaining values h0 to h4
  uint32_t Nl;    // low and high 32 bits of the number of message bits
  uint32_t Nh;    // processed or buffered
  int32_t num;    // bytes waiting in `data`, 0 to 63 between calls
  // The 64 bytes the block step reads next: `data` or a place in the
  // caller's input (full blocks are compressed where they lie).
  const uint8_t* block;
  uint8_t data[kSha1BlockLength];  // an incomplete block
};

// Starts a message: the initial hash value, counters at 0.
int sha1_init(SHA1Context* ctx);
// Adds `len` (0 or more) bytes. `data` must not be null, even for len 0.
int sha1_update(SHA1Context* ctx, const void* data, int len);
// Pads the message and writes the 20-byte digest. The context then holds a
// finished state and must be initialised again before the next message.
int sha1_final(SHA1Context* ctx, uint8_t* digest);

// The digest of `len` bytes, written to `digest`, which is returned.
uint8_t* sha1(const void* data, int len, uint8_t* digest);

// 40 lower-case hex digits of the digest of the bytes.
[[nodiscard]] std::string sha1_hex(const std::string& bytes);

namespace internal {

// The portable implementation without the choice of sha1_init, sha1_update
// and sha1_final, for tests and benchmarks on machines with SHA instructions.
int sha1_portable_init(SHA1Context* ctx);
int sha1_portable_update(SHA1Context* ctx, const void* data, int len);
int sha1_portable_final(SHA1Context* ctx, uint8_t* digest);

// Compresses `count` consecutive 64-byte blocks starting at `blocks` into h.
using Sha1CompressFn = void (*)(uint32_t h[5], const uint8_t* blocks, size_t count);

// One implementation of SHA-1. Everything but the block step is shared, so a
// path is its block step and the texts its failed preconditions report.
//
// The function texts are written out, not taken from __PRETTY_FUNCTION__: the
// checks run in the shared Sha1Init, Sha1Update and Sha1Final, yet must name
// the public function of their path, in the short form callers have always
// seen (crypto::, without the enclosing namespace), whatever the compiler.
struct Sha1Path {
  const char* name;
  Sha1CompressFn compress;
  // Where the path is defined; a failed precondition names this place.
  const char* file;
  int line;
  const char* init_function;
  const char* update_function;
  const char* final_function;
  const char* counter_function;  // a message of 2^64 bits or more
};

// The portable path (plain SSE2 vectors for the schedule, which every x86-64
// and the 32-bit build's target have); the others are in sha1_shani.h,
// sha1_avx2.h and sha1_ssse3.h.
extern const Sha1Path kSha1Portable;

// The path sha1_init, sha1_update and sha1_final take on this processor: the
// first of SHA instructions, AVX2, SSSE3 and portable whose features the
// processor flags report. Chosen on the first call (thread-safe) and kept.
[[nodiscard]] const Sha1Path& ChosenSha1Path();

struct Sha1PathChoice;

// For tests and benchmarks: while it lives, the processor flags are detected
// again, from the CPUID source installed, and the path is chosen again from
// them on the next call; then the previous flags and choice are back.
class ScopedSha1PathChoiceForTesting {
 public:
  ScopedSha1PathChoiceForTesting();
  ~ScopedSha1PathChoiceForTesting();
  ScopedSha1PathChoiceForTesting(const ScopedSha1PathChoiceForTesting&) = delete;
  ScopedSha1PathChoiceForTesting& operator=(const ScopedSha1PathChoiceForTesting&) = delete;

 private:
  pacemeter::internal::ScopedProcessorFeaturesForTesting features_;
  ScopedProcessWideOverride<Sha1PathChoice> choice_;
};

// Whether this processor has everything `path` is compiled for (always true
// for the portable path; false for a path this build does not have).
[[nodiscard]] bool Sha1PathRunsHere(const Sha1Path& path);

// init, update and final of `path`: the preconditions are checked first and
// reported with the path's texts.
int Sha1Init(const Sha1Path& path, SHA1Context* ctx);
int Sha1Update(const Sha1Path& path, SHA1Context* ctx, const void* data, int len);
int Sha1Final(const Sha1Path& path, SHA1Context* ctx, uint8_t* digest);

// Feeds `size` bytes to sha1_update in pieces of at most `max_piece` (>= 1)
// bytes, so that inputs above 2^31 - 1 bytes are hashed whole. Size 0 still
// makes one call of length 0.
void Sha1UpdateInPieces(SHA1Context* ctx, const void* data, size_t size, size_t max_piece);

}  // namespace internal

}  // namespace pacemeter::crypto

#endif  // PACEMETER_BASE_CRYPTO_SHA1_H_
