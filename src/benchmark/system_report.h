// The report of the machine the benchmark runs on: every entry of the
// system-information table (base/gadget/system_info_table.h) in key order
// with its catalog label, then the processor topology phrase, the processor
// feature flags and the machine identifier.
//
// Collecting reads the process-wide system object and table; formatting is
// pure. The text puts the labels in an aligned column, the way lscpu does,
// and shows every machine-given text through TerminalText:
//
//   Platform:            Linux x86 (64-bit)
//   Operating System:    Debian GNU/Linux 12 (bookworm)
//   threads:             2
//   ...
//   Topology:            1 processor, 2 cores
//   Features:            sse sse2 sse3 ssse3 sse4_1 avx avx2 fma aes pclmulqdq sha
//   Machine Identifier:  3f2a...
//
// The JSON members are "system" ([{"id", "key", "label", "integer", "text"}]
// in key order; an unnamed key has "" as key and label), "topology",
// "features" ({name: bool}) and "machine_identifier".
#ifndef PACEMETER_BENCHMARK_SYSTEM_REPORT_H_
#define PACEMETER_BENCHMARK_SYSTEM_REPORT_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/gadget/system_info_key.h"
#include "base/json.h"

namespace pacemeter::benchmark {

struct SystemReport {
  struct Entry {
    SystemInfoKey id = 0;
    std::string key = {};    // "sysinfo_threads"; "" for an unnamed key
    std::string label = {};  // the catalog's text of `key`
    uint64_t integer = 0;
    std::string text = {};
  };
  std::vector<Entry> entries;  // ascending id
  std::string topology;
  // The x86 flags, in the order of the feature record (the flags of other
  // processor families are always false here and left out).
  std::vector<std::pair<std::string_view, bool>> features;
  std::string machine_identifier;
};

// Reads the process-wide table, system object and feature flags (creating
// them when they are not yet).
[[nodiscard]] SystemReport CollectSystemReport();

// The text report, one line per entry, each ending in a newline.
[[nodiscard]] std::string FormatSystemReport(const SystemReport& report);

// Adds "system", "topology", "features" and "machine_identifier" to the
// document, in that order.
void AddSystemReport(const SystemReport& report, JsonObject& document);

namespace internal {
// The label a line of the text shows: the catalog's, else the key's name,
// else "Item <id>".
[[nodiscard]] std::string DisplayLabel(const SystemReport::Entry& entry);
}  // namespace internal

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_SYSTEM_REPORT_H_
