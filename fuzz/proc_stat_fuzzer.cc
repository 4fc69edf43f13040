// The /proc/stat reader of the disturbance monitor on arbitrary text, held
// to a reading done another way: the first line that starts with "cpu" and
// a blank, split at blanks with the C library's strtoull. Where the reader
// gives an answer, the other reading must find the same line and the same
// numbers; where it finds at least 4 plain decimal fields that fit 64 bits
// (the first 10 are read), the reader must give them.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "benchmark/monitor/monitor.h"
#include "fuzz/fuzz_util.h"

using namespace pacemeter::benchmark;  // NOLINT: a program of its own, not a header
using pacemeter::fuzz::Check;

namespace {

// The aggregate line's fields by the other method, or nothing when the line
// is missing or a field is no plain decimal that fits 64 bits.
std::optional<std::vector<uint64_t>> OtherReading(const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("cpu ", 0) != 0 && line.rfind("cpu\t", 0) != 0)
      continue;
    std::vector<uint64_t> fields;
    std::istringstream words(line.substr(3));
    // Columns past the tenth are not read.
    for (std::string word; fields.size() < 10 && words >> word;) {
      if (word.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
      errno = 0;
      const unsigned long long value = std::strtoull(word.c_str(), nullptr, 10);
      if (errno == ERANGE)
        return std::nullopt;
      fields.push_back(value);
    }
    return fields;
  }
  return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<CpuTimes> read = internal::ParseProcStat(text);
  const std::optional<std::vector<uint64_t>> other = OtherReading(text);
  const bool plain = other && other->size() >= 4;
  if (!read) {
    Check(!plain || text.find('\r') != std::string::npos || text.find('\v') != std::string::npos ||
              text.find('\f') != std::string::npos,
          "the reader refused an aggregate line of plain decimal fields");
    return 0;
  }
  Check(other.has_value(), "the reader read a line the other reading finds no numbers in");
  Check(read->columns >= 4 && read->columns <= 10, "a column count outside 4 to 10");
  const uint64_t mine[] = {read->user, read->nice,    read->system, read->idle,  read->iowait,
                           read->irq,  read->softirq, read->steal,  read->guest, read->guest_nice};
  for (int i = 0; i < read->columns && i < static_cast<int>(other->size()); ++i)
    Check(mine[i] == (*other)[static_cast<size_t>(i)], "a field reads as another number");
  return 0;
}
