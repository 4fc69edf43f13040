/*
 * Hashes seed-generated buffers with the dispatched SHA-1 routine and checks each digest against
 * one computed when the workload is created through the portable block routine, so the two routes
 * must agree. Sha1Input builds a buffer from the seed and the buffer's index. The constructor
 * fills every buffer together with its expected digest. RunUnit then takes the buffers in turn,
 * hashes one per call and records any mismatch through Note for Verify().
 */
#include "benchmark/workloads/sha1_workload.h"

#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "base/crypto/sha1.h"
#include "base/string_util.h"
#include "benchmark/workloads/checked_workload.h"
#include "benchmark/workloads/seeded_random.h"
#include "benchmark/workloads/workload_fault.h"

namespace pacemeter::benchmark {

namespace internal {

std::vector<uint8_t> Sha1Input(uint64_t seed, int index) {
  // The generator's seed is seed * 256 + index. For indices below 256, each buffer of one workload
  // therefore gets its own sequence, and the same seed and index always give the same bytes.
  SeededRandom random(seed * 0x100 + static_cast<uint64_t>(index));
  std::vector<uint8_t> buffer(kSha1BufferSize);
  // Each generator word fills eight bytes, copied in host byte order. The loop writes whole words,
  // so the buffer size is taken to be a multiple of 8.
  for (size_t at = 0; at < buffer.size(); at += 8) {
    const uint64_t word = random.Next();
    std::memcpy(buffer.data() + at, &word, 8);
  }
  return buffer;
}

}  // namespace internal

namespace {

using Digest = std::array<uint8_t, crypto::kSha1DigestLength>;

class Sha1Workload final : public CheckedWorkload {
 public:
  explicit Sha1Workload(uint64_t seed) : fault_(internal::WorkloadFaultRequested("sha1")) {
    for (int i = 0; i < internal::kSha1BufferCount; ++i) {
      buffers_[i] = internal::Sha1Input(seed, i);
      // The second route: the portable block step, whatever path the
      // dispatch takes on this processor.
      crypto::SHA1Context ctx;
      crypto::internal::sha1_portable_init(&ctx);
      crypto::internal::sha1_portable_update(&ctx, buffers_[i].data(),
                                             static_cast<int>(buffers_[i].size()));
      crypto::internal::sha1_portable_final(&ctx, expected_[i].data());
    }
  }

  double RunUnit() override {
    const int index = next_;
    // The buffers are used round robin: with a count of 4, units use indices 0, 1, 2, 3, 0 and so
    // on. next_ moves on before the hash, so index keeps this unit's buffer.
    next_ = (next_ + 1) % internal::kSha1BufferCount;
    Digest digest;
    crypto::sha1(buffers_[index].data(), static_cast<int>(buffers_[index].size()), digest.data());
    // The fault switch flips the lowest bit of the first byte, so the digest cannot match and the
    // comparison below must report it.
    if (fault_)
      digest[0] ^= 0x01;
    if (digest != expected_[index]) {
      Note("digest of buffer " + std::to_string(index) + " is " +
           HexEncode(digest.data(), crypto::kSha1DigestLength) + ", expected " +
           HexEncode(expected_[index].data(), crypto::kSha1DigestLength));
    }
    // The amount is the buffer's size in MiB (2^20 bytes), the same for every unit.
    return static_cast<double>(internal::kSha1BufferSize) / (1 << 20);
  }

 private:
  const bool fault_;
  std::vector<uint8_t> buffers_[internal::kSha1BufferCount];
  Digest expected_[internal::kSha1BufferCount];
  int next_ = 0;
};

}  // namespace

WorkloadDefinition Sha1WorkloadDefinition() {
  return {
      .name = "sha1",
      .description = "SHA-1 digests of 1 MiB buffers",
      .unit = "MiB/s",
      .category = WorkloadCategory::kInteger,
      // See workload.cc: the reference machine's single-threaded figure of
      // 2026-12-13; the two-thread one calibrated against the first six.
      .reference_throughput = 1630.0,
      .reference_multi_throughput = 3352.0,
      .create = MakeWorkload<Sha1Workload>,
  };
}

}  // namespace pacemeter::benchmark
