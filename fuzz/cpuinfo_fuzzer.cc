// The /proc/cpuinfo readers on arbitrary text, against the way the kernel's
// listing has always been read: the text split into lines and regrouped
// into blocks, each block searched with four case-insensitive POSIX regular
// expressions whose first match counts, the captured digits read with
// strtol and cut to 32 bits. CountProcessorTopology does the same without
// regular expressions, in one pass; both must count alike.
//
// The frequency helpers are held to formatted stream input, which they
// stand for: ReadLeadingUnsigned reads what `stream >> uint64_t` reads when
// the text holds no minus sign (a plus sign included), and 0 where that read
// fails; CpuMhzOfLine applies it after the first ":" of a line that starts
// with "cpu MHz".
//
// NUL bytes are read as line feeds: the kernel writes none, and the regular
// expressions would stop at them.
#include <regex.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/gadget/processor_topology.h"
#include "base/string_util.h"
#include "fuzz/fuzz_util.h"

using namespace pacemeter;  // NOLINT: a program of its own, not a header
using fuzz::Check;

namespace {

class Pattern {
 public:
  explicit Pattern(const char* expression) {
    Check(regcomp(&regex_, expression, REG_ICASE) == 0, "a pattern does not compile");
  }
  // The captured number of the first match in `block`, or nothing.
  std::optional<int32_t> Value(const std::string& block) const {
    regmatch_t match[2];
    if (regexec(&regex_, block.c_str(), 2, match, 0) != 0)
      return std::nullopt;
    if (match[1].rm_so == match[1].rm_eo)
      return 0;
    const long value = std::strtol(block.c_str() + match[1].rm_so, nullptr, 10);
    return static_cast<int32_t>(static_cast<uint32_t>(value));
  }

 private:
  regex_t regex_;
};

ProcessorTopology ReferenceCount(const std::string& cpuinfo) {
  static const Pattern physical_id("physical id[[:space:]]*: \\([[:digit:]]*\\)");
  static const Pattern core_id("core id[[:space:]]*: \\([[:digit:]]*\\)");
  static const Pattern cpu_cores("cpu cores[[:space:]]*: \\([[:digit:]]*\\)");
  static const Pattern siblings("siblings[[:space:]]*: \\([[:digit:]]*\\)");

  std::vector<std::string> blocks;
  std::string buffer;
  for (const std::string& line : SplitString(cpuinfo, '\n')) {
    if (line.empty()) {
      blocks.push_back(buffer);
      buffer.clear();
    } else {
      buffer += line + "\n";
    }
  }
  if (!buffer.empty())
    blocks.push_back(buffer);

  std::map<int32_t, std::pair<int32_t, int32_t>> packages;
  std::set<int32_t> core_ids;
  for (const std::string& block : blocks) {
    if (const std::optional<int32_t> id = physical_id.Value(block)) {
      packages[*id] = {cpu_cores.Value(block).value_or(1), siblings.Value(block).value_or(1)};
    }
    if (const std::optional<int32_t> id = core_id.Value(block))
      core_ids.insert(*id);
  }
  if (packages.empty()) {
    const auto cores = std::max<uint32_t>(1, static_cast<uint32_t>(core_ids.size()));
    return {1, cores, cores};
  }
  // Sums of signed 32-bit values, kept as their low 32 bits.
  const auto sum = [&packages](auto member) {
    return std::accumulate(packages.begin(), packages.end(), uint32_t{0},
                           [member](uint32_t total, const auto& package) {
                             return total + static_cast<uint32_t>(package.second.*member);
                           });
  };
  using Counts = std::pair<int32_t, int32_t>;
  return {static_cast<uint32_t>(packages.size()), sum(&Counts::first), sum(&Counts::second)};
}

uint64_t StreamUnsigned(const std::string& text) {
  std::istringstream stream(text);
  uint64_t value = 0;
  return stream >> value ? value : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string cpuinfo(reinterpret_cast<const char*>(data), size);
  std::replace(cpuinfo.begin(), cpuinfo.end(), '\0', '\n');

  const ProcessorTopology counted = CountProcessorTopology(cpuinfo);
  const ProcessorTopology reference = ReferenceCount(cpuinfo);
  Check(counted.packages == reference.packages, "the package count differs");
  Check(counted.cores == reference.cores, "the core count differs");
  Check(counted.threads == reference.threads, "the thread count differs");

  for (const std::string& line : SplitString(cpuinfo, '\n')) {
    if (line.find('-') != std::string::npos)
      continue;  // a stream wraps a negative number around; the helpers take none
    Check(internal::ReadLeadingUnsigned(line) == StreamUnsigned(line),
          "ReadLeadingUnsigned reads otherwise than a stream");
    const std::optional<uint64_t> mhz = internal::CpuMhzOfLine(line);
    if (line.compare(0, 7, "cpu MHz") != 0) {
      Check(!mhz, "a line without \"cpu MHz\" gave a frequency");
      continue;
    }
    const size_t colon = line.find(':');
    Check(mhz == (colon == std::string::npos ? 0 : StreamUnsigned(line.substr(colon + 1))),
          "CpuMhzOfLine reads otherwise than a stream");
  }
  return 0;
}
