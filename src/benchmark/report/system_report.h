// The machine's report as text, the labels in an aligned column the way
// system tools show them, every machine-given text through TerminalText.
//
// By default only the entries that say something, processor first:
//
//   Processor:             Intel(R) Core(TM) i7-10700 CPU @ 2.90GHz
//   Processor ID:          GenuineIntel Family 6 Model 165 Stepping 5
//   Processor Frequency:   2.90 GHz
//   Frequency Governor:    powersave
//   Processors:            1
//   Cores:                 8
//   Threads:               16
//   L1 Data Cache:         8 x 32.0 KB
//   ...
//   Chassis Type:          Desktop (0x3)
//   Operating System:      Debian GNU/Linux 12 (bookworm)
//   Features:              sse sse2 sse3 ssse3 sse4_1 avx avx2 fma aes pclmulqdq
//   Machine Identifier:    3f2a...
//
// An entry says nothing when it is empty, "N/A" or a zero quantity
// ("0.00 B", "0x0", "0 cores"); a second spelling of a line already shown
// (the brand beside the processor's name, the frequency in MHz, the
// compiler's bare name, a kernel the operating system line repeats) is left
// out, and so is the topology phrase, whose counts have lines of their own.
// "Virtual Machine" (the hypervisor's name) shows only in a virtual machine
// and "Frequency Governor" only where the kernel has one. Entries the
// default order does not know follow in table order.
//
// SystemReportDetail::kAll (--all) shows every entry in key order with its
// catalog label and text as they stand, then the topology phrase. The run
// document keeps every entry either way; the report itself is the document's
// machine section (document/run_document.h), which program/collect_system.h
// fills.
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
    const SystemReport& report,
    SystemReportDetail detail = SystemReportDetail::kInformative);

namespace internal {
// The label a line of the text shows: the catalog's, else the key's name,
// else "Item <id>".
[[nodiscard]] std::string DisplayLabel(const SystemEntry& entry);
}  // namespace internal

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_REPORT_SYSTEM_REPORT_H_
