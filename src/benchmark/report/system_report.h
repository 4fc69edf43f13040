// The machine's report as text: every entry of the system-information table
// in key order with its catalog label, then the processor topology phrase,
// the processor feature flags that are set and the machine identifier. The
// labels stand in an aligned column, the way lscpu shows them, and every
// machine-given text goes through TerminalText:
//
//   Platform:            Linux x86 (64-bit)
//   Operating System:    Debian GNU/Linux 12 (bookworm)
//   threads:             2
//   ...
//   Topology:            1 processor, 2 cores
//   Features:            sse sse2 sse3 ssse3 sse4_1 avx avx2 fma aes pclmulqdq sha
//   Machine Identifier:  3f2a...
//
// The report itself is the run document's machine section
// (document/run_document.h), which program/collect_system.h fills.
#ifndef PACEMETER_BENCHMARK_REPORT_SYSTEM_REPORT_H_
#define PACEMETER_BENCHMARK_REPORT_SYSTEM_REPORT_H_

#include <string>

#include "benchmark/document/run_document.h"

namespace pacemeter::benchmark {

// How much of the table the text shows: by default only the entries that
// carry information; kAll shows every entry as the catalog names it (--all).
enum class SystemReportDetail { kInformative, kAll };

// The text report, one line per entry, each ending in a newline.
[[nodiscard]] std::string FormatSystemReport(
    const SystemReport& report, SystemReportDetail detail = SystemReportDetail::kInformative);

namespace internal {
// The label a line of the text shows: the catalog's, else the key's name,
// else "Item <id>".
[[nodiscard]] std::string DisplayLabel(const SystemEntry& entry);
}  // namespace internal

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_REPORT_SYSTEM_REPORT_H_
