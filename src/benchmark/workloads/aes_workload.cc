/*
 * Runs the "aes" workload. MakeAesInput derives a key, a 512 KiB plaintext and its records from
 * one seed; AesGcm wraps a single Mbed TLS GCM context that is keyed once; AesWorkload ties the
 * two together. The workload's constructor seals every record once and keeps the tags. Each
 * RunUnit seals all records again into the same ciphertext buffer, compares the tags, opens each
 * record into a second buffer and compares it with the plaintext. Mismatches go to
 * CheckedWorkload::Note, which keeps only the first, and every unit reports 0.5 MiB of work
 * whether or not it found one.
 */
#include "benchmark/workloads/aes_workload.h"

#include <mbedtls/cipher.h>
#include <mbedtls/gcm.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "base/string_util.h"
#include "benchmark/workloads/checked_workload.h"
#include "benchmark/workloads/seeded_random.h"
#include "benchmark/workloads/workload_fault.h"

namespace pacemeter::benchmark {

namespace {

// A tag in hexadecimal: "530f8afbc74536b9a963b4f1c4cb738b".
std::string Hex(const internal::AesTag& tag) {
  return HexEncode(tag.data(), static_cast<int32_t>(tag.size()));
}

}  // namespace

namespace internal {

namespace {

// Takes one 64-bit draw per 8 bytes and copies only what is still needed from the last draw. A
// 12-byte nonce takes two draws: 8 bytes, then 4.
void Fill(SeededRandom& random, uint8_t* bytes, size_t size) {
  for (size_t at = 0; at < size; at += 8) {
    const uint64_t word = random.Next();
    std::memcpy(bytes + at, &word, std::min<size_t>(8, size - at));
  }
}

}  // namespace

AesInput MakeAesInput(uint64_t seed) {
  SeededRandom random(seed);
  AesInput input;
  Fill(random, input.key.data(), input.key.size());
  input.plaintext.resize(kAesPlaintextSize);
  Fill(random, input.plaintext.data(), input.plaintext.size());
  // The order of draws (key, plaintext, then for each record its nonce, size, padding count and
  // padding bytes) fixes every byte from the seed. Reordering any draw changes all the records
  // that follow.
  size_t offset = 0;
  while (offset < kAesPlaintextSize) {
    AesRecord record;
    Fill(random, record.nonce.data(), record.nonce.size());
    // A header as a protocol would send it beside the record: its number,
    // its length and a few bytes of its own.
    const std::string header = "record " + std::to_string(input.records.size()) + " length ";
    record.offset = offset;
    // The size is 256 plus Below(3841), cut to the plaintext that is left. Only the last record is
    // ever cut, so only it can fall under 256 bytes.
    record.size = std::min<size_t>(256 + random.Below(4096 - 256 + 1), kAesPlaintextSize - offset);
    record.associated.assign(header.begin(), header.end());
    const std::string length = std::to_string(record.size);
    record.associated.insert(record.associated.end(), length.begin(), length.end());
    // Pads the header text with Below(16) random bytes, and the Fill below writes only that
    // padding, after the text. For example, record 0 of 1000 bytes starts with "record 0 length
    // 1000", which is 20 bytes.
    record.associated.resize(record.associated.size() + random.Below(16));
    Fill(random, record.associated.data() + header.size() + length.size(),
         record.associated.size() - header.size() - length.size());
    offset += record.size;
    input.records.push_back(std::move(record));
  }
  return input;
}

AesGcm::AesGcm(const AesKey& key) : context_(std::make_unique<mbedtls_gcm_context>()) {
  mbedtls_gcm_init(context_.get());
  // The key schedule and GCM's hash key are made here, once; each record
  // sets only its nonce.
  const int status =
      mbedtls_gcm_setkey(context_.get(), MBEDTLS_CIPHER_ID_AES, key.data(), kAesKeySize * 8);
  // A constructor that throws runs no destructor, so the context is freed here, while unique_ptr
  // still releases its memory. A status of -20 would show as "-0x0014".
  if (status != 0) {
    mbedtls_gcm_free(context_.get());
    char code[16];
    std::snprintf(code, sizeof code, "-0x%04x", static_cast<unsigned>(-status));
    throw std::runtime_error(std::string("Mbed TLS could not set up AES-256-GCM (error ") + code +
                             ")");
  }
}

AesGcm::~AesGcm() {
  mbedtls_gcm_free(context_.get());
}

bool AesGcm::Seal(const AesNonce& nonce,
                  std::span<const uint8_t> associated,
                  std::span<const uint8_t> plaintext,
                  uint8_t* ciphertext,
                  AesTag& tag) {
  // Any nonzero Mbed TLS status becomes false, and the library's code is not kept. Open below does
  // the same.
  return mbedtls_gcm_crypt_and_tag(context_.get(), MBEDTLS_GCM_ENCRYPT, plaintext.size(),
                                   nonce.data(), nonce.size(), associated.data(), associated.size(),
                                   plaintext.data(), ciphertext, tag.size(), tag.data()) == 0;
}

bool AesGcm::Open(const AesNonce& nonce,
                  std::span<const uint8_t> associated,
                  std::span<const uint8_t> ciphertext,
                  const AesTag& tag,
                  uint8_t* plaintext) {
  return mbedtls_gcm_auth_decrypt(context_.get(), ciphertext.size(), nonce.data(), nonce.size(),
                                  associated.data(), associated.size(), tag.data(), tag.size(),
                                  ciphertext.data(), plaintext) == 0;
}

}  // namespace internal

namespace {

using internal::AesRecord;

class AesWorkload final : public CheckedWorkload {
 public:
  // Members are initialised in declaration order, so input_ exists before cipher_ takes its key
  // and the buffers take their sizes. Declaring cipher_ or the buffers above input_ would read it
  // before it is made.
  explicit AesWorkload(uint64_t seed)
      : fault_(internal::WorkloadFaultRequested("aes")),
        input_(internal::MakeAesInput(seed)),
        cipher_(input_.key),
        ciphertext_(input_.plaintext.size()),
        opened_(input_.plaintext.size()),
        expected_tags_(input_.records.size()) {
    // Sealing once here gives the tags that every later unit must reproduce. A failure here stops
    // creation with an exception instead of a Note.
    for (size_t i = 0; i < input_.records.size(); ++i) {
      const AesRecord& record = input_.records[i];
      if (!cipher_.Seal(record.nonce, record.associated, Plaintext(record),
                        ciphertext_.data() + record.offset, expected_tags_[i])) {
        throw std::runtime_error("AES-256-GCM sealing failed");
      }
    }
  }

