#include "benchmark/report/system_report.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "benchmark/document/terminal_text.h"

namespace pacemeter::benchmark {

namespace {

constexpr std::string_view kTopologyLabel = "Topology";
constexpr std::string_view kFeaturesLabel = "Features";
constexpr std::string_view kMachineIdentifierLabel = "Machine Identifier";

using Line = std::pair<std::string, std::string>;

// SMBIOS chassis types 0x01..0x24; bit 7 of the byte is the lock flag.
constexpr std::array<std::string_view, 0x25> kChassisTypes = {
    "",
    "Other",
    "Unknown",
    "Desktop",
    "Low Profile Desktop",
    "Pizza Box",
    "Mini Tower",
    "Tower",
    "Portable",
    "Laptop",
    "Notebook",
    "Hand Held",
    "Docking Station",
    "All in One",
    "Sub Notebook",
    "Space-saving",
    "Lunch Box",
    "Main Server Chassis",
    "Expansion Chassis",
    "SubChassis",
    "Bus Expansion Chassis",
    "Peripheral Chassis",
    "RAID Chassis",
    "Rack Mount Chassis",
    "Sealed-case PC",
    "Multi-system chassis",
    "Compact PCI",
    "Advanced TCA",
    "Blade",
    "Blade Enclosure",
    "Tablet",
    "Convertible",
    "Detachable",
    "IoT Gateway",
    "Embedded PC",
    "Mini PC",
    "Stick PC",
};
constexpr int64_t kChassisUnknown = 2;

// Machine text for one line: runs of blanks become one space and the ends
// are trimmed (processor brands come padded from CPUID), then escaped.
std::string DisplayText(std::string_view text) {
  std::string out;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\t';
    if (blank) {
      if (!out.empty() && out.back() != ' ')
        out += ' ';
    } else {
      out += c;
    }
  }
  if (!out.empty() && out.back() == ' ')
    out.pop_back();
  return TerminalText(out);
}

// An entry that says nothing: no text, "N/A", or a zero quantity ("0",
// "0.00 B", "0.00 Hz", "0x0", "0 cores", "0 MHz").
bool CarriesNothing(const SystemEntry& entry) {
  const std::string text = DisplayText(entry.text);
  if (text.empty() || text == "N/A")
    return true;
  return entry.integer == 0 && text.front() == '0';
}

class EntryIndex {
 public:
  explicit EntryIndex(const SystemReport& report) : report_(report) {}

  const SystemEntry* Find(std::string_view key) const {
    for (const SystemEntry& entry : report_.entries) {
      if (entry.key == key)
        return &entry;
    }
    return nullptr;
  }
  // The entry when it carries information, else null.
  const SystemEntry* Informative(std::string_view key) const {
    const SystemEntry* entry = Find(key);
    return entry != nullptr && !CarriesNothing(*entry) ? entry : nullptr;
  }

