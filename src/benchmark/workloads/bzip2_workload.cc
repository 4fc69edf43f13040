/*
 * Runs the "bzip2" workload over text generated once from the seed. Each RunUnit takes the next 32
 * KiB piece in turn and compresses it into compressed_ with libbz2's one-shot buffer call. It then
 * decompresses the result into restored_ and checks both size and bytes against the piece.
 * Failures reach CheckedWorkload::Note through Fail, and every unit reports one piece's worth of
 * MiB.
 */
#include "benchmark/workloads/bzip2_workload.h"

#include <bzlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "benchmark/workloads/checked_workload.h"
#include "benchmark/workloads/generated_text.h"
#include "benchmark/workloads/workload_fault.h"

namespace pacemeter::benchmark {

namespace internal {

std::string Bzip2Input(uint64_t seed) {
  return GenerateText(seed, kBzip2TextSize, TextScript::kLatin);
}

}  // namespace internal

namespace {

class Bzip2Workload final : public CheckedWorkload {
 public:
  // pieces_ counts whole pieces only. A text a word short of 2 MiB gives 63 pieces, and its
  // shorter tail is never compressed.
  explicit Bzip2Workload(uint64_t seed)
      : fault_(internal::WorkloadFaultRequested("bzip2")),
        text_(internal::Bzip2Input(seed)),
        pieces_(text_.size() / internal::kBzip2PieceSize),
        // bzip2's documented bound for incompressible input: 1 % + 600 bytes.
        compressed_(internal::kBzip2PieceSize + internal::kBzip2PieceSize / 100 + 600),
        restored_(internal::kBzip2PieceSize) {}

  double RunUnit() override {
    const size_t index = next_;
    // Steps through the pieces round robin: with 64 pieces, the 65th unit is back at piece 0.
    next_ = (next_ + 1) % pieces_;
    char* piece = text_.data() + index * internal::kBzip2PieceSize;

    // The size goes in and comes out: the buffer's capacity goes in, and the number of bytes
    // written comes back. The buffer holds 32768 + 327 + 600 = 33695 bytes.
    auto compressed_size = static_cast<unsigned>(compressed_.size());
    int status =
        BZ2_bzBuffToBuffCompress(compressed_.data(), &compressed_size, piece,
                                 internal::kBzip2PieceSize, internal::kBzip2BlockSize100k, 0, 0);
    if (status != BZ_OK)
      return Fail(index, "compression failed with status", status);
    auto restored_size = static_cast<unsigned>(restored_.size());
    status = BZ2_bzBuffToBuffDecompress(restored_.data(), &restored_size, compressed_.data(),
                                        compressed_size, 0, 0);
    if (status != BZ_OK)
      return Fail(index, "decompression failed with status", status);
    // The fault flips a bit after decompression, so the byte comparison below must catch it.
    if (fault_)
      restored_[restored_size / 2] ^= 0x20;

    if (restored_size != internal::kBzip2PieceSize) {
      return Fail(index, "came back with a wrong size:", static_cast<long>(restored_size));
    }
    if (std::memcmp(restored_.data(), piece, restored_size) != 0) {
      // The offset reported is the first byte where restored_ and the piece differ.
      const auto at = std::mismatch(restored_.begin(), restored_.end(), piece).first;
      return Fail(index, "came back different at byte", at - restored_.begin());
    }
    return kPieceMiB;
  }

 private:
  static constexpr double kPieceMiB = static_cast<double>(internal::kBzip2PieceSize) / (1 << 20);

  // Keeps the first failure; the unit still counts as work done.
  double Fail(size_t index, const char* what, long value) {
    Note("piece " + std::to_string(index) + " " + what + " " + std::to_string(value));
    return kPieceMiB;
  }

  const bool fault_;
  std::string text_;
  const size_t pieces_;
  std::vector<char> compressed_;
  std::vector<char> restored_;
  size_t next_ = 0;
};

}  // namespace

WorkloadDefinition Bzip2WorkloadDefinition() {
  return {
      .name = "bzip2",
      .description = "bzip2 compression and decompression of generated text",
      .unit = "MiB/s",
      .category = WorkloadCategory::kInteger,
      // See workload.cc: the reference machine's single-threaded figure of
      // 2026-12-13; the two-thread one calibrated against the first six.
      .reference_throughput = 11.8,
      .reference_multi_throughput = 21.71,
      .create = MakeWorkload<Bzip2Workload>,
  };
}

}  // namespace pacemeter::benchmark
