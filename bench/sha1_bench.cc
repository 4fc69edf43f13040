// SHA-1 throughput: each of our paths (SHA instructions, AVX2, SSSE3,
// portable) reached directly, and OpenSSL's SHA-1, each hashing one whole
// message (init, update, final) per iteration; the ..._Stream64 variants feed
// the message 64 bytes per update, as a caller hashing block by block does.
// bench/sha1_ratios.py runs this with OpenSSL as is and with its SHA (and
// AVX2, AVX) code masked, and prints our/OpenSSL ratios.

// OpenSSL's low-level SHA-1 calls its assembly directly; the EVP interface
// would add a provider lookup to every short message.
#define OPENSSL_SUPPRESS_DEPRECATED

#include <benchmark/benchmark.h>
#include <openssl/sha.h>

#include <cstdint>
#include <vector>

#include "base/crypto/processor_features.h"
#include "base/crypto/sha1.h"
#include "base/crypto/sha1_avx2.h"
#include "base/crypto/sha1_shani.h"
#include "base/crypto/sha1_ssse3.h"

using namespace pacemeter;  // NOLINT: a program of its own, not a header

namespace {

std::vector<uint8_t> Message(size_t size) {
  std::vector<uint8_t> message(size);
  for (size_t i = 0; i < size; ++i)
    message[i] = static_cast<uint8_t>(i * 131 + 7);
  return message;
}

// Bytes fed per update: the whole message, or one block at a time.
enum class Feed { kWhole, kBlocks };

template <Feed feed,
          int (*Init)(crypto::SHA1Context*),
          int (*Update)(crypto::SHA1Context*, const void*, int),
          int (*Final)(crypto::SHA1Context*, uint8_t*)>
void Ours(benchmark::State& state, const crypto::internal::Sha1Path& path) {
  if (!crypto::internal::Sha1PathRunsHere(path)) {
    state.SkipWithError("this processor cannot run the path");
    return;
  }
  const std::vector<uint8_t> message = Message(state.range(0));
  const int piece = feed == Feed::kWhole ? static_cast<int>(message.size()) : 64;
  uint8_t digest[crypto::kSha1DigestLength];
  for (auto _ : state) {
    crypto::SHA1Context ctx;
    Init(&ctx);
    for (size_t at = 0; at < message.size(); at += piece)
      Update(&ctx, message.data() + at, piece);
    Final(&ctx, digest);
    benchmark::DoNotOptimize(digest);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(message.size()));
}

template <Feed feed>
void BM_Sha1ShaInstructions(benchmark::State& state) {
  Ours<feed, crypto::sha1_shani_init, crypto::sha1_shani_update, crypto::sha1_shani_final>(
      state, crypto::internal::kSha1ShaInstructions);
}

#if defined(PACEMETER_SHA1_VECTOR_PATHS)
template <Feed feed>
void BM_Sha1Avx2(benchmark::State& state) {
  Ours<feed, crypto::sha1_avx2_init, crypto::sha1_avx2_update, crypto::sha1_avx2_final>(
      state, crypto::internal::kSha1Avx2);
}

template <Feed feed>
void BM_Sha1Ssse3(benchmark::State& state) {
  Ours<feed, crypto::sha1_ssse3_init, crypto::sha1_ssse3_update, crypto::sha1_ssse3_final>(
      state, crypto::internal::kSha1Ssse3);
}
#endif

template <Feed feed>
void BM_Sha1Portable(benchmark::State& state) {
  Ours<feed, crypto::internal::sha1_portable_init, crypto::internal::sha1_portable_update,
       crypto::internal::sha1_portable_final>(state, crypto::internal::kSha1Portable);
}

template <Feed feed>
void BM_Sha1OpenSsl(benchmark::State& state) {
  const std::vector<uint8_t> message = Message(state.range(0));
  const size_t piece = feed == Feed::kWhole ? message.size() : 64;
  uint8_t digest[SHA_DIGEST_LENGTH];
  for (auto _ : state) {
    SHA_CTX ctx;
    SHA1_Init(&ctx);
    for (size_t at = 0; at < message.size(); at += piece)
      SHA1_Update(&ctx, message.data() + at, piece);
    SHA1_Final(digest, &ctx);
    benchmark::DoNotOptimize(digest);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(message.size()));
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int64_t size : {64, 1024, 16 * 1024, 1024 * 1024})
    b->Arg(size);
}

// 16 KiB fed one block per update.
void StreamSize(benchmark::internal::Benchmark* b) {
  b->Arg(16 * 1024);
}

#define PM_SHA1_BENCHMARK(function)                                          \
  BENCHMARK_TEMPLATE(function, Feed::kWhole)->Name(#function)->Apply(Sizes); \
  BENCHMARK_TEMPLATE(function, Feed::kBlocks)->Name(#function "_Stream64")->Apply(StreamSize)

PM_SHA1_BENCHMARK(BM_Sha1ShaInstructions);
#if defined(PACEMETER_SHA1_VECTOR_PATHS)
PM_SHA1_BENCHMARK(BM_Sha1Avx2);
PM_SHA1_BENCHMARK(BM_Sha1Ssse3);
#endif
PM_SHA1_BENCHMARK(BM_Sha1Portable);
PM_SHA1_BENCHMARK(BM_Sha1OpenSsl);

}  // namespace

BENCHMARK_MAIN();
