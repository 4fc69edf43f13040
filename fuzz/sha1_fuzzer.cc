// SHA-1 of arbitrary messages fed in arbitrary pieces: the incremental
// interface must give the digest of one call whatever the cut, on the path
// this processor takes and on every path it can run (portable, SSSE3, AVX2,
// SHA instructions), and all must equal OpenSSL's digest of the whole
// message.
//
// Input: up to 16 piece lengths (one byte each, 0-255; the list ends at a
// byte of 0xFF or after 16), then the message. The lengths are used in turn,
// round and round, until the message is fed; a length of 0 is an empty
// update.
#include <openssl/evp.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/crypto/sha1.h"
#include "base/crypto/sha1_avx2.h"
#include "base/crypto/sha1_shani.h"
#include "base/crypto/sha1_ssse3.h"
#include "fuzz/fuzz_util.h"

using namespace pacemeter;  // NOLINT: a program of its own, not a header
using fuzz::Check;

namespace {

using Init = int (*)(crypto::SHA1Context*);
using Update = int (*)(crypto::SHA1Context*, const void*, int);
using Final = int (*)(crypto::SHA1Context*, uint8_t*);

// A path reached directly, for the processors that run it.
struct Path {
  const crypto::internal::Sha1Path& path;
  Init init;
  Update update;
  Final final;
  const char* differs;
};

const Path kPaths[] = {
    {crypto::internal::kSha1Portable, crypto::internal::sha1_portable_init,
     crypto::internal::sha1_portable_update, crypto::internal::sha1_portable_final,
     "the portable digest in pieces differs from one call"},
#if defined(PACEMETER_SHA1_VECTOR_PATHS)
    {crypto::internal::kSha1Ssse3, crypto::sha1_ssse3_init, crypto::sha1_ssse3_update,
     crypto::sha1_ssse3_final, "the SSSE3 digest in pieces differs from one call"},
    {crypto::internal::kSha1Avx2, crypto::sha1_avx2_init, crypto::sha1_avx2_update,
     crypto::sha1_avx2_final, "the AVX2 digest in pieces differs from one call"},
#endif
    {crypto::internal::kSha1ShaInstructions, crypto::sha1_shani_init, crypto::sha1_shani_update,
     crypto::sha1_shani_final, "the SHA-instruction digest in pieces differs from one call"},
};

void Digest(Init init,
            Update update,
            Final final,
            const std::string& message,
            const std::vector<size_t>& pieces,
            uint8_t* digest) {
  crypto::SHA1Context context;
  init(&context);
  // The lengths are used in turn, zero lengths included, as long as one of
  // them moves on; without such a length the message goes in one call.
  const bool moves = std::any_of(pieces.begin(), pieces.end(), [](size_t n) { return n > 0; });
  size_t at = 0;
  for (size_t piece = 0; at < message.size(); ++piece) {
    const size_t wanted = moves ? pieces[piece % pieces.size()] : message.size();
    const size_t length = std::min(wanted, message.size() - at);
    update(&context, message.data() + at, static_cast<int>(length));
    at += length;
  }
  // An empty update at the end changes nothing.
  update(&context, message.data(), 0);
  final(&context, digest);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<size_t> pieces;
  size_t at = 0;
  while (at < size && pieces.size() < 16 && data[at] != 0xFF)
    pieces.push_back(data[at++]);
  if (at < size && data[at] == 0xFF)
    ++at;
  const std::string message(reinterpret_cast<const char*>(data) + at, size - at);

  unsigned char reference[EVP_MAX_MD_SIZE];
  unsigned int reference_length = 0;
  Check(EVP_Digest(message.data(), message.size(), reference, &reference_length, EVP_sha1(),
                   nullptr) == 1 &&
            reference_length == crypto::kSha1DigestLength,
        "OpenSSL cannot hash");

  uint8_t one_call[crypto::kSha1DigestLength];
  crypto::sha1(message.data(), static_cast<int>(message.size()), one_call);
  Check(std::memcmp(one_call, reference, sizeof(one_call)) == 0, "sha1 differs from OpenSSL");

  uint8_t chosen[crypto::kSha1DigestLength];
  Digest(crypto::sha1_init, crypto::sha1_update, crypto::sha1_final, message, pieces, chosen);
  Check(std::memcmp(chosen, reference, sizeof(chosen)) == 0,
        "the digest in pieces differs from one call");

  for (const Path& path : kPaths) {
    if (!crypto::internal::Sha1PathRunsHere(path.path))
      continue;
    uint8_t digest[crypto::kSha1DigestLength];
    Digest(path.init, path.update, path.final, message, pieces, digest);
    Check(std::memcmp(digest, reference, sizeof(digest)) == 0, path.differs);
  }
  return 0;
}
