// The "aes" workload: AES-256-GCM sealing and opening of generated records
// with OpenSSL's libcrypto (its AES-NI and carry-less multiply code where
// the processor has them), the cipher every TLS connection runs. The
// workload holds 4 MiB of records of 256 bytes to 4 KiB, each with its own
// nonce and associated data (a header naming the record). One unit seals
// every record and opens it again; amount: the plaintext's size in MiB
// (4.0). Working set: about 12.5 MiB per thread (the records, their
// ciphertexts and the opened copies).
//
// Every unit checks that each record opens, with a valid tag, back to its
// plaintext, and that a digest of all ciphertexts and tags equals the one
// made when the workload was created:
//   "record 3 did not open: its tag does not match"
//   "digest of the ciphertexts is 5e2a..., expected 0b7f..."
#ifndef PACEMETER_BENCHMARK_WORKLOADS_AES_WORKLOAD_H_
#define PACEMETER_BENCHMARK_WORKLOADS_AES_WORKLOAD_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "benchmark/workloads/workload.h"

// OpenSSL's cipher context, kept out of this header.
struct evp_cipher_ctx_st;

namespace pacemeter::benchmark {

[[nodiscard]] WorkloadDefinition AesWorkloadDefinition();

namespace internal {

inline constexpr size_t kAesKeySize = 32;
inline constexpr size_t kAesNonceSize = 12;
inline constexpr size_t kAesTagSize = 16;
// The records' plaintext in all, at most (the last record is cut to fit).
inline constexpr size_t kAesPlaintextSize = size_t{4} << 20;

using AesKey = std::array<uint8_t, kAesKeySize>;
using AesNonce = std::array<uint8_t, kAesNonceSize>;
using AesTag = std::array<uint8_t, kAesTagSize>;

struct AesRecord {
  AesNonce nonce;
  std::vector<uint8_t> associated;  // authenticated, not encrypted
  size_t offset;                    // where the plaintext starts in AesInput::plaintext
  size_t size;
};
struct AesInput {
  AesKey key;
  std::vector<AesRecord> records;
  std::vector<uint8_t> plaintext;  // every record's, back to back
};

// The records of the workload created with `seed`.
[[nodiscard]] AesInput MakeAesInput(uint64_t seed);

// AES-256-GCM with one key, 12-byte nonces and 16-byte tags, through
// OpenSSL's EVP interface; the key is set once, so a record costs only its
// nonce's setup and its bytes.
class AesGcm {
 public:
  // Throws std::runtime_error when OpenSSL cannot set the cipher up.
  explicit AesGcm(const AesKey& key);
  ~AesGcm();
  AesGcm(const AesGcm&) = delete;
  AesGcm& operator=(const AesGcm&) = delete;

  // Encrypts `plaintext` into `ciphertext` (as long) and authenticates it
  // with `associated`; false when OpenSSL reports an error.
  [[nodiscard]] bool Seal(const AesNonce& nonce,
                          std::span<const uint8_t> associated,
                          std::span<const uint8_t> plaintext,
                          uint8_t* ciphertext,
                          AesTag& tag);
  // Decrypts `ciphertext` into `plaintext` (as long); true only when `tag`
  // authenticates the ciphertext and `associated` under this key and nonce.
  [[nodiscard]] bool Open(const AesNonce& nonce,
                          std::span<const uint8_t> associated,
                          std::span<const uint8_t> ciphertext,
                          const AesTag& tag,
                          uint8_t* plaintext);

 private:
  evp_cipher_ctx_st* seal_;
  evp_cipher_ctx_st* open_;
};

// A 64-bit digest of bytes (four multiply-xor lanes), fast enough to take in
// every unit; not a cryptographic one.
[[nodiscard]] uint64_t AesDigest(std::span<const uint8_t> bytes, uint64_t digest);

}  // namespace internal

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_WORKLOADS_AES_WORKLOAD_H_
