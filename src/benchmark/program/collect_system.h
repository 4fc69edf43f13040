// The run document's machine section, read from the running system (or the
// tree the system root names): every entry of the system-information table
// (base/gadget/system_info_table.h) in key order with its catalog label, the
// processor topology phrase, the processor feature flags and the machine
// identifier.
//
//   SystemReport report = CollectSystemReport();
//   report.entries.front()   -> {id 1, "sysinfo_platform", "Platform", ..., "Linux x86 (64-bit)"}
//   report.features          -> {{"sse", true}, ..., {"sha", false}}
#ifndef PACEMETER_BENCHMARK_PROGRAM_COLLECT_SYSTEM_H_
#define PACEMETER_BENCHMARK_PROGRAM_COLLECT_SYSTEM_H_

#include "benchmark/document/run_document.h"

namespace pacemeter::benchmark {

// Reads the process-wide table, system object and feature flags (creating
// them when they are not yet).
[[nodiscard]] SystemReport CollectSystemReport();

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_PROGRAM_COLLECT_SYSTEM_H_
