/*
 * Validates and wraps multilingual text with the library's UTF-8 and wrapping helpers, and checks
 * the result. The constructor generates the text, wraps it once, and checks that wrap against the
 * original with CheckWrapped. A wrong wrapper therefore makes creation throw before anything is
 * measured. Each RunUnit then requires the generated text to pass validation and the invalid
 * sample to fail, wraps again, and compares the result byte for byte with the stored wrap.
 */
#include "benchmark/workloads/text_workload.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "base/console_message.h"
#include "base/string_util.h"
#include "benchmark/workloads/checked_workload.h"
#include "benchmark/workloads/generated_text.h"
#include "benchmark/workloads/workload_fault.h"

namespace pacemeter::benchmark {

namespace {

// Splits only at spaces and newlines and returns views into `text`, which must outlive them. For
// example, " aa  bb\n" gives "aa" (start 1, end 3) and "bb" (start 5, end 7); then no word remains
// and the loop stops.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < text.size()) {
    const size_t start = text.find_first_not_of(" \n", at);
    if (start == std::string_view::npos)
      break;
    // find_first_of gives npos for a last word that has no separator after it, and std::min turns
    // that into the text's end.
    const size_t end = std::min(text.find_first_of(" \n", start), text.size());
    words.push_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

}  // namespace

namespace internal {

std::string TextInput(uint64_t seed) {
  return GenerateText(seed, kTextSize, TextScript::kMultilingual);
}

std::string CheckWrapped(const std::string& original, const std::string& wrapped, unsigned width) {
  const std::vector<std::string_view> expected = Words(original);
  const std::vector<std::string_view> actual = Words(wrapped);
  // Words are compared first, so the message names the first differing word (counted from 1). Only
  // when all shared words agree does the count decide.
  for (size_t i = 0; i < std::min(expected.size(), actual.size()); ++i) {
    if (actual[i] != expected[i]) {
      return "word " + std::to_string(i + 1) + " is \"" + std::string(actual[i]) +
             "\", expected \"" + std::string(expected[i]) + "\"";
    }
  }
  if (actual.size() != expected.size()) {
    return std::to_string(actual.size()) + " words, expected " + std::to_string(expected.size());
  }
  std::string_view rest = wrapped;
  for (size_t line_number = 1; !rest.empty(); ++line_number) {
    const size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    // Lengths are counted in bytes, so each multi-byte UTF-8 character counts as several. An
    // over-long line passes only if it holds no space, that is, a single word that cannot be
    // broken.
    if (line.size() > width && line.find(' ') != std::string_view::npos) {
      return "line " + std::to_string(line_number) + " has " + std::to_string(line.size()) +
             " bytes";
    }
    // Skips the newline. For a last line without one, std::min stops at the end, and the empty
    // rest ends the loop.
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return "";
}

}  // namespace internal

namespace {

// A stray continuation byte after valid text: a validator that accepts
// everything fails on it.
constexpr std::string_view kInvalidSample = "Größe λόγος 東京 \x80 café";

class TextWorkload final : public CheckedWorkload {
 public:
  explicit TextWorkload(uint64_t seed)
      : fault_(internal::WorkloadFaultRequested("text")),
        text_(internal::TextInput(seed)),
        invalid_sample_(kInvalidSample),
        expected_(WrapText(text_, kConsoleWidth)),
        mib_(static_cast<double>(text_.size()) / (1 << 20)) {
    // Checked once here, so each unit only needs the cheaper byte-for-byte comparison with
    // expected_.
    const std::string error = internal::CheckWrapped(text_, expected_, kConsoleWidth);
    if (!error.empty())
      throw std::runtime_error("WrapText() is wrong: " + error);
  }

  double RunUnit() override {
    if (!IsValidUtf8(text_))
      Note("the generated text was refused as invalid UTF-8");
    if (IsValidUtf8(invalid_sample_))
      Note("a stray continuation byte passed as valid UTF-8");
    std::string wrapped = WrapText(text_, kConsoleWidth);
    if (fault_)
      wrapped[wrapped.size() / 2] ^= 0x01;
    if (wrapped != expected_) {
      // If one string is a prefix of the other, the offset reported is the shorter one's length.
      const auto at =
          std::mismatch(wrapped.begin(), wrapped.end(), expected_.begin(), expected_.end());
      Note("wrapped text differs at byte " + std::to_string(at.first - wrapped.begin()));
    }
    return mib_;
  }

 private:
  const bool fault_;
  const std::string text_;
  const std::string invalid_sample_;
  const std::string expected_;
  const double mib_;
};

}  // namespace

WorkloadDefinition TextWorkloadDefinition() {
  return {
      .name = "text",
      .description = "UTF-8 validation and 78-column wrapping of multilingual text",
      .unit = "MiB/s",
      .category = WorkloadCategory::kInteger,
      // See workload.cc: the reference machine's single-threaded figure of
      // 2026-12-13; the two-thread one calibrated against the first six.
      .reference_throughput = 234.0,
      .reference_multi_throughput = 451.0,
      .create = MakeWorkload<TextWorkload>,
  };
}

}  // namespace pacemeter::benchmark
