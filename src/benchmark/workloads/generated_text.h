// Prose made up from a seed, the input of the "bzip2" and "text" workloads:
// words drawn from a fixed vocabulary, sentences with capitals and full
// stops, paragraphs ended by "\n". The same seed and size give the same
// bytes everywhere.
//
//   GenerateText(1, 60, TextScript::kLatin)
//     -> "Seven river lamp under quiet stone. Market of bright ...\n"
//
// kMultilingual mixes in words of 2-, 3- and 4-byte UTF-8 characters (French,
// Greek, Russian, Japanese, Chinese, emoji), always well-formed.
#ifndef PACEMETER_BENCHMARK_WORKLOADS_GENERATED_TEXT_H_
#define PACEMETER_BENCHMARK_WORKLOADS_GENERATED_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <string>

namespace pacemeter::benchmark {

enum class TextScript { kLatin, kMultilingual };

// Whole paragraphs, the last one cut at a word and ended with "\n"; the
// result is `size` bytes or at most one word (under 64 bytes) shorter.
[[nodiscard]] std::string GenerateText(uint64_t seed, size_t size, TextScript script);

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_WORKLOADS_GENERATED_TEXT_H_
