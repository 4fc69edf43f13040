/*
 * Fills a SystemReport from process-wide sources: every entry of SystemInfoTable with its key name
 * and label, the topology phrase and machine identifier of BaseSystem, and one true-or-false row
 * per entry of kFeatures.
 */
#include "benchmark/program/collect_system.h"

#include <string_view>

#include "base/crypto/processor_features.h"
#include "base/gadget/base_system.h"
#include "base/gadget/system_info_key.h"
#include "base/gadget/system_info_table.h"

namespace pacemeter::benchmark {

namespace {

// A feature's report name and the function that answers whether the processor has it.
struct FeatureRow {
  std::string_view name;
  bool (*query)();
};

// The x86 flags, named as /proc/cpuinfo's "flags" line names them where it
// has them (the flags of other processor families are always false here and
// left out).
constexpr FeatureRow kFeatures[] = {
    {"sse", CpuHasSse},
    {"sse2", CpuHasSse2},
    {"sse3", CpuHasSse3},
    {"ssse3", CpuHasSsse3},
    {"sse4_1", CpuHasSse41},
    {"avx", CpuHasAvx},
    {"avx2", CpuHasAvx2},
    {"avx512f", CpuHasAvx512f},
    {"fma", CpuHasFma},
    {"aes", CpuHasAes},
    {"pclmulqdq", CpuHasPclmulqdq},
    {"vaes256", CpuHasVaes256},
    {"vaes512", CpuHasVaes512},
    {"sha", CpuHasSha},
};

}  // namespace

SystemReport CollectSystemReport() {
  SystemReport report;
  for (auto& [id, value] : SystemInfoTable::Entries()) {
    // The table's integer is stored as int64_t and its text is moved into the entry.
    report.entries.push_back({.id = id,
                              .key = std::string(SystemInfoKeyName(id)),
                              .label = SystemInfoKeyLabel(id),
                              .integer = static_cast<int64_t>(value.integer),
                              .text = std::move(value.text)});
  }
  const BaseSystem* system = BaseSystem::Instance();
  report.topology = system->ProcessorTopology();
  // Features keep the table's order, each asked once per call.
  for (const FeatureRow& row : kFeatures)
    report.features.emplace_back(row.name, row.query());
  report.machine_identifier = system->MachineIdentifier();
  return report;
}

}  // namespace pacemeter::benchmark
