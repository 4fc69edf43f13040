/*
 * Gathers a report of the machine and renders it two ways. CollectSystemReport copies each
 * system-information table entry with its key name and catalog label. It then asks the
 * process-wide BaseSystem for the topology and the machine identifier, and runs every query in
 * kFeatures in the order listed. FormatSystemReport and AddSystemReport only read the finished
 * SystemReport, so one collection can feed both the aligned text and the JSON document.
 */
#include "benchmark/system_report.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/crypto/processor_features.h"
#include "base/gadget/base_system.h"
#include "base/gadget/system_info_table.h"
#include "benchmark/json_values.h"
#include "benchmark/terminal_text.h"

namespace pacemeter::benchmark {

namespace {

// Pairs a flag name with the function that answers it. The query runs only when a report is
// collected, not when the table is built.
struct FeatureRow {
  std::string_view name;
  bool (*query)();
};

// The names are those of /proc/cpuinfo's "flags" line where it has one.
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

// Labels of the three lines that follow the table entries in the text report. They are fixed
// strings, so unlike the labels and values taken from the machine they are not passed through
// TerminalText.
constexpr std::string_view kTopologyLabel = "Topology";
constexpr std::string_view kFeaturesLabel = "Features";
constexpr std::string_view kMachineIdentifierLabel = "Machine Identifier";

}  // namespace

namespace internal {

std::string DisplayLabel(const SystemReport::Entry& entry) {
  if (!entry.label.empty())
    return entry.label;
  if (!entry.key.empty())
    return entry.key;
  // An entry with neither a label nor a key name, say id 42, shows as "Item 42".
  return fmt::format("Item {}", entry.id);
}

}  // namespace internal

SystemReport CollectSystemReport() {
  SystemReport report;
  for (auto& [id, value] : SystemInfoTable::Entries()) {
    report.entries.push_back({.id = id,
                              .key = std::string(SystemInfoKeyName(id)),
                              .label = SystemInfoKeyLabel(id),
                              .integer = value.integer,
                              .text = std::move(value.text)});
  }
  const BaseSystem* system = BaseSystem::Instance();
  report.topology = system->ProcessorTopology();
  for (const FeatureRow& row : kFeatures)
    report.features.emplace_back(row.name, row.query());
  report.machine_identifier = system->MachineIdentifier();
  return report;
}

std::string FormatSystemReport(const SystemReport& report) {
  std::vector<std::pair<std::string, std::string>> lines;
  for (const SystemReport::Entry& entry : report.entries)
    lines.emplace_back(TerminalText(internal::DisplayLabel(entry)), TerminalText(entry.text));
  lines.emplace_back(kTopologyLabel, TerminalText(report.topology));
  std::string flags;
  // Only the flags that are present are joined, one space apart, with no leading space. When none
  // is present the Features line keeps an empty value.
  for (const auto& [name, present] : report.features) {
    if (present)
      flags += (flags.empty() ? "" : " ") + std::string(name);
  }
  lines.emplace_back(kFeaturesLabel, flags);
  lines.emplace_back(kMachineIdentifierLabel, TerminalText(report.machine_identifier));

  // The values start two columns after the longest label and its colon.
  size_t width = 0;
  // Widths come from TextColumns rather than byte counts. If "Machine Identifier" (18 columns) is
  // the widest label, width is 18 and "Platform:" gets 18 - 8 + 2 = 12 spaces, so both values
  // start at column 21.
  for (const auto& [label, value] : lines)
    width = std::max(width, TextColumns(label));
  std::string text;
  for (const auto& [label, value] : lines) {
    text += label + ":";
    // An empty value leaves only the label and its colon, with no trailing spaces.
    if (!value.empty())
      text += std::string(width - TextColumns(label) + 2, ' ') + value;
    text += '\n';
  }
  return text;
}

void AddSystemReport(const SystemReport& report, JsonObject& document) {
  JsonArray system = JsonArray::Create();
  for (const SystemReport::Entry& entry : report.entries) {
    JsonObject item = JsonObject::Create();
    item.Set("id", JsonInteger(entry.id));
    item.Set("key", JsonString(entry.key));
    item.Set("label", JsonString(entry.label));
    item.Set("integer", JsonInteger(static_cast<int64_t>(entry.integer)));
    item.Set("text", JsonString(entry.text));
    system.Append(item);
  }
  document.Set("system", system);
  document.Set("topology", JsonString(report.topology));
  JsonObject features = JsonObject::Create();
  for (const auto& [name, present] : report.features)
    features.Set(std::string(name), JsonBool(present));
  document.Set("features", features);
  document.Set("machine_identifier", JsonString(report.machine_identifier));
}

}  // namespace pacemeter::benchmark