  double RunUnit() override {
    for (size_t i = 0; i < input_.records.size(); ++i) {
      const AesRecord& record = input_.records[i];
      uint8_t* ciphertext = ciphertext_.data() + record.offset;
      internal::AesTag tag;
      if (!cipher_.Seal(record.nonce, record.associated, Plaintext(record), ciphertext, tag)) {
        Note("record " + std::to_string(i) + " could not be sealed");
        // A record without a fresh seal has nothing new to open, so it is skipped for this unit.
        continue;
      }
      // The tag authenticates every byte of the ciphertext, so a record
      // that sealed to other bytes than when the workload was created has
      // another tag too.
      if (tag != expected_tags_[i]) {
        Note("record " + std::to_string(i) + " sealed to tag " + Hex(tag) + ", expected " +
             Hex(expected_tags_[i]));
      }
      // With the fault switch on, one bit in the middle of record 0's ciphertext flips after
      // sealing, so Open must reject the tag.
      if (fault_ && i == 0)
        ciphertext[record.size / 2] ^= 0x04;
      if (!cipher_.Open(record.nonce, record.associated, {ciphertext, record.size}, tag,
                        opened_.data() + record.offset)) {
        Note("record " + std::to_string(i) + " did not open: its tag does not match");
      } else if (std::memcmp(opened_.data() + record.offset,
                             input_.plaintext.data() + record.offset, record.size) != 0) {
        Note("record " + std::to_string(i) + " opened to another plaintext");
      }
    }
    return kPlaintextMiB;
  }

 private:
  // 524288 bytes over 1048576 gives 0.5.
  static constexpr double kPlaintextMiB =
      static_cast<double>(internal::kAesPlaintextSize) / (1 << 20);

  std::span<const uint8_t> Plaintext(const AesRecord& record) const {
    return {input_.plaintext.data() + record.offset, record.size};
  }

  const bool fault_;
  const internal::AesInput input_;
  internal::AesGcm cipher_;
  std::vector<uint8_t> ciphertext_;
  std::vector<uint8_t> opened_;
  // Each record's tag as sealed when the workload was created.
  std::vector<internal::AesTag> expected_tags_;
};

}  // namespace

WorkloadDefinition AesWorkloadDefinition() {
  return {
      .name = "aes",
      .description = "AES-256-GCM sealing and opening of records with Mbed TLS",
      .unit = "MiB/s",
      .category = WorkloadCategory::kInteger,
      // 5 idle runs of --workload aes on the build machine: medians / 1.0439.
      .reference_throughput = 114.1,
      .reference_multi_throughput = 227.1,
      .create = MakeWorkload<AesWorkload>,
  };
}

}  // namespace pacemeter::benchmark
