// The "aes" workload: AES-256-GCM sealing and opening of generated records
// with Mbed TLS, the cipher every TLS connection runs. The workload holds
// 512 KiB of records of 256 bytes to 4 KiB, each with its own nonce and
// associated data (a header naming the record). One unit seals every record
// and opens it again; amount: the plaintext's size in MiB (0.5). Working
// set: about 1.5 MiB per thread (the plaintext, its ciphertext and the
// opened copy, 512 KiB each; the 240 or so records' nonces, headers and
// tags add some 20 KiB).
//
// Which code does the work depends on the build. Debian builds Mbed TLS with
// MBEDTLS_AESNI_C, so the 64-bit program uses the AES-NI instructions for
// the blocks and the carry-less multiply (PCLMULQDQ) for GCM's hash where
// the processor has them, and the portable C code elsewhere. The 32-bit
// program never uses them: Mbed TLS's AES-NI code is 64-bit assembly, so its
// i386 library has only the portable C code (and VIA's PadLock, which only
// VIA processors have), and its scores there measure table-driven AES.
//
// Every unit checks that each record seals to the tag it had when the
// workload was created (the tag authenticates every byte of the ciphertext)
// and opens, with a valid tag, back to its plaintext:
//   "record 3 sealed to tag 5e2a..., expected 0b7f..."
//   "record 3 did not open: its tag does not match"
//   "record 3 opened to another plaintext"
#ifndef PACEMETER_BENCHMARK_WORKLOADS_AES_WORKLOAD_H_
#define PACEMETER_BENCHMARK_WORKLOADS_AES_WORKLOAD_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "benchmark/workloads/workload.h"

// Mbed TLS's GCM context, kept out of this header.
struct mbedtls_gcm_context;

namespace pacemeter::benchmark {

[[nodiscard]] WorkloadDefinition AesWorkloadDefinition();

namespace internal {

inline constexpr size_t kAesKeySize = 32;
inline constexpr size_t kAesNonceSize = 12;
inline constexpr size_t kAesTagSize = 16;
// The records' plaintext in all (the last record is cut to fit).
inline constexpr size_t kAesPlaintextSize = size_t{512} << 10;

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

// AES-256-GCM with one key, 12-byte nonces and 16-byte tags, through Mbed
// TLS's GCM interface; the key schedule is made once, so a record costs
// only its nonce's setup and its bytes.
class AesGcm {
 public:
  // Throws std::runtime_error when Mbed TLS cannot set the key.
  explicit AesGcm(const AesKey& key);
  ~AesGcm();
  AesGcm(const AesGcm&) = delete;
  AesGcm& operator=(const AesGcm&) = delete;

  // Encrypts `plaintext` into `ciphertext` (as long) and authenticates it
  // with `associated`; false when Mbed TLS reports an error.
  [[nodiscard]] bool Seal(const AesNonce& nonce,
                          std::span<const uint8_t> associated,
                          std::span<const uint8_t> plaintext,
                          uint8_t* ciphertext,
                          AesTag& tag);
  // Decrypts `ciphertext` into `plaintext` (as long); true only when `tag`
  // authenticates the ciphertext and `associated` under this key and nonce
  // (otherwise `plaintext` is zeroed).
  [[nodiscard]] bool Open(const AesNonce& nonce,
                          std::span<const uint8_t> associated,
                          std::span<const uint8_t> ciphertext,
                          const AesTag& tag,
                          uint8_t* plaintext);

 private:
  std::unique_ptr<mbedtls_gcm_context> context_;
};

}  // namespace internal

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_WORKLOADS_AES_WORKLOAD_H_
