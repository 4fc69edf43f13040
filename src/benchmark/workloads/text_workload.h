// The "text" workload: UTF-8 validation and 78-column wrapping of generated
// multilingual text with the library's helpers (IsValidUtf8, WrapText).
// One unit validates and wraps 256 KiB of text; amount: its size in MiB.
//
// The wrapped text is computed once when the workload is created and checked
// there on its own terms (the same words in the same order, no line over 78
// bytes unless it holds a single word); every unit's result must equal it
// byte for byte, and a short invalid sample must be refused:
//   "wrapped text differs at byte 7011"
#ifndef PACEMETER_BENCHMARK_WORKLOADS_TEXT_WORKLOAD_H_
#define PACEMETER_BENCHMARK_WORKLOADS_TEXT_WORKLOAD_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "benchmark/workloads/workload.h"

namespace pacemeter::benchmark {

[[nodiscard]] WorkloadDefinition TextWorkloadDefinition();

namespace internal {

inline constexpr size_t kTextSize = size_t{256} << 10;

// The text of the workload created with `seed`.
[[nodiscard]] std::string TextInput(uint64_t seed);

// "" when `wrapped` holds the words of `original` (split at spaces and
// newlines) in the same order and each of its lines is at most `width`
// bytes or a single word; otherwise what is wrong:
//   ("aa bb", "aa\nbb", 78)  -> ""
//   ("aa bb", "aa\nbc", 78)  -> "word 2 is \"bc\", expected \"bb\""
[[nodiscard]] std::string CheckWrapped(const std::string& original,
                                       const std::string& wrapped,
                                       unsigned width);

}  // namespace internal

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_WORKLOADS_TEXT_WORKLOAD_H_
