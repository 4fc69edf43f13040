#include "benchmark/report/system_report.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "benchmark/document/terminal_text.h"

namespace pacemeter::benchmark {

namespace {

constexpr std::string_view kTopologyLabel = "Topology";
constexpr std::string_view kFeaturesLabel = "Features";
constexpr std::string_view kMachineIdentifierLabel = "Machine Identifier";

}  // namespace

namespace internal {

std::string DisplayLabel(const SystemEntry& entry) {
  if (!entry.label.empty())
    return entry.label;
  if (!entry.key.empty())
    return entry.key;
  return fmt::format("Item {}", entry.id);
}

}  // namespace internal

std::string FormatSystemReport(const SystemReport& report, SystemReportDetail detail) {
  (void)detail;
  std::vector<std::pair<std::string, std::string>> lines;
  for (const SystemEntry& entry : report.entries)
    lines.emplace_back(TerminalText(internal::DisplayLabel(entry)), TerminalText(entry.text));
  lines.emplace_back(kTopologyLabel, TerminalText(report.topology));
  std::string flags;
  for (const auto& [name, present] : report.features) {
    if (present)
      flags += (flags.empty() ? "" : " ") + TerminalText(name);
  }
  lines.emplace_back(kFeaturesLabel, flags);
  lines.emplace_back(kMachineIdentifierLabel, TerminalText(report.machine_identifier));

  // The values start two columns after the longest label and its colon.
  size_t width = 0;
  for (const auto& [label, value] : lines)
    width = std::max(width, TextColumns(label));
  std::string text;
  for (const auto& [label, value] : lines) {
    text += label + ":";
    if (!value.empty())
      text += std::string(width - TextColumns(label) + 2, ' ') + value;
    text += '\n';
  }
  return text;
}

}  // namespace pacemeter::benchmark
