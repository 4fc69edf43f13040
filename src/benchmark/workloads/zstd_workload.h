// The "zstd" workload: libzstd compression (level 3, the library's default)
// and decompression of generated mixed data: prose, log-like records, runs
// of repeated bytes and incompressible random bytes in pieces of a few KiB.
// The workload holds 4 MiB of it; one unit compresses the next 1 MiB piece
// and decompresses the result. Amount: the piece's size in MiB (1.0).
// Working set: about 8 MiB per thread (the data, the buffers and zstd's
// contexts at level 3).
//
// When the workload is created every piece is compressed once and its
// compressed size kept; every unit compares the round-tripped bytes with the
// piece and the compressed size with that one:
//   "piece 2 came back different at byte 1234"
//   "piece 1 compressed to 301234 bytes, expected 301230"
#ifndef PACEMETER_BENCHMARK_WORKLOADS_ZSTD_WORKLOAD_H_
#define PACEMETER_BENCHMARK_WORKLOADS_ZSTD_WORKLOAD_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "benchmark/workloads/workload.h"

namespace pacemeter::benchmark {

[[nodiscard]] WorkloadDefinition ZstdWorkloadDefinition();

namespace internal {

inline constexpr size_t kZstdPieceSize = size_t{1} << 20;
inline constexpr int kZstdPieces = 4;
inline constexpr int kZstdLevel = 3;

// The data of the workload created with `seed`: kZstdPieces x
// kZstdPieceSize bytes, made of stretches of 1 to 8 KiB of the kinds above,
// each kind drawn at random.
[[nodiscard]] std::string ZstdInput(uint64_t seed);

}  // namespace internal

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_WORKLOADS_ZSTD_WORKLOAD_H_