 private:
  const SystemReport& report_;
};

// How a known entry is shown by default.
enum class Shown {
  kPlain,            // when it carries information
  kUnlessSameText,   // ... and its text differs from `other`'s
  kUnlessContained,  // ... and its text is not part of `other`'s
  kUnlessShown,      // ... and `other` carries nothing
  kCacheSize,        // a cache's size, with `other` its count
  kMoreThanOne,      // a count that says something only above one
  kChassisType,      // the SMBIOS number, also in words
  kNever,            // folded into another line
};

struct KnownEntry {
  std::string_view key;
  std::string_view label;  // "" keeps the catalog's
  Shown shown = Shown::kPlain;
  std::string_view other = {};
};

// The default order: the processor, its caches, memory, the machine, the
// software. The catalog's topology words get labels of their own.
constexpr KnownEntry kKnownEntries[] = {
    {"sysinfo_processor", "Processor"},
    {"sysinfo_processorbrand", "", Shown::kUnlessSameText, "sysinfo_processor"},
    {"sysinfo_processorid", ""},
    {"sysinfo_processorfrequency", ""},
    {"sysinfo_cpu_frequency_mhz", "", Shown::kUnlessShown, "sysinfo_processorfrequency"},
    {"sysinfo_busfrequency", ""},
    {"sysinfo_governor", ""},
    {"sysinfo_processors", "Processors"},
    {"sysinfo_cores", "Cores"},
    {"sysinfo_threads", "Threads"},
    {"sysinfo_cluster_count", "", Shown::kMoreThanOne},
    {"sysinfo_processorl1i", "", Shown::kCacheSize, "sysinfo_processorl1icount"},
    {"sysinfo_processorl1icount", "", Shown::kNever},
    {"sysinfo_processorl1d", "", Shown::kCacheSize, "sysinfo_processorl1dcount"},
    {"sysinfo_processorl1dcount", "", Shown::kNever},
    {"sysinfo_processorl2", "", Shown::kCacheSize, "sysinfo_processorl2count"},
    {"sysinfo_processorl2count", "", Shown::kNever},
    {"sysinfo_processorl3", "", Shown::kCacheSize, "sysinfo_processorl3count"},
    {"sysinfo_processorl3count", "", Shown::kNever},
    {"sysinfo_processorl4", "", Shown::kCacheSize, "sysinfo_processorl4count"},
    {"sysinfo_processorl4count", "", Shown::kNever},
    {"sysinfo_memory_size", ""},
    {"sysinfo_memory_type", ""},
    {"sysinfo_model", ""},
    {"sysinfo_motherboard", ""},
    {"sysinfo_bios", ""},
    {"sysinfo_chassis_manufacturer", ""},
    {"sysinfo_chassis_type", "", Shown::kChassisType},
    {"sysinfo_hypervisor", ""},
    {"sysinfo_os", ""},
    {"sysinfo_os_release_id", ""},
    {"sysinfo_kernel", "", Shown::kUnlessSameText, "sysinfo_os"},
    {"sysinfo_platform", ""},
    {"sysinfo_compiler", ""},
    {"sysinfo_compiler_name", "", Shown::kUnlessContained, "sysinfo_compiler"},
};

// The value a known entry shows by default, or nothing.
std::optional<std::string> KnownValue(const KnownEntry& known,
                                      const SystemEntry& entry,
                                      const EntryIndex& index) {
  if (known.shown == Shown::kNever || CarriesNothing(entry))
    return std::nullopt;
  const std::string text = DisplayText(entry.text);
  const SystemEntry* other = known.other.empty() ? nullptr : index.Find(known.other);
  switch (known.shown) {
    case Shown::kPlain:
      return text;
    case Shown::kUnlessSameText:
      if (other != nullptr && DisplayText(other->text) == text)
        return std::nullopt;
      return text;
    case Shown::kUnlessContained:
      if (other != nullptr && DisplayText(other->text).find(text) != std::string::npos)
        return std::nullopt;
      return text;
    case Shown::kUnlessShown:
      if (index.Informative(known.other) != nullptr)
        return std::nullopt;
      return text;
    case Shown::kCacheSize:
      if (other != nullptr && other->integer > 1)
        return fmt::format("{} x {}", *other->integer, text);
      return text;
    case Shown::kMoreThanOne:
      if (entry.integer <= 1)
        return std::nullopt;
      return text;
    case Shown::kChassisType: {
      const int64_t type = entry.integer.value_or(0) & 0x7f;
      if (type == kChassisUnknown)
        return std::nullopt;
      if (type > 0 && type < static_cast<int64_t>(kChassisTypes.size()))
        return fmt::format("{} ({})", kChassisTypes[type], text);
      return text;
    }
    case Shown::kNever:
      break;
  }
  return std::nullopt;
}

std::vector<Line> InformativeLines(const SystemReport& report) {
  const EntryIndex index(report);
  std::vector<Line> lines;
  std::set<std::string_view> known_keys;
  for (const KnownEntry& known : kKnownEntries) {
    known_keys.insert(known.key);
    const SystemEntry* entry = index.Find(known.key);
    if (entry == nullptr)
      continue;
    if (std::optional<std::string> value = KnownValue(known, *entry, index)) {
      lines.emplace_back(known.label.empty() ? TerminalText(internal::DisplayLabel(*entry))
                                             : std::string(known.label),
                         std::move(*value));
    }
  }
  // Entries the list does not name (graphics devices, further clusters, keys
  // a newer catalog adds) follow in table order when they say something.
  for (const SystemEntry& entry : report.entries) {
    if (known_keys.contains(entry.key) || CarriesNothing(entry))
      continue;
    lines.emplace_back(TerminalText(internal::DisplayLabel(entry)), DisplayText(entry.text));
  }
  return lines;
}

std::vector<Line> AllLines(const SystemReport& report) {
  std::vector<Line> lines;
  for (const SystemEntry& entry : report.entries)
    lines.emplace_back(TerminalText(internal::DisplayLabel(entry)), TerminalText(entry.text));
  lines.emplace_back(kTopologyLabel, TerminalText(report.topology));
  return lines;
}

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
  // The default view leaves out the topology phrase: its counts have lines
  // of their own.
  std::vector<Line> lines =
      detail == SystemReportDetail::kAll ? AllLines(report) : InformativeLines(report);
  std::string flags;
  for (const auto& [name, present] : report.features) {
    if (present)
      flags += (flags.empty() ? "" : " ") + TerminalText(name);
  }
  lines.emplace_back(kFeaturesLabel, flags);
  lines.emplace_back(kMachineIdentifierLabel, TerminalText(report.machine_identifier));
  if (detail == SystemReportDetail::kInformative)
    std::erase_if(lines, [](const Line& line) { return line.second.empty(); });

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
