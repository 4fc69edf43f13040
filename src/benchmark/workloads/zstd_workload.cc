#include "benchmark/workloads/zstd_workload.h"

#include <zstd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "benchmark/workloads/checked_workload.h"
#include "benchmark/workloads/generated_text.h"
#include "benchmark/workloads/seeded_random.h"
#include "benchmark/workloads/workload_fault.h"

namespace pacemeter::benchmark {

namespace internal {

namespace {

// Appends a log-like record: "id=48213 t=1712 level=warn value=-3.25\n".
void AppendRecord(SeededRandom& random, std::string& out) {
  static constexpr const char* kLevels[] = {"debug", "info", "warn", "error"};
  out += "id=" + std::to_string(random.Below(100000)) + " t=" + std::to_string(random.Below(4000)) +
         " level=" + kLevels[random.Below(4)] +
         " value=" + std::to_string(static_cast<int>(random.Below(20001)) - 10000) + "\n";
}

}  // namespace

std::string ZstdInput(uint64_t seed) {
  SeededRandom random(seed);
  // Prose comes from a text of its own, read from a random place.
  const std::string prose = GenerateText(seed ^ 0x7a737464, size_t{256} << 10, TextScript::kLatin);
  const size_t total = kZstdPieceSize * kZstdPieces;
  std::string data;
  data.reserve(total + 8192);
  while (data.size() < total) {
    const size_t length = 1024 + random.Below(7 * 1024);
    const size_t end = data.size() + length;
    switch (random.Below(8)) {
      case 0:
      case 1:
      case 2: {  // prose
        const size_t from = random.Below(static_cast<uint32_t>(prose.size() - length));
        data.append(prose, from, length);
        break;
      }
      case 3:
      case 4:
      case 5:  // records
        while (data.size() < end)
          AppendRecord(random, data);
        break;
      case 6:  // a run of one byte, or of a short pattern
        if (random.Below(2) == 0) {
          data.append(length, static_cast<char>(random.Below(256)));
        } else {
          const std::string pattern = std::to_string(random.Next());
          while (data.size() < end)
            data += pattern;
        }
        break;
      default:  // random bytes: nothing to find
        while (data.size() < end) {
          const uint64_t word = random.Next();
          data.append(reinterpret_cast<const char*>(&word), sizeof word);
        }
        break;
    }
  }
  data.resize(total);
  return data;
}

}  // namespace internal

namespace {

struct FreeCompressContext {
  void operator()(ZSTD_CCtx* context) const { ZSTD_freeCCtx(context); }
};
struct FreeDecompressContext {
  void operator()(ZSTD_DCtx* context) const { ZSTD_freeDCtx(context); }
};

class ZstdWorkload final : public CheckedWorkload {
 public:
  explicit ZstdWorkload(uint64_t seed)
      : fault_(internal::WorkloadFaultRequested("zstd")),
        data_(internal::ZstdInput(seed)),
        compress_(ZSTD_createCCtx()),
        decompress_(ZSTD_createDCtx()),
        compressed_(ZSTD_compressBound(internal::kZstdPieceSize)),
        restored_(internal::kZstdPieceSize) {
    if (!compress_ || !decompress_)
      throw std::runtime_error("zstd could not make its contexts");
    for (int index = 0; index < internal::kZstdPieces; ++index) {
      const size_t size = Compress(index);
      if (ZSTD_isError(size))
        throw std::runtime_error(std::string("zstd compression failed: ") +
                                 ZSTD_getErrorName(size));
      expected_sizes_[index] = size;
    }
  }

  double RunUnit() override {
    const int index = next_;
    next_ = (next_ + 1) % internal::kZstdPieces;
    const char* piece = data_.data() + index * internal::kZstdPieceSize;

    const size_t compressed_size = Compress(index);
    if (ZSTD_isError(compressed_size))
      return Fail(index, std::string("compression failed: ") + ZSTD_getErrorName(compressed_size));
    const size_t restored_size = ZSTD_decompressDCtx(
        decompress_.get(), restored_.data(), restored_.size(), compressed_.data(), compressed_size);
    if (ZSTD_isError(restored_size))
      return Fail(index, std::string("decompression failed: ") + ZSTD_getErrorName(restored_size));
    if (fault_)
      restored_[restored_size / 3] ^= 0x10;

    if (restored_size != internal::kZstdPieceSize)
      return Fail(index, "came back with " + std::to_string(restored_size) + " bytes");
    if (std::memcmp(restored_.data(), piece, restored_size) != 0) {
      const auto at = std::mismatch(restored_.begin(), restored_.end(), piece).first;
      return Fail(index, "came back different at byte " + std::to_string(at - restored_.begin()));
    }
    if (compressed_size != expected_sizes_[index]) {
      return Fail(index, "compressed to " + std::to_string(compressed_size) + " bytes, expected " +
                             std::to_string(expected_sizes_[index]));
    }
    return kPieceMiB;
  }

 private:
  static constexpr double kPieceMiB = static_cast<double>(internal::kZstdPieceSize) / (1 << 20);

  // Piece `index` into compressed_: its size, or a zstd error code.
  size_t Compress(int index) {
    return ZSTD_compressCCtx(compress_.get(), compressed_.data(), compressed_.size(),
                             data_.data() + index * internal::kZstdPieceSize,
                             internal::kZstdPieceSize, internal::kZstdLevel);
  }
  // Keeps the first failure; the unit still counts as work done.
  double Fail(int index, const std::string& what) {
    Note("piece " + std::to_string(index) + " " + what);
    return kPieceMiB;
  }

  const bool fault_;
  const std::string data_;
  std::unique_ptr<ZSTD_CCtx, FreeCompressContext> compress_;
  std::unique_ptr<ZSTD_DCtx, FreeDecompressContext> decompress_;
  std::vector<char> compressed_;
  std::vector<char> restored_;
  size_t expected_sizes_[internal::kZstdPieces] = {};
  int next_ = 0;
};

}  // namespace

WorkloadDefinition ZstdWorkloadDefinition() {
  return {
      .name = "zstd",
      .description = "zstd compression (level 3) and decompression of mixed data",
      .unit = "MiB/s",
      .category = WorkloadCategory::kInteger,
      // See workload.cc: both figures calibrated against the first six
      // workloads on the build machine.
      .reference_throughput = 294.0,
      .reference_multi_throughput = 568.4,
      .create = MakeWorkload<ZstdWorkload>,
  };
}

}  // namespace pacemeter::benchmark
