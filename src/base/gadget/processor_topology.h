// What CPUID cannot tell about the processor, asked of Linux: how many
// packages, cores and logical processors the machine has (from the kernel's
// processor listing /proc/cpuinfo) and the processor's frequency (from the
// cpufreq files of the first processor, else the listing's "cpu MHz").
//
// Both readers fill fields of a ProcessorInfo while it is being built. The
// counting itself is a pure function over the listing's text:
//
//   two packages, each block with "cpu cores : 8" and "siblings : 16"
//       -> {packages 2, cores 16, threads 32}
//   no "physical id" lines, core ids 0..3  -> {packages 1, cores 4, threads 4}
//   neither "physical id" nor "core id"    -> {packages 1, cores 1, threads 1}
//
// Paths are opened under the system root (system_root.h).
#ifndef PACEMETER_BASE_GADGET_PROCESSOR_TOPOLOGY_H_
#define PACEMETER_BASE_GADGET_PROCESSOR_TOPOLOGY_H_

#include <cstdint>
#include <optional>
#include <string_view>

namespace pacemeter {

class ProcessorInfo;

struct ProcessorTopology {
  uint32_t packages = 0;
  uint32_t cores = 0;
  uint32_t threads = 0;

  bool operator==(const ProcessorTopology&) const = default;
};

// Counts the processor blocks of a /proc/cpuinfo text. A block is a run of
// non-empty lines; in each block the first "physical id", "core id",
// "cpu cores" and "siblings" entry counts (names compared without regard to
// case, blanks allowed before the ":", exactly one space after it). The value
// is the run of digits right after ": ", so "physical id :  1" (two blanks)
// reads 0, like an entry without digits.
//
// With at least one "physical id": packages = the distinct ids, cores and
// threads = the sums of "cpu cores" and "siblings" (1 when missing) over the
// packages, the last block of each package deciding. Without: one package,
// and cores = threads = the distinct core ids of the whole listing, at
// least 1.
//
// One pass over the text; a 256-processor listing costs microseconds.
[[nodiscard]] ProcessorTopology CountProcessorTopology(std::string_view cpuinfo);

// Fills package_count, core_count and thread_count of `info`: the first two
// from the counts of /proc/cpuinfo (unchanged when it cannot be read), the
// thread count always from the number of processors online (sysconf).
void ReadProcessorTopology(ProcessorInfo& info);

// Fills `frequency` of `info` in Hz: cpuinfo_max_freq of cpu0 (kHz) when that
// file has a first line, else the first "cpu MHz" line of /proc/cpuinfo
// (fraction dropped), else it stays as it was.
//   cpuinfo_max_freq "3600000\n"  -> 3 600 000 000
//   cpuinfo_max_freq "n/a\n"      -> 0, no fallback
//   "cpu MHz\t\t: 3400.998"        -> 3 400 000 000
void ReadProcessorFrequency(ProcessorInfo& info);

namespace internal {

// The unsigned decimal number at the start of `text` after white space and
// an optional "+", as a formatted stream read would take it; 0 when there
// are no digits or the number does not fit. A "-" reads as no number.
//   " 3400.998" -> 3400     "+3600000" -> 3600000     "abc", "+", "" -> 0
[[nodiscard]] uint64_t ReadLeadingUnsigned(std::string_view text);

// The MHz of a /proc/cpuinfo line that starts with "cpu MHz", read after its
// first ":" (from the line's start when it has none, which reads 0); nothing
// for any other line.
[[nodiscard]] std::optional<uint64_t> CpuMhzOfLine(std::string_view line);

}  // namespace internal

}  // namespace pacemeter

#endif  // PACEMETER_BASE_GADGET_PROCESSOR_TOPOLOGY_H_
