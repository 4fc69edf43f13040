// The process-wide table of system information: one value per key
// (system_info_key.h), filled in one pass from the process-wide system
// object (base_system.h) and then only read.
//
// Text answers are stored as they are; numbers keep their raw value and are
// also rendered for people with their value type (value_format.h):
//
//   SystemInfoTable::Text(kSysinfoPlatform)         -> "Linux x86 (64-bit)"
//   SystemInfoTable::Integer(kSysinfoPlatform)      -> 0 (a text item)
//   SystemInfoTable::Integer(kSysinfoCpuFrequencyMhz) -> 3400 on a 3.4 GHz machine
//   SystemInfoTable::Text(kSysinfoCpuFrequencyMhz)  -> "3400 MHz"
//   SystemInfoTable::Text(kSysinfoChassisType)      -> "0xa" for a notebook (10)
//   SystemInfoTable::Get(kSysinfoNumaNodes, &value) -> false when the count is 0
//
// The first lookup builds the table and later ones read it as it was then;
// BaseSystem::SetInstance builds it again over the entries it holds, so an
// entry the new build does not store (a conditional answer now 0, fewer
// clusters or graphics devices) stays. Keys the build never stores (memory
// timings, screen, OpenCL, CUDA, Metal, Vulkan, inference) have no entry.
//
// The first lookup is safe from several threads: one builds while the
// others wait for the finished table. A build that raises (the system
// object cannot be created, say) keeps the entries it stored but leaves the
// table unbuilt, and the next lookup builds again. Building again while
// other threads look values up is not supported.
#ifndef PACEMETER_BASE_GADGET_SYSTEM_INFO_TABLE_H_
#define PACEMETER_BASE_GADGET_SYSTEM_INFO_TABLE_H_

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/gadget/system_info_key.h"
#include "base/process_wide.h"

namespace pacemeter {

// One entry of the table.
struct SystemInfoValue {
  uint64_t integer = 0;  // the raw number; 0 for text items
  float real = 0;        // `integer` as a float; 0 for text items
  std::string text;      // the answer, or the number rendered for people

  bool operator==(const SystemInfoValue&) const = default;
};

class SystemInfoTable {
 public:
  // Asks the process-wide system object (creating it when there is none)
  // every question of the table and stores the answers over the entries
  // held so far; then the table counts as built.
  static void Build();

  // The entry of `key` copied to `value` and true; false, `value`
  // untouched, when the key has no entry.
  static bool Get(SystemInfoKey key, SystemInfoValue* value);
  // The entry's text, or the empty text.
  [[nodiscard]] static std::string Text(SystemInfoKey key);
  // The entry's number, or 0.
  [[nodiscard]] static uint64_t Integer(SystemInfoKey key);
  // Every entry with its key, in ascending key order: what a report of the
  // whole table walks.
  [[nodiscard]] static std::vector<std::pair<SystemInfoKey, SystemInfoValue>> Entries();
};

namespace internal {

struct SystemInfoEntries;

// For tests: while it lives the table is empty and unbuilt; then it is back
// as it was. Keep the system object's override (base_system.h) apart.
class ScopedSystemInfoTableForTesting : public ScopedProcessWideOverride<const SystemInfoEntries> {
 public:
  ScopedSystemInfoTableForTesting();
  ~ScopedSystemInfoTableForTesting();

 private:
  ScopedProcessWideOverride<SystemInfoEntries> stored_;
};

}  // namespace internal

}  // namespace pacemeter

#endif  // PACEMETER_BASE_GADGET_SYSTEM_INFO_TABLE_H_
