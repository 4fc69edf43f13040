// The "bzip2" workload: libbz2 compression and decompression of generated
// English-like text. The workload's text is a few MiB; one unit compresses
// the next 32 KiB piece of it (one bzip2 block) and decompresses the result,
// so a unit stays within a few milliseconds. Amount: the piece's size in MiB.
//
// Every unit compares the round-tripped bytes with the piece, so a
// compressor or decompressor that goes wrong fails Verify():
//   "piece 3 came back different at byte 1234"
#ifndef PACEMETER_BENCHMARK_WORKLOADS_BZIP2_WORKLOAD_H_
#define PACEMETER_BENCHMARK_WORKLOADS_BZIP2_WORKLOAD_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "benchmark/workloads/workload.h"

namespace pacemeter::benchmark {

[[nodiscard]] WorkloadDefinition Bzip2WorkloadDefinition();

namespace internal {

inline constexpr size_t kBzip2TextSize = size_t{2} << 20;
inline constexpr size_t kBzip2PieceSize = size_t{32} << 10;
// bzip2's smallest block (100,000 bytes) holds a whole piece; larger blocks
// would only make every call allocate more work memory.
inline constexpr int kBzip2BlockSize100k = 1;

// The whole text of the workload created with `seed` (kBzip2TextSize bytes
// or a word less); units take kBzip2PieceSize pieces of it in turn.
[[nodiscard]] std::string Bzip2Input(uint64_t seed);

}  // namespace internal

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_WORKLOADS_BZIP2_WORKLOAD_H_
