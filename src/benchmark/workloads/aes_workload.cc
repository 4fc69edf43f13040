#include "benchmark/workloads/aes_workload.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "benchmark/workloads/checked_workload.h"
#include "benchmark/workloads/seeded_random.h"
#include "benchmark/workloads/workload_fault.h"

namespace pacemeter::benchmark {

namespace internal {

namespace {

void Fill(SeededRandom& random, uint8_t* bytes, size_t size) {
  for (size_t at = 0; at < size; at += 8) {
    const uint64_t word = random.Next();
    std::memcpy(bytes + at, &word, std::min<size_t>(8, size - at));
  }
}

int Length(size_t size) {
  return static_cast<int>(size);
}

}  // namespace

AesInput MakeAesInput(uint64_t seed) {
  SeededRandom random(seed);
  AesInput input;
  Fill(random, input.key.data(), input.key.size());
  input.plaintext.resize(kAesPlaintextSize);
  Fill(random, input.plaintext.data(), input.plaintext.size());
  size_t offset = 0;
  while (offset < kAesPlaintextSize) {
    AesRecord record;
    Fill(random, record.nonce.data(), record.nonce.size());
    // A header as a protocol would send it beside the record: its number,
    // its length and a few bytes of its own.
    const std::string header = "record " + std::to_string(input.records.size()) + " length ";
    record.offset = offset;
    record.size = std::min<size_t>(256 + random.Below(4096 - 256 + 1), kAesPlaintextSize - offset);
    record.associated.assign(header.begin(), header.end());
    const std::string length = std::to_string(record.size);
    record.associated.insert(record.associated.end(), length.begin(), length.end());
    record.associated.resize(record.associated.size() + random.Below(16));
    Fill(random, record.associated.data() + header.size() + length.size(),
         record.associated.size() - header.size() - length.size());
    offset += record.size;
    input.records.push_back(std::move(record));
  }
  return input;
}

AesGcm::AesGcm(const AesKey& key) : seal_(EVP_CIPHER_CTX_new()), open_(EVP_CIPHER_CTX_new()) {
  // The key schedule is made here, once; each record sets only its nonce.
  if (!seal_ || !open_ ||
      EVP_EncryptInit_ex(seal_, EVP_aes_256_gcm(), nullptr, key.data(), nullptr) != 1 ||
      EVP_DecryptInit_ex(open_, EVP_aes_256_gcm(), nullptr, key.data(), nullptr) != 1) {
    EVP_CIPHER_CTX_free(seal_);
    EVP_CIPHER_CTX_free(open_);
    throw std::runtime_error("OpenSSL could not set up AES-256-GCM");
  }
}

AesGcm::~AesGcm() {
  EVP_CIPHER_CTX_free(seal_);
  EVP_CIPHER_CTX_free(open_);
}

bool AesGcm::Seal(const AesNonce& nonce,
                  std::span<const uint8_t> associated,
                  std::span<const uint8_t> plaintext,
                  uint8_t* ciphertext,
                  AesTag& tag) {
  int written = 0, final_written = 0;
  return EVP_EncryptInit_ex(seal_, nullptr, nullptr, nullptr, nonce.data()) == 1 &&
         EVP_EncryptUpdate(seal_, nullptr, &written, associated.data(),
                           Length(associated.size())) == 1 &&
         EVP_EncryptUpdate(seal_, ciphertext, &written, plaintext.data(),
                           Length(plaintext.size())) == 1 &&
         EVP_EncryptFinal_ex(seal_, ciphertext + written, &final_written) == 1 &&
         EVP_CIPHER_CTX_ctrl(seal_, EVP_CTRL_GCM_GET_TAG, Length(tag.size()), tag.data()) == 1;
}

bool AesGcm::Open(const AesNonce& nonce,
                  std::span<const uint8_t> associated,
                  std::span<const uint8_t> ciphertext,
                  const AesTag& tag,
                  uint8_t* plaintext) {
  int written = 0, final_written = 0;
  // OpenSSL takes the expected tag through a non-const pointer; it only
  // reads it.
  AesTag expected = tag;
  return EVP_DecryptInit_ex(open_, nullptr, nullptr, nullptr, nonce.data()) == 1 &&
         EVP_DecryptUpdate(open_, nullptr, &written, associated.data(),
                           Length(associated.size())) == 1 &&
         EVP_DecryptUpdate(open_, plaintext, &written, ciphertext.data(),
                           Length(ciphertext.size())) == 1 &&
         EVP_CIPHER_CTX_ctrl(open_, EVP_CTRL_GCM_SET_TAG, Length(expected.size()),
                             expected.data()) == 1 &&
         EVP_DecryptFinal_ex(open_, plaintext + written, &final_written) == 1;
}

uint64_t AesDigest(std::span<const uint8_t> bytes, uint64_t digest) {
  constexpr uint64_t kMultiplier = 0x9e3779b97f4a7c15ULL;
  uint64_t lanes[4] = {digest, digest ^ 1, digest ^ 2, digest ^ 3};
  size_t at = 0;
  for (; at + 32 <= bytes.size(); at += 32) {
    for (int lane = 0; lane < 4; ++lane) {
      uint64_t word;
      std::memcpy(&word, bytes.data() + at + 8 * lane, 8);
      lanes[lane] = (lanes[lane] ^ word) * kMultiplier;
      lanes[lane] ^= lanes[lane] >> 29;
    }
  }
  uint64_t result = bytes.size();
  for (const uint64_t lane : lanes)
    result = (result ^ lane) * kMultiplier;
  for (; at < bytes.size(); ++at)
    result = (result ^ bytes[at]) * kMultiplier;
  return result ^ (result >> 32);
}

}  // namespace internal

namespace {

using internal::AesRecord;

std::string Hex(uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

class AesWorkload final : public CheckedWorkload {
 public:
  explicit AesWorkload(uint64_t seed)
      : fault_(internal::WorkloadFaultRequested("aes")),
        input_(internal::MakeAesInput(seed)),
        cipher_(input_.key),
        ciphertext_(input_.plaintext.size()),
        opened_(input_.plaintext.size()),
        tags_(input_.records.size()) {
    for (size_t i = 0; i < input_.records.size(); ++i) {
      const AesRecord& record = input_.records[i];
      if (!cipher_.Seal(record.nonce, record.associated, Plaintext(record),
                        ciphertext_.data() + record.offset, tags_[i])) {
        throw std::runtime_error("AES-256-GCM sealing failed");
      }
    }
    expected_digest_ = Digest();
  }

  double RunUnit() override {
    for (size_t i = 0; i < input_.records.size(); ++i) {
      const AesRecord& record = input_.records[i];
      uint8_t* ciphertext = ciphertext_.data() + record.offset;
      if (!cipher_.Seal(record.nonce, record.associated, Plaintext(record), ciphertext, tags_[i])) {
        Note("record " + std::to_string(i) + " could not be sealed");
        continue;
      }
      if (fault_ && i == 0)
        ciphertext[record.size / 2] ^= 0x04;
      if (!cipher_.Open(record.nonce, record.associated, {ciphertext, record.size}, tags_[i],
                        opened_.data() + record.offset)) {
        Note("record " + std::to_string(i) + " did not open: its tag does not match");
      } else if (std::memcmp(opened_.data() + record.offset,
                             input_.plaintext.data() + record.offset, record.size) != 0) {
        Note("record " + std::to_string(i) + " opened to another plaintext");
      }
    }
    const uint64_t digest = Digest();
    if (digest != expected_digest_) {
      Note("digest of the ciphertexts is " + Hex(digest) + ", expected " + Hex(expected_digest_));
    }
    return kPlaintextMiB;
  }

 private:
  static constexpr double kPlaintextMiB =
      static_cast<double>(internal::kAesPlaintextSize) / (1 << 20);

  std::span<const uint8_t> Plaintext(const AesRecord& record) const {
    return {input_.plaintext.data() + record.offset, record.size};
  }
  uint64_t Digest() const {
    uint64_t digest = internal::AesDigest(ciphertext_, 0);
    for (const internal::AesTag& tag : tags_)
      digest = internal::AesDigest(tag, digest);
    return digest;
  }

  const bool fault_;
  const internal::AesInput input_;
  internal::AesGcm cipher_;
  std::vector<uint8_t> ciphertext_;
  std::vector<uint8_t> opened_;
  std::vector<internal::AesTag> tags_;
  uint64_t expected_digest_ = 0;
};

}  // namespace

WorkloadDefinition AesWorkloadDefinition() {
  return {
      .name = "aes",
      .description = "AES-256-GCM sealing and opening of records with OpenSSL",
      .unit = "MiB/s",
      .category = WorkloadCategory::kInteger,
      // Provisional: workload_bench on the build machine (3 rounds of
      // 0.3 s), in rounds where sha1 read its own reference figure.
      .reference_throughput = 1240.0,
      .create = MakeWorkload<AesWorkload>,
  };
}

}  // namespace pacemeter::benchmark
