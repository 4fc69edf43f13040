// The aes workload's cipher on known answers (through AES-NI and PCLMULQDQ
// in the 64-bit build on a processor that has them, through Mbed TLS's
// portable C code in the 32-bit build), its refusal of any changed record,
// and the records the seed makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/string_util.h"
#include "benchmark/workloads/aes_workload.h"

namespace pacemeter::benchmark::internal {
namespace {

std::vector<uint8_t> Bytes(std::string_view hex) {
  std::vector<uint8_t> bytes;
  for (size_t at = 0; at + 1 < hex.size(); at += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16)));
  return bytes;
}

template <class Array>
Array ArrayOf(std::string_view hex) {
  const std::vector<uint8_t> bytes = Bytes(hex);
  Array array{};
  EXPECT_EQ(bytes.size(), array.size());
  std::copy_n(bytes.begin(), std::min(bytes.size(), array.size()), array.begin());
  return array;
}

std::string Hex(const std::vector<uint8_t>& bytes) {
  return HexEncode(bytes.data(), static_cast<int32_t>(bytes.size()));
}

// The AES-256 cases of the GCM submission's test vectors (McGrew and Viega):
// no plaintext, one zero block, four whole blocks, and 60 bytes with 20 of
// associated data.
TEST(AesWorkloadTest, SealsAndOpensKnownAnswers) {
  constexpr std::string_view kKey =
      "feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308";
  constexpr std::string_view kNonce = "cafebabefacedbaddecaf888";
  constexpr std::string_view kPlaintext =
      "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a72"
      "1c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b391aafd255";
  constexpr std::string_view kCiphertext =
      "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa"
      "8cb08e48590dbb3da7b08b1056828838c5f61e6393ba7a0abcc9f662898015ad";
  const std::string zero_key(64, '0'), zero_nonce(24, '0');
  const struct {
    const char* name;
    std::string_view key, nonce, associated, plaintext, ciphertext, tag;
  } cases[] = {
      {"case 13", zero_key, zero_nonce, "", "", "", "530f8afbc74536b9a963b4f1c4cb738b"},
      {"case 14", zero_key, zero_nonce, "", "00000000000000000000000000000000",
       "cea7403d4d606b6e074ec5d3baf39d18", "d0d1c8a799996bf0265b98b5d48ab919"},
      {"case 15", kKey, kNonce, "", kPlaintext, kCiphertext, "b094dac5d93471bdec1a502270e3cc6c"},
      {"case 16", kKey, kNonce, "feedfacedeadbeeffeedfacedeadbeefabaddad2",
       kPlaintext.substr(0, 120), kCiphertext.substr(0, 120), "76fc6ece0f4e1768cddf8853bb2d551b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AesGcm cipher(ArrayOf<AesKey>(c.key));
    const auto nonce = ArrayOf<AesNonce>(c.nonce);
    const std::vector<uint8_t> associated = Bytes(c.associated), plaintext = Bytes(c.plaintext);
    std::vector<uint8_t> ciphertext(plaintext.size());
    AesTag tag{};
    ASSERT_TRUE(cipher.Seal(nonce, associated, plaintext, ciphertext.data(), tag));
    EXPECT_EQ(Hex(ciphertext), c.ciphertext);
    EXPECT_EQ(Hex({tag.begin(), tag.end()}), c.tag);

    std::vector<uint8_t> opened(plaintext.size());
    ASSERT_TRUE(cipher.Open(nonce, associated, ciphertext, tag, opened.data()));
    EXPECT_EQ(opened, plaintext);
  }
}

// Opening refuses a record whose ciphertext, tag, associated data or nonce
// is not the one sealed.
TEST(AesWorkloadTest, OpenRefusesAnyChange) {
  const AesInput input = MakeAesInput(6);
  const AesRecord& record = input.records.at(1);
  const std::span<const uint8_t> plaintext(input.plaintext.data() + record.offset, record.size);
  AesGcm cipher(input.key);
  std::vector<uint8_t> ciphertext(record.size), opened(record.size);
  AesTag tag;
  ASSERT_TRUE(cipher.Seal(record.nonce, record.associated, plaintext, ciphertext.data(), tag));

  constexpr size_t kNone = SIZE_MAX;
  const struct {
    const char* name;
    size_t ciphertext_byte = kNone, tag_byte = kNone, associated_byte = kNone, nonce_byte = kNone;
  } cases[] = {
      {"unchanged"},
      {"first ciphertext byte", 0},
      {"last ciphertext byte", record.size - 1},
      {"tag", kNone, 15},
      {"associated data", kNone, kNone, 3},
      {"nonce", kNone, kNone, kNone, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> changed_ciphertext = ciphertext, associated = record.associated;
    AesTag changed_tag = tag;
    AesNonce nonce = record.nonce;
    const auto flip = [](auto& bytes, size_t at) {
      if (at != kNone)
        bytes[at] ^= 0x80;
    };
    flip(changed_ciphertext, c.ciphertext_byte);
    flip(changed_tag, c.tag_byte);
    flip(associated, c.associated_byte);
    flip(nonce, c.nonce_byte);
    const bool unchanged = std::string_view(c.name) == "unchanged";
    EXPECT_EQ(cipher.Open(nonce, associated, changed_ciphertext, changed_tag, opened.data()),
              unchanged);
    if (unchanged) {
      EXPECT_TRUE(std::equal(opened.begin(), opened.end(), plaintext.begin()));
    }
  }
  // Another key opens nothing sealed under this one.
  AesKey other_key = input.key;
  other_key[0] ^= 1;
  AesGcm other(other_key);
  EXPECT_FALSE(other.Open(record.nonce, record.associated, ciphertext, tag, opened.data()));
}

// The records lie back to back over the whole plaintext, each 256 bytes to
// 4 KiB (the last one may be cut short), each with a nonce of its own and a
// header naming it.
TEST(AesWorkloadTest, RecordsCoverThePlaintext) {
  const AesInput input = MakeAesInput(3);
  ASSERT_EQ(input.plaintext.size(), kAesPlaintextSize);
  ASSERT_GT(input.records.size(), 100u);
  size_t offset = 0;
  std::vector<AesNonce> nonces;
  for (size_t i = 0; i < input.records.size(); ++i) {
    SCOPED_TRACE(i);
    const AesRecord& record = input.records[i];
    EXPECT_EQ(record.offset, offset);
    EXPECT_LE(record.size, 4096u);
    if (i + 1 < input.records.size()) {
      EXPECT_GE(record.size, 256u);
    }
    const std::string header =
        "record " + std::to_string(i) + " length " + std::to_string(record.size);
    ASSERT_GE(record.associated.size(), header.size());
    EXPECT_EQ(std::string(record.associated.begin(), record.associated.begin() + header.size()),
              header);
    EXPECT_LT(record.associated.size(), header.size() + 16);
    offset += record.size;
    nonces.push_back(record.nonce);
  }
  EXPECT_EQ(offset, kAesPlaintextSize);
  std::sort(nonces.begin(), nonces.end());
  EXPECT_EQ(std::adjacent_find(nonces.begin(), nonces.end()), nonces.end());
}

}  // namespace
}  // namespace pacemeter::benchmark::internal
