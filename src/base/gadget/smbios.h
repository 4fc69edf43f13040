// The firmware's SMBIOS table: BIOS, system, baseboard, chassis and memory
// devices, as the firmware describes them.
//
// The table is found in one of two places. The kernel keeps a copy of it, and
// of the entry point that locates it, under /sys/firmware/dmi/tables; that
// copy is read first, because modern firmware often places the table (or an
// SMBIOS 3 entry point only) where no scan of low memory finds it, and many
// kernels close /dev/mem. Without that copy the legacy way is taken: the
// "_DMI_" entry point is searched for in the physical range 0xE0000-0xFFFFF
// of /dev/mem and the table it points at is mapped. Both paths are opened
// under the system root (base/gadget/system_root.h).
//
// Reading is kept apart from decoding: parse_smbios_table and
// ParseSmbiosEntryPoint take bytes and never open a file, so tests and
// fuzzers feed them tables built by hand.
//
//   bytes 00 05 00 00 01 | "Acme BIOS" 00 00   (type 0, length 5, vendor = 1)
//   parse_smbios_table(bytes, 16).bios_vendor  -> "Acme BIOS"
//
// Nothing is decoded into names or units: chassis types, memory types and
// form factors stay the standard's numbers.
#ifndef PACEMETER_BASE_GADGET_SMBIOS_H_
#define PACEMETER_BASE_GADGET_SMBIOS_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/process_wide.h"

namespace pacemeter {

// The chassis type whose standard name is "Unknown"; also the answer when
// the machine has no readable table or its table describes no chassis.
inline constexpr int32_t kSmbiosChassisTypeUnknown = 2;

// One Memory Device (type 17) structure. Numbers are stored raw: `size`
// keeps its granularity bit and special values, `memory_type` and
// `form_factor` are the standard's codes.
struct SmbiosMemoryDevice {
  uint16_t size = 0;           // 0Ch Size
  uint8_t form_factor = 0;     // 0Eh Form Factor
  std::string device_locator;  // 10h Device Locator
  std::string bank_locator;    // 11h Bank Locator
  uint8_t memory_type = 0;     // 12h Memory Type
  uint16_t type_detail = 0;    // 13h Type Detail
  uint16_t speed = 0;          // 15h Speed
  std::string manufacturer;    // 17h Manufacturer

  bool operator==(const SmbiosMemoryDevice&) const = default;
};

// What the table says about the machine. A default record holds what the
// machine's consumers answer when there is no table: empty texts, zero
// numbers, no memory devices, and kSmbiosChassisTypeUnknown, so a table
// without a chassis structure also reads as "Unknown" rather than 0.
struct SmbiosInfo {
  std::string bios_vendor;              // type 0, 04h Vendor
  std::string bios_version;             // type 0, 05h BIOS Version
  std::string bios_release_date;        // type 0, 08h BIOS Release Date
  uint8_t bios_major_release = 0;       // type 0, 14h System BIOS Major Release
  uint8_t bios_minor_release = 0;       // type 0, 15h System BIOS Minor Release
  std::string baseboard_manufacturer;   // type 2, 04h Manufacturer
  std::string baseboard_product;        // type 2, 05h Product
  std::string baseboard_version;        // type 2, 06h Version
  std::string baseboard_serial_number;  // type 2, 07h Serial Number
  std::string chassis_manufacturer;     // type 3, 04h Manufacturer
  // type 3, 05h Type without bit 7 (the chassis-lock flag).
  int32_t chassis_type = kSmbiosChassisTypeUnknown;
  std::vector<SmbiosMemoryDevice> memory_devices;  // type 17, table order
  std::string system_manufacturer;                 // type 1, 04h Manufacturer
  std::string system_product_name;                 // type 1, 05h Product Name

  bool operator==(const SmbiosInfo&) const = default;
};

// Where an entry point says the structure table lies.
struct SmbiosEntryPoint {
  uint64_t table_address = 0;
  // The table's length; for an SMBIOS 3 entry point its maximum size.
  uint32_t table_length = 0;

  bool operator==(const SmbiosEntryPoint&) const = default;
};

// Decodes the entry point at the start of `data`: SMBIOS 3 ("_SM3_", 64-bit
// address), SMBIOS 2 ("_SM_", which carries a "_DMI_" entry point at 10h)
// or the legacy DMI one ("_DMI_", 15 bytes). Every checksum the form has must
// hold, the bytes it sums must lie within `size`, the table address must not
// be 0 and the table must have room for one structure header (4 bytes);
// otherwise there is no entry point.
//
//   "_DMI_" cs  34 12  00 00 0F 00  ...   -> {0x000F0000, 0x1234}
//   "_DMI_" with a wrong checksum         -> nullopt
[[nodiscard]] std::optional<SmbiosEntryPoint> ParseSmbiosEntryPoint(const uint8_t* data,
                                                                    size_t size);

// Reads the structure table afresh: the kernel's copy when it is there and
// its entry point decodes, else the table the first valid "_DMI_" entry point
// in 0xE0000-0xFFFFF of /dev/mem points at. False, with `table` empty, when
// neither gives a table (no device, no permission, a failing mapping, no
// valid entry point). Nothing is logged.
[[nodiscard]] bool read_smbios_table(std::vector<uint8_t>* table);

// Decodes a structure table. Each field is read only when the structure's
// formatted area covers all its bytes; a structure that does not fit ends
// the walk, keeping what came before.
//
// Strings follow each formatted area: texts ended by NUL, up to the first
// empty one; the set itself ends after the first two consecutive NULs (so a
// set that opens with a lone NUL has no strings, and the walk resumes after
// the next pair). A string that the table's end cuts off before its NUL is
// dropped, and the walk ends after that structure. Bytes outside 0x20-0x7E
// read as "?".
//
//   03 06 00 00 01 83 | "Acme" 00 00   -> chassis_manufacturer "Acme",
//                                         chassis_type 3 (lock bit dropped)
[[nodiscard]] SmbiosInfo parse_smbios_table(const uint8_t* table, size_t length);

// Writes the raw table, read afresh, as a hex listing: per 16 bytes the
// offset (4 hex digits), the bytes in hex left-aligned in 48 columns, and the
// bytes as text (letters and digits as they are, anything else "."), then an
// empty line. Writes nothing without a table. Leaves the stream left-adjusted.
//
//   table 00 05 00 00 01 "Acme" 00 00 (11 bytes) ->
//   "0000 00 05 00 00 01 41 63 6d 65 00 00                 .....Acme..\n\n"
void dump_smbios_table(std::ostream& out);

// The process-wide record, read and decoded on the first call that finds a
// table, then kept unchanged until the process ends; null while no table can
// be read (every call tries again). Safe to call from several threads. Not
// owned by the caller.
[[nodiscard]] const SmbiosInfo* smbios_info();

namespace internal {

// The listing dump_smbios_table writes, for a table already in memory.
void WriteSmbiosDump(const uint8_t* table, size_t length, std::ostream& out);

// Replaces the process-wide record for its lifetime, then restores the
// previous one. A null `info` stands for "nothing read yet", so the next
// smbios_info() reads afresh. A record installed or read meanwhile is freed
// on restore, so pointers obtained inside the scope end with it. For tests;
// no other thread may use smbios_info() while one is created or destroyed.
class ScopedSmbiosInfoForTesting : public ScopedProcessWideOverride<SmbiosInfo> {
 public:
  explicit ScopedSmbiosInfoForTesting(std::unique_ptr<SmbiosInfo> info);
};

}  // namespace internal

}  // namespace pacemeter

#endif  // PACEMETER_BASE_GADGET_SMBIOS_H_
