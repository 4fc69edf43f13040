#include "base/gadget/processor_topology.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "base/gadget/processor_info.h"
#include "base/gadget/system_root.h"

namespace pacemeter {
namespace {

constexpr char kCpuinfoPath[] = "/proc/cpuinfo";
constexpr char kMaxFrequencyPath[] = "/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq";

// The entries of a processor block that the count reads.
enum Entry { kPhysicalId, kCoreId, kCpuCores, kSiblings, kEntryCount };
constexpr std::array<std::string_view, kEntryCount> kEntryNames = {"physical id", "core id",
                                                                   "cpu cores", "siblings"};

// White space as the "C" locale's [[:space:]] has it.
bool IsSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lower_name) {
  if (text.size() != lower_name.size())
    return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (LowerAscii(text[i]) != lower_name[i])
      return false;
  }
  return true;
}

// The digits as a 64-bit strtol reads them (saturating at 2^63 - 1), cut to
// 32 bits the way the counts store them. The bound is 64-bit in 32-bit builds
// too, whose long is 32-bit: both programs count a listing alike.
int32_t DigitsValue(std::string_view digits) {
  constexpr uint64_t kMax = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  uint64_t value = 0;
  for (char c : digits) {
    const auto digit = static_cast<uint64_t>(c - '0');
    value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
  }
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

// The first value of each entry in one block, found from the block's colons:
// the name must end right before the blanks that precede a ":", and the ":"
// must be followed by one space. Blocks hold a few dozen colons, so this is
// one pass over the block whatever its flags line holds.
struct BlockEntries {
  std::array<std::optional<int32_t>, kEntryCount> values;
};

BlockEntries ReadBlock(std::string_view block) {
  BlockEntries entries;
  int found = 0;
  const char* const begin = block.data();
  const char* const end = begin + block.size();
  const char* colon = begin;
  while (found < kEntryCount &&
         (colon = static_cast<const char*>(std::memchr(colon, ':', end - colon))) != nullptr) {
    const size_t at = colon - begin;
    ++colon;
    size_t name_end = at;
    while (name_end > 0 && IsSpace(block[name_end - 1]))
      --name_end;
    if (at + 1 >= block.size() || block[at + 1] != ' ')
      continue;
    for (int entry = 0; entry < kEntryCount; ++entry) {
      const std::string_view name = kEntryNames[entry];
      if (entries.values[entry] || name_end < name.size() ||
          !EqualsIgnoringCase(block.substr(name_end - name.size(), name.size()), name)) {
        continue;
      }
      size_t digits_end = at + 2;
      while (digits_end < block.size() && IsDigit(block[digits_end]))
        ++digits_end;
      entries.values[entry] = DigitsValue(block.substr(at + 2, digits_end - (at + 2)));
      ++found;
      break;
    }
  }
  return entries;
}

}  // namespace

ProcessorTopology CountProcessorTopology(std::string_view cpuinfo) {
  // package id -> (cores, siblings) of the package's last block
  std::unordered_map<int32_t, std::pair<int32_t, int32_t>> packages;
  std::unordered_set<int32_t> core_ids;

  size_t pos = 0;
  while (pos < cpuinfo.size()) {
    if (cpuinfo[pos] == '\n') {  // an empty line: between blocks
      ++pos;
      continue;
    }
    // A block runs to the end of its last non-empty line.
    const size_t blank = cpuinfo.find("\n\n", pos);
    const size_t block_end = blank == std::string_view::npos ? cpuinfo.size() : blank + 1;
    const BlockEntries block = ReadBlock(cpuinfo.substr(pos, block_end - pos));
    pos = block_end;

    if (const auto& id = block.values[kPhysicalId]) {
      packages[*id] = {block.values[kCpuCores].value_or(1), block.values[kSiblings].value_or(1)};
    }
    if (const auto& id = block.values[kCoreId])
      core_ids.insert(*id);
  }

  ProcessorTopology topology;
  if (!packages.empty()) {
    topology.packages = static_cast<uint32_t>(packages.size());
    for (const auto& [id, counts] : packages) {
      topology.cores += static_cast<uint32_t>(counts.first);
      topology.threads += static_cast<uint32_t>(counts.second);
    }
  } else {
    topology.packages = 1;
    topology.cores = topology.threads =
        std::max<uint32_t>(1, static_cast<uint32_t>(core_ids.size()));
  }
  return topology;
}

void ReadProcessorTopology(ProcessorInfo& info) {
  if (const std::optional<std::string> cpuinfo = ReadSystemFile(SystemPath(kCpuinfoPath))) {
    const ProcessorTopology topology = CountProcessorTopology(*cpuinfo);
    info.package_count = topology.packages;
    info.core_count = topology.cores;
    info.thread_count = topology.threads;
  }
  info.thread_count = static_cast<uint32_t>(sysconf(_SC_NPROCESSORS_ONLN));
}

void ReadProcessorFrequency(ProcessorInfo& info) {
  // The first line, as a line-wise read takes it: an empty file has none.
  if (const std::optional<std::string> max_frequency =
          ReadSystemFile(SystemPath(kMaxFrequencyPath));
      max_frequency && !max_frequency->empty()) {
    const std::string_view line =
        std::string_view(*max_frequency).substr(0, max_frequency->find('\n'));
    info.frequency = internal::ReadLeadingUnsigned(line) * 1000;  // kHz
    return;
  }
  const std::optional<std::string> cpuinfo = ReadSystemFile(SystemPath(kCpuinfoPath));
  if (!cpuinfo)
    return;
  // "cpu MHz" sits in the first block: stop at the first line that has it.
  std::string_view rest = *cpuinfo;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (const std::optional<uint64_t> mhz = internal::CpuMhzOfLine(line)) {
      info.frequency = *mhz * 1000000;
      return;
    }
  }
}

namespace internal {

uint64_t ReadLeadingUnsigned(std::string_view text) {
  size_t start = 0;
  while (start < text.size() && IsSpace(text[start]))
    ++start;
  // A stream read takes one plus sign before the digits; from_chars does not.
  if (start < text.size() && text[start] == '+')
    ++start;
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
  (void)end;
  return error == std::errc() ? value : 0;
}

std::optional<uint64_t> CpuMhzOfLine(std::string_view line) {
  if (line.substr(0, 7) != "cpu MHz")
    return std::nullopt;
  const size_t colon = line.find(':');
  return ReadLeadingUnsigned(colon == std::string_view::npos ? line : line.substr(colon + 1));
}

}  // namespace internal

}  // namespace pacemeter
