/*
 * Exercises the SMBIOS reader at every layer. Hand-built byte tables go through
 * parse_smbios_table, and entry point bytes through ParseSmbiosEntryPoint. read_smbios_table is
 * pointed by ScratchRoot at a temporary system root that holds either a kernel copy under
 * sys/firmware/dmi/tables or a sparse dev/mem image. Tests that depend on the cached process-wide
 * smbios_info record first reset it with ScopedSmbiosInfoForTesting. Builders such as Structure,
 * BiosFields and the three entry point makers compute lengths and checksums, so each case breaks
 * exactly one byte or length to show exactly one rule.
 */
#include "base/gadget/smbios.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/gadget/system_root.h"
#include "tests/support/hostile_tree.h"
#include "tests/support/test_util.h"

namespace pacemeter {

// Readable failure messages: gtest finds these by the records' namespace.
void PrintTo(const SmbiosMemoryDevice& d, std::ostream* out) {
  *out << std::hex << "{size " << d.size << ", form " << +d.form_factor << ", \""
       << d.device_locator << "\", \"" << d.bank_locator << "\", type " << +d.memory_type
       << ", detail " << d.type_detail << ", speed " << std::dec << d.speed << ", \""
       << d.manufacturer << "\"}";
}

// The unary plus before the uint8_t release bytes prints them as numbers rather than characters.
// Each memory device is printed by the device overload, which ends the stream back in decimal, so
// the closing brace follows in the usual base.
void PrintTo(const SmbiosInfo& i, std::ostream* out) {
  *out << "{bios \"" << i.bios_vendor << "\" \"" << i.bios_version << "\" \"" << i.bios_release_date
       << "\" " << +i.bios_major_release << "." << +i.bios_minor_release << ", system \""
       << i.system_manufacturer << "\" \"" << i.system_product_name << "\", board \""
       << i.baseboard_manufacturer << "\" \"" << i.baseboard_product << "\" \""
       << i.baseboard_version << "\" \"" << i.baseboard_serial_number << "\", chassis \""
       << i.chassis_manufacturer << "\" " << i.chassis_type << ", devices";
  // Devices are listed in vector order, which is table order, so a mismatch message shows which
  // DIMM differs.
  for (const SmbiosMemoryDevice& d : i.memory_devices) {
    *out << ' ';
    // A direct call rather than operator<<, because SmbiosMemoryDevice is only printable through
    // this overload.
    PrintTo(d, out);
  }
  *out << '}';
}

// The address is printed in hex because cases state it as a hex literal; std::dec is restored so
// later output in the same stream is unaffected.
void PrintTo(const SmbiosEntryPoint& e, std::ostream* out) {
  *out << std::hex << "{address " << e.table_address << ", length " << e.table_length << std::dec
       << '}';
}

namespace {

using Bytes = std::vector<uint8_t>;

// ---- Building tables by hand ----

// One structure: the 4-byte header (type, length, handle 0), the formatted
// fields after it, and a string set (two NULs when there are no strings).
Bytes Structure(uint8_t type, const Bytes& fields, const std::vector<std::string>& strings) {
  // The length byte counts the 4 header bytes plus the formatted fields, but not the string set.
  // For example, Structure(1, {1, 2}, {"Acme", "Box"}) gives 1, 6, 0, 0, 1, 2, then "Acme" NUL
  // "Box" NUL NUL, which is 16 bytes.
  Bytes out = {type, static_cast<uint8_t>(4 + fields.size()), 0, 0};
  out.insert(out.end(), fields.begin(), fields.end());
  // Each string is copied with its own terminating NUL; string numbers used by the fields count
  // from 1 in this order.
  for (const std::string& s : strings) {
    out.insert(out.end(), s.begin(), s.end());
    out.push_back(0);
  }
  // With no strings the set must still be two NULs, so one extra is pushed here and the final push
  // below supplies the second; Structure(127, {}, {}) is 127, 4, 0, 0, 0, 0.
  if (strings.empty())
    out.push_back(0);
  // This NUL closes the set. After a string's own NUL it forms the double NUL that ends the
  // structure.
  out.push_back(0);
  return out;
}

// Concatenates structures into one table in the given order, which is the order the parser walks
// them.
Bytes Join(const std::vector<Bytes>& parts) {
  Bytes out;
  for (const Bytes& part : parts)
    out.insert(out.end(), part.begin(), part.end());
  return out;
}

// Copies the characters without a terminating NUL, so callers add NULs explicitly where a case
// needs them.
Bytes Text(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

// Formatted fields of the structures the record reads, laid out as in
// SMBIOS 2.8; the strings' numbers are arguments so tests can point two
// fields at one string, at none (0) or past the set.
Bytes BiosFields(uint8_t vendor, uint8_t version, uint8_t date, uint8_t major, uint8_t minor) {
  // The vector starts at offset 04, so offset N sits at index N-4. Twenty bytes give a formatted
  // area of 0x18, which reaches the minor release at 0x15. The release bytes' offsets are what the
  // Truncated cases cut at.
  return {vendor, version, 0x00, 0xE8, date, 0,  // 04-09: strings, segment, ROM size
          0,      0,       0,    0,    8,    0,
          0,      0,       0,    0,      // 0A-13: characteristics and extensions
          major,  minor,   0xFF, 0xFF};  // 14-17: releases, controller
}

// Size and speed are written little-endian, low byte first; 0x4000 becomes 0x00, 0x40. The size
// sits at offset 0x0C, index 8 of the returned vector.
Bytes MemoryDeviceFields(uint16_t size,
                         uint8_t locator,
                         uint8_t bank,
                         uint16_t speed,
                         uint8_t manufacturer) {
  // Fixed bytes supply the form factor 0x1A, memory type, and type detail 0x80, 0x00. The type
  // detail reads back as 0x0080, which is what the expected records state.
  return {0x00,
          0x10,
          0xFE,
          0xFF,
          64,
          0,
          64,
          0,  // 04-0B handles, widths
          static_cast<uint8_t>(size),
          static_cast<uint8_t>(size >> 8),  // 0C size
          0x09,
          0,
          locator,
          bank,
          0x1A,  // 0E form factor .. 12 type
          0x80,
          0x00,  // 13 type detail
          static_cast<uint8_t>(speed),
          static_cast<uint8_t>(speed >> 8),  // 15 speed
          manufacturer,
          0,
          0,
          0};  // 17 manufacturer .. 1A
}

// Takes a full area length including the 4-byte header, so Truncated(BiosFields(...), 0x14) keeps
// 16 field bytes and Structure then writes 0x14 as the length.
Bytes Truncated(Bytes fields, size_t area_length) {
  // Only shrinking is meaningful here: every call site passes a length no larger than 4 plus the
  // fields' size, so resize just drops trailing bytes.
  fields.resize(area_length - 4);
  return fields;
}

// Wrapper so cases can pass a vector; the size given is the vector's exact length, which is what
// the prefix test relies on.
SmbiosInfo Parse(const Bytes& table) {
  return parse_smbios_table(table.data(), table.size());
}

// A table of a typical desktop with every structure the record reads.
Bytes DesktopTable() {
  // Includes a processor structure (type 4) that the record has no fields for, and an end-of-table
  // structure (127), so the walk must step over both. The two memory devices differ only in their
  // locator strings.
  return Join({
      Structure(0, BiosFields(1, 2, 3, 5, 17), {"American Megatrends Inc.", "1.40", "07/14/2021"}),
      Structure(1, {1, 2, 3, 4},
                {"Micro-Star International Co., Ltd.", "MS-7C56", "1.0", "Default"}),
      Structure(2, {1, 2, 3, 4, 5},
                {"Micro-Star International Co., Ltd.", "B550-A PRO (MS-7C56)", "1.0",
                 "07C5611_K31E2345", "Default string"}),
      Structure(3, {1, 0x03, 2, 3}, {"Micro-Star International Co., Ltd.", "1.0", "Default"}),
      Structure(4, {1, 0x03, 0x6B, 2}, {"AM4", "Advanced Micro Devices, Inc."}),
      Structure(17, MemoryDeviceFields(0x4000, 1, 2, 3200, 3),
                {"DIMM 0", "P0 CHANNEL A", "Kingston"}),
      Structure(17, MemoryDeviceFields(0x4000, 1, 2, 3200, 3),
                {"DIMM 1", "P0 CHANNEL B", "Kingston"}),
      Structure(127, {}, {}),
  });
}

// The expected record for DesktopTable. Both devices are brace-initialized in the member order
// size, form factor, device locator, bank locator, type, type detail, speed, manufacturer, the
// same order PrintTo uses.
SmbiosInfo DesktopRecord() {
  SmbiosInfo info;
  info.bios_vendor = "American Megatrends Inc.";
  info.bios_version = "1.40";
  info.bios_release_date = "07/14/2021";
  info.bios_major_release = 5;
  info.bios_minor_release = 17;
  info.system_manufacturer = "Micro-Star International Co., Ltd.";
  info.system_product_name = "MS-7C56";
  info.baseboard_manufacturer = "Micro-Star International Co., Ltd.";
  info.baseboard_product = "B550-A PRO (MS-7C56)";
  info.baseboard_version = "1.0";
  info.baseboard_serial_number = "07C5611_K31E2345";
  info.chassis_manufacturer = "Micro-Star International Co., Ltd.";
  info.chassis_type = 3;
  info.memory_devices = {{0x4000, 0x09, "DIMM 0", "P0 CHANNEL A", 0x1A, 0x0080, 3200, "Kingston"},
                         {0x4000, 0x09, "DIMM 1", "P0 CHANNEL B", 0x1A, 0x0080, 3200, "Kingston"}};
  return info;
}

// ---- Decoding ----

TEST(SmbiosParseTest, ReadsEveryFieldOfADesktopTable) {
  // Each field of the record must come out exactly, including both memory devices in table order.
  EXPECT_EQ(Parse(DesktopTable()), DesktopRecord());
}

TEST(SmbiosParseTest, EmptyTableAndNoChassisGiveTheNoTableDefaults) {
  // A null pointer with zero length must be accepted and give a default-constructed record.
  EXPECT_EQ(parse_smbios_table(nullptr, 0), SmbiosInfo());
  // Without a chassis structure the type is "Unknown", as without a table.
  const SmbiosInfo info = Parse(Structure(1, {1, 2}, {"Acme", "Box"}));
  // The two checks together show that kSmbiosChassisTypeUnknown is 2 and that the default record
  // already carries it.
  EXPECT_EQ(info.chassis_type, kSmbiosChassisTypeUnknown);
  EXPECT_EQ(info.chassis_type, 2);
  EXPECT_EQ(info.system_product_name, "Box");
}

// One decoding case: a label for SCOPED_TRACE, the table bytes, and the full record they must
// produce.
struct FieldCase {
  const char* name;
  Bytes table;
  SmbiosInfo expected;
};

// Takes a plain function pointer, which a capture-free lambda converts to. It starts from a
// default record, so each case names only the fields it expects to differ from the defaults.
SmbiosInfo With(void (*fill)(SmbiosInfo&)) {
  SmbiosInfo info;
  fill(info);
  return info;
}

// Each case cuts a formatted area just before or after a field's offset. A field is filled only
// when the area length reaches past its offset; otherwise it keeps its default.
TEST(SmbiosParseTest, FieldsAreReadOnlyWhereTheFormattedAreaCoversThem) {
  // Three strings, so the fields' numbers 1, 2 and 3 from BiosFields resolve to vendor, version
  // and date.
  const std::vector<std::string> bios = {"Vendor", "Version", "Date"};
  // In the BIOS cases the major release sits at offset 0x14 and the minor at 0x15. An area of 0x14
  // ends just before the major and 0x15 just before the minor, while 8 ends before the date string
  // number at offset 8.
  const FieldCase cases[] = {
      {"BIOS area of 14h bytes: no release bytes",
       Structure(0, Truncated(BiosFields(1, 2, 3, 5, 17), 0x14), bios), With([](SmbiosInfo& i) {
         i.bios_vendor = "Vendor";
         i.bios_version = "Version";
         i.bios_release_date = "Date";
       })},
      {"BIOS area of 15h bytes: major release only",
       Structure(0, Truncated(BiosFields(1, 2, 3, 5, 17), 0x15), bios), With([](SmbiosInfo& i) {
         i.bios_vendor = "Vendor";
         i.bios_version = "Version";
         i.bios_release_date = "Date";
         i.bios_major_release = 5;
       })},
      {"BIOS area of 8 bytes: no release date",
       Structure(0, Truncated(BiosFields(1, 2, 3, 5, 17), 8), bios), With([](SmbiosInfo& i) {
         i.bios_vendor = "Vendor";
         i.bios_version = "Version";
       })},
      {"a later, shorter BIOS structure zeroes the release bytes it lacks",
       Join({Structure(0, BiosFields(1, 2, 3, 5, 17), bios),
             Structure(0, Truncated(BiosFields(0, 0, 0, 0, 0), 0x15), {})}),
       With([](SmbiosInfo& i) {
         // The second structure names string 0 everywhere, so the strings stay. Its major byte is
         // 0 and its minor byte is missing, so both release bytes read as 0.
         i.bios_vendor = "Vendor";
         i.bios_version = "Version";
         i.bios_release_date = "Date";
       })},
      {"system area of 5 bytes: manufacturer only", Structure(1, {1}, {"Acme", "Box"}),
       With([](SmbiosInfo& i) { i.system_manufacturer = "Acme"; })},
      {"baseboard area of 6 bytes: manufacturer and product",
       Structure(2, {1, 2}, {"Acme", "Board", "v2"}), With([](SmbiosInfo& i) {
         i.baseboard_manufacturer = "Acme";
         i.baseboard_product = "Board";
       })},
      {"chassis lock bit is dropped", Structure(3, {1, 0x83}, {"Acme"}), With([](SmbiosInfo& i) {
         // 0x83 with its top bit cleared is 3, the value expected.
         i.chassis_manufacturer = "Acme";
         i.chassis_type = 3;
       })},
      {"chassis area without its type byte: the type reads 0", Structure(3, {1}, {"Acme"}),
       With([](SmbiosInfo& i) {
         // Unlike having no chassis structure at all, where the default 2 stays, a chassis
         // structure that is present but too short sets the type to 0.
         i.chassis_manufacturer = "Acme";
         i.chassis_type = 0;
       })},
      {"memory device area of 15h bytes: no speed, no manufacturer",
       Structure(17, Truncated(MemoryDeviceFields(0x2000, 1, 2, 2400, 3), 0x15), {"A", "B", "C"}),
       With([](SmbiosInfo& i) {
         // Area 0x15 ends before the speed at offset 0x15 and the manufacturer at 0x17, so those
         // stay 0 and empty while the fields up to 0x14 are read.
         i.memory_devices = {{0x2000, 0x09, "A", "B", 0x1A, 0x0080, 0, ""}};
       })},
      {"memory device area of 0Eh bytes: size only",
       Structure(17, Truncated(MemoryDeviceFields(0x2000, 1, 2, 2400, 3), 0x0E), {"A"}),
       With([](SmbiosInfo& i) {
         // Area 0x0E holds the size at 0x0C and 0x0D but not the form factor at 0x0E, so only the
         // size is read.
         i.memory_devices = {{0x2000, 0, "", "", 0, 0, 0, ""}};
       })},
      {"memory device area of 4 bytes: a device with nothing known", Structure(17, {}, {}),
       With([](SmbiosInfo& i) { i.memory_devices = {SmbiosMemoryDevice()}; })},
  };
  // SCOPED_TRACE attaches each case's label to any failure inside the loop, since all cases share
  // one EXPECT.
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Parse(c.table), c.expected);
  }
}

// String numbers count from 1 within a structure's own set. The cases cover sharing one string,
// number 0, numbers past the set, later structures overwriting, and bytes that get replaced.
TEST(SmbiosParseTest, StringNumbers) {
  const FieldCase cases[] = {
      {"two fields naming one string both get it", Structure(1, {1, 1}, {"Same"}),
       With([](SmbiosInfo& i) {
         // Both fields point at string 1, so they get equal copies.
         i.system_manufacturer = "Same";
         i.system_product_name = "Same";
       })},
      {"number 0 and a number past the set leave the fields as they were",
       Join(
           {Structure(1, {1, 2}, {"First", "Product"}), Structure(1, {0, 3}, {"Second", "Other"})}),
       With([](SmbiosInfo& i) {
         // The second system structure names string 0 for the manufacturer and string 3 of a
         // two-string set for the product, so it changes neither field.
         i.system_manufacturer = "First";
         i.system_product_name = "Product";
       })},
      {"a later structure overwrites the strings it names",
       Join({Structure(3, {1, 0x0A}, {"Old"}), Structure(3, {1, 0x09}, {"New"})}),
       With([](SmbiosInfo& i) {
         // Each chassis structure overwrites both the strings it names and the type byte; the last
         // one in table order wins.
         i.chassis_manufacturer = "New";
         i.chassis_type = 9;
       })},
      {"bytes outside 20h-7Eh read as ?", Structure(1, {1, 2}, {"Tab\there", "\x7F\xC3\xA9 ~"}),
       With([](SmbiosInfo& i) {
         i.system_manufacturer = "Tab?here";
         i.system_product_name = "??? ~";
       })},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Parse(c.table), c.expected);
  }
}

// Each case places a structure the parser must reach, or must not reach, after something unusual.
// Which fields are set shows where the walk went.
TEST(SmbiosParseTest, WalkFromStructureToStructure) {
  const Bytes chassis = Structure(3, {1, 0x0A}, {"After"});
  const FieldCase cases[] = {
      {"a set of two NULs advances by the area length plus 2",
       Join({Structure(16, {1, 2, 3, 4, 5, 6, 7}, {}), chassis}), With([](SmbiosInfo& i) {
         // The type 16 structure has an area of 11 bytes plus two NULs, so the chassis starts at
         // offset 13.
         i.chassis_manufacturer = "After";
         i.chassis_type = 10;
       })},
      {"end-of-table structures are skipped like any other",
       Join({Structure(127, {}, {}), chassis}), With([](SmbiosInfo& i) {
         i.chassis_manufacturer = "After";
         i.chassis_type = 10;
       })},
      {"two memory devices in table order",
       Join({Structure(17, MemoryDeviceFields(1, 1, 0, 0, 0), {"DIMM A"}),
             Structure(19, {0, 0}, {"skipped"}),
             Structure(17, MemoryDeviceFields(2, 1, 0, 0, 0), {"DIMM B"})}),
       With([](SmbiosInfo& i) {
         // The type 19 structure between the devices is stepped over; its string does not land in
         // any field.
         i.memory_devices = {{1, 0x09, "DIMM A", "", 0x1A, 0x0080, 0, ""},
                             {2, 0x09, "DIMM B", "", 0x1A, 0x0080, 0, ""}};
       })},
      {"an area length below 4 ends the walk", Join({Bytes{1, 3, 0, 0, 0}, chassis}), SmbiosInfo()},
      {"an area longer than the rest of the table ends the walk",
       Join({chassis, Bytes{3, 0x20, 0, 0, 1, 0x04, 'X', 0, 0}}), With([](SmbiosInfo& i) {
         i.chassis_manufacturer = "After";
         i.chassis_type = 10;
       })},
      {"a lone byte after the last structure is no header", Join({chassis, Bytes{3}}),
       With([](SmbiosInfo& i) {
         i.chassis_manufacturer = "After";
         i.chassis_type = 10;
       })},
      // A set that opens with a lone NUL has no strings and ends after the
      // next pair of NULs, where the kernel resumes its walk too.
      {"a set opening with a lone NUL ends at the next NUL pair",
       Join({Bytes{1, 6, 0, 0, 1, 1, 0}, Text("stray"), Bytes{0, 0}, chassis}),
       With([](SmbiosInfo& i) {
         i.chassis_manufacturer = "After";
         i.chassis_type = 10;
       })},
      // The formatted area is whole, so it counts; its set has lost its end,
      // so nothing after it can be trusted to be a structure.
      {"a set cut off after a whole string keeps it and ends the walk",
       Join({Bytes{1, 6, 0, 0, 1, 2}, Text("Acme"), Bytes{0}}),
       With([](SmbiosInfo& i) { i.system_manufacturer = "Acme"; })},
      {"a last string cut off by the table's end is dropped",
       Join({Bytes{1, 6, 0, 0, 1, 2}, Text("Acme"), Bytes{0}, Text("Bo")}),
       With([](SmbiosInfo& i) { i.system_manufacturer = "Acme"; })},
      {"an area ending at the table's end still counts", Bytes{3, 6, 0, 0, 0, 0x0A},
       With([](SmbiosInfo& i) { i.chassis_type = 10; })},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Parse(c.table), c.expected);
  }
}

// Every prefix of a table decodes from its own bytes only: each field is
// either unset or the whole table's value, never a torn string or a byte
// read from past the end (the sanitizer build checks the reads themselves,
// since each prefix lives in a buffer of exactly its size).
TEST(SmbiosParseTest, EveryPrefixOfATableGivesOnlyWholeValues) {
  // The walk runs over every length from 0 to the full size, so every cut point falls once inside
  // each header, area, string and set.
  const Bytes table = DesktopTable();
  const SmbiosInfo whole = DesktopRecord();
  const SmbiosInfo none;
  // Generic so it serves strings and integers alike. Printing got on failure shows the torn value
  // itself.
  auto check = [](const auto& got, const auto& complete, const auto& unset) {
    EXPECT_TRUE(got == complete || got == unset) << got;
  };
  for (size_t n = 0; n <= table.size(); ++n) {
    SCOPED_TRACE(n);
    // The prefix is a fresh vector of exactly n bytes, so any read at or past index n leaves the
    // allocation.
    const Bytes prefix(table.begin(), table.begin() + n);
    const SmbiosInfo got = Parse(prefix);
    check(got.bios_vendor, whole.bios_vendor, none.bios_vendor);
    check(got.bios_version, whole.bios_version, none.bios_version);
    check(got.bios_release_date, whole.bios_release_date, none.bios_release_date);
    // The unary plus promotes the uint8_t release bytes to int, so a failure prints a number
    // rather than a raw character.
    check(+got.bios_major_release, +whole.bios_major_release, +none.bios_major_release);
    check(+got.bios_minor_release, +whole.bios_minor_release, +none.bios_minor_release);
    check(got.system_manufacturer, whole.system_manufacturer, none.system_manufacturer);
    check(got.system_product_name, whole.system_product_name, none.system_product_name);
    check(got.baseboard_manufacturer, whole.baseboard_manufacturer, none.baseboard_manufacturer);
    check(got.baseboard_product, whole.baseboard_product, none.baseboard_product);
    check(got.baseboard_version, whole.baseboard_version, none.baseboard_version);
    check(got.baseboard_serial_number, whole.baseboard_serial_number, none.baseboard_serial_number);
    check(got.chassis_manufacturer, whole.chassis_manufacturer, none.chassis_manufacturer);
    check(got.chassis_type, whole.chassis_type, none.chassis_type);
    // Devices may only be missing from the end, never added; the index below lines each one up
    // with the full record's.
    ASSERT_LE(got.memory_devices.size(), whole.memory_devices.size());
    for (size_t d = 0; d < got.memory_devices.size(); ++d) {
      const SmbiosMemoryDevice& device = got.memory_devices[d];
      const SmbiosMemoryDevice& full = whole.memory_devices[d];
      check(device.device_locator, full.device_locator, std::string());
      check(device.bank_locator, full.bank_locator, std::string());
      check(device.manufacturer, full.manufacturer, std::string());
      // Size and speed must already be whole when a device appears at all, so a device appears
      // only once its complete formatted area is in the prefix.
      EXPECT_EQ(device.size, full.size);
      EXPECT_EQ(device.speed, full.speed);
    }
  }
  EXPECT_EQ(Parse(table), whole);
}

// ---- Entry points ----

// Sets the checksum byte at `at` so that bytes [begin, begin + length) sum
// to 0.
void Checksum(Bytes& bytes, size_t begin, size_t length, size_t at) {
  // The checksum byte is zeroed first because it lies inside the summed range; otherwise its old
  // value would count.
  bytes[at] = 0;
  uint8_t sum = 0;
  for (size_t i = begin; i < begin + length; ++i)
    sum = static_cast<uint8_t>(sum + bytes[i]);
  // The negated 8-bit sum makes the range add up to 0 modulo 256. For example, if the other bytes
  // sum to 0x37, the byte is 0xC9.
  bytes[at] = static_cast<uint8_t>(-sum);
}

// The anchor is 5 bytes. Then come the checksum at offset 5, a 16-bit length at 6, and a 32-bit
// address at 8, all little-endian, for 15 bytes covered by the checksum.
Bytes LegacyEntryPoint(uint32_t address, uint16_t length) {
  Bytes ep = Text("_DMI_");
  ep.insert(ep.end(), {0, static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8),
                       static_cast<uint8_t>(address), static_cast<uint8_t>(address >> 8),
                       static_cast<uint8_t>(address >> 16), static_cast<uint8_t>(address >> 24), 12,
                       0, 0x28});
  Checksum(ep, 0, 15, 5);
  return ep;
}

// A 16-byte head with its checksum at offset 4 and stated length at 5, followed by a full legacy
// entry point. Its anchor is at 0x10 and its own checksum at 0x15. The outer checksum covers
// stated_length bytes, so 0x1E leaves the last byte out of the sum.
Bytes Smbios2EntryPoint(uint32_t address, uint16_t length, uint8_t stated_length = 0x1F) {
  Bytes ep = Text("_SM_");
  ep.insert(ep.end(), {0, stated_length, 2, 8, 0x40, 0, 0, 0, 0, 0, 0, 0});
  const Bytes legacy = LegacyEntryPoint(address, length);
  ep.insert(ep.end(), legacy.begin(), legacy.end());
  // Runs after the legacy block is appended, because the outer checksum covers those 15 bytes too.
  Checksum(ep, 0, stated_length, 4);
  return ep;
}

// The anchor is 5 bytes, then the checksum at 5 and the length 0x18 at 6. Four size bytes go at
// 0x0C and eight address bytes at 0x10, all little-endian, for 0x18 bytes in all.
Bytes Smbios3EntryPoint(uint64_t address, uint32_t max_size) {
  Bytes ep = Text("_SM3_");
  ep.insert(ep.end(), {0, 0x18, 3, 4, 0, 1, 0});
  for (int i = 0; i < 4; ++i)
    ep.push_back(static_cast<uint8_t>(max_size >> (8 * i)));
  for (int i = 0; i < 8; ++i)
    ep.push_back(static_cast<uint8_t>(address >> (8 * i)));
  Checksum(ep, 0, 0x18, 5);
  return ep;
}

// Takes the bytes by value and returns the changed copy, so a shared entry point stays intact for
// other cases.
Bytes Poke(Bytes bytes, size_t at, uint8_t value) {
  bytes[at] = value;
  return bytes;
}

// Valid forms must decode to the table address and length. Any broken checksum, missing anchor,
// bad stated length, zero address, too-short table or truncated buffer must give nullopt.
TEST(SmbiosEntryPointTest, DecodesTheThreeFormsAndRejectsBrokenOnes) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::optional<SmbiosEntryPoint> expected;
  };
  const Bytes smbios2 = Smbios2EntryPoint(0x000F0D60, 0x0A3C);
  const Bytes smbios3 = Smbios3EntryPoint(0x00000000BFF4C000ull, 0x1234);
  const Case cases[] = {
      {"legacy DMI", LegacyEntryPoint(0x000F0D60, 0x0A3C), SmbiosEntryPoint{0x000F0D60, 0x0A3C}},
      {"SMBIOS 2", smbios2, SmbiosEntryPoint{0x000F0D60, 0x0A3C}},
      {"SMBIOS 2.1 stating 1Eh bytes", Smbios2EntryPoint(0x000F0D60, 0x0A3C, 0x1E),
       SmbiosEntryPoint{0x000F0D60, 0x0A3C}},
      {"SMBIOS 3 with a 64-bit address", Smbios3EntryPoint(0x0000000123456000ull, 0x10000),
       SmbiosEntryPoint{0x0000000123456000ull, 0x10000}},
      {"SMBIOS 3", smbios3, SmbiosEntryPoint{0xBFF4C000, 0x1234}},
      {"legacy DMI with a wrong checksum", Poke(LegacyEntryPoint(0xF0D60, 0xA3C), 5, 0),
       std::nullopt},
      {"SMBIOS 2 with a wrong outer checksum", Poke(smbios2, 4, smbios2[4] + 1), std::nullopt},
      {"SMBIOS 2 with a wrong intermediate checksum", Poke(smbios2, 0x15, smbios2[0x15] + 1),
       std::nullopt},
      {"SMBIOS 2 without its intermediate anchor",
       [&] {
         Bytes ep = smbios2;
         // The intermediate anchor starts at 0x10. The outer checksum is redone so that only the
         // anchor is wrong.
         ep[0x10] = 'X';
         Checksum(ep, 0, 0x1F, 4);
         return ep;
       }(),
       std::nullopt},
      {"SMBIOS 3 with a wrong checksum", Poke(smbios3, 5, smbios3[5] + 1), std::nullopt},
      {"SMBIOS 3 stating more bytes than there are",
       [&] {
         Bytes ep = smbios3;
         // Claims 0x19 bytes while the copy holds 0x18. The checksum is recomputed over 0x18 bytes
         // so that only the length is at fault.
         ep[6] = 0x19;
         Checksum(ep, 0, 0x18, 5);
         return ep;
       }(),
       std::nullopt},
      {"SMBIOS 3 stating fewer bytes than its fields",
       [&] {
         Bytes ep = smbios3;
         // 0x10 stops before the address at offset 0x10. The checksum over those 16 bytes is
         // valid, so only the short length causes the rejection.
         ep[6] = 0x10;
         Checksum(ep, 0, 0x10, 5);
         return ep;
       }(),
       std::nullopt},
      {"table address 0", LegacyEntryPoint(0, 0x0A3C), std::nullopt},
      {"table shorter than a structure header", LegacyEntryPoint(0xF0D60, 3), std::nullopt},
      {"SMBIOS 3 at address 0", Smbios3EntryPoint(0, 0x1234), std::nullopt},
      {"legacy DMI cut short", Bytes(smbios2.begin() + 16, smbios2.begin() + 30), std::nullopt},
      {"SMBIOS 2 cut to 1Eh bytes", Bytes(smbios2.begin(), smbios2.begin() + 30), std::nullopt},
      {"SMBIOS 3 cut short", Bytes(smbios3.begin(), smbios3.begin() + 20), std::nullopt},
      {"no anchor", Text("_SMX_ and then some more bytes"), std::nullopt},
      {"nothing", Bytes(), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Exactly sized, so reading past the end shows in the sanitizer build.
    const std::unique_ptr<uint8_t[]> copy(new uint8_t[c.bytes.size()]);
    std::copy(c.bytes.begin(), c.bytes.end(), copy.get());
    EXPECT_EQ(ParseSmbiosEntryPoint(copy.get(), c.bytes.size()), c.expected);
  }
}

// ---- Reading under a system root ----

class ScratchRoot {
 public:
  // temp_ is declared before dir_ and root_, so it is already constructed when dir_ reads its
  // path. root_ is destroyed first, before the directory goes away.
  ScratchRoot()
      : dir_(temp_.str()), root_(std::make_unique<internal::ScopedSystemRootForTesting>(dir_)) {}
  ScratchRoot(const ScratchRoot&) = delete;
  ScratchRoot& operator=(const ScratchRoot&) = delete;

  // Relative paths are joined onto the scratch directory, and missing parent directories are
  // created, so nested kernel paths need no setup.
  void Write(const std::string& relative, const Bytes& bytes) const {
    const std::filesystem::path path = std::filesystem::path(dir_) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  void WriteKernelCopy(const Bytes& entry_point, const Bytes& table) const {
    Write("sys/firmware/dmi/tables/smbios_entry_point", entry_point);
    Write("sys/firmware/dmi/tables/DMI", table);
  }
  // Removes the whole sys tree, so both kernel files disappear together.
  void RemoveKernelCopy() const { std::filesystem::remove_all(dir_ + "/sys"); }

  // A sparse image of the low `size` bytes of physical memory as dev/mem,
  // with `pieces` written at their physical addresses.
  void WriteMemoryImage(const std::vector<std::pair<uint32_t, Bytes>>& pieces,
                        uint64_t size = 0x100000) const {
    const std::filesystem::path path = std::filesystem::path(dir_) / "dev/mem";
    std::filesystem::create_directories(path.parent_path());
    { std::ofstream(path, std::ios::binary); }
    // resize_file extends the file without writing data, so a 1 MiB or even a 3 GiB image costs
    // almost no disk space.
    std::filesystem::resize_file(path, size);
    std::fstream image(path, std::ios::binary | std::ios::in | std::ios::out);
    // Each piece is written at its physical address as a file offset, which is how the reader maps
    // dev/mem.
    for (const auto& [address, bytes] : pieces) {
      image.seekp(address);
      image.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
  }

  const std::string& dir() const { return dir_; }

 private:
  test::TempDir temp_{"pacemeter-smbios"};
  std::string dir_;
  std::unique_ptr<internal::ScopedSystemRootForTesting> root_;
};

// Prefills one byte so a failing read is shown to clear the vector; on failure it returns empty,
// so cases compare against Bytes().
Bytes ReadTable() {
  Bytes table = {0xEE};
  if (!read_smbios_table(&table)) {
    EXPECT_TRUE(table.empty());
    return {};
  }
  return table;
}

// The two tables differ in chassis type (0x0A against 0x09) and in manufacturer, so a result shows
// whether it came from the kernel copy or from memory.
const Bytes kSmallTable = Join({Structure(3, {1, 0x0A}, {"Kernel"}), Structure(127, {}, {})});
const Bytes kOtherTable = Join({Structure(3, {1, 0x09}, {"Memory"}), Structure(127, {}, {})});

TEST(SmbiosReadTest, KernelCopyWithEachEntryPointForm) {
  // The length fits 16 bits, the widest the legacy and SMBIOS 2 forms can state.
  const uint16_t n = static_cast<uint16_t>(kSmallTable.size());
  const Bytes entry_points[] = {Smbios3EntryPoint(0x7F7E4000, n), Smbios2EntryPoint(0xF0D60, n),
                                LegacyEntryPoint(0xF0D60, n)};
  for (const Bytes& entry_point : entry_points) {
    // The first 5 bytes hold the anchor, so a failure names the entry point form.
    SCOPED_TRACE(std::string(entry_point.begin(), entry_point.begin() + 5));
    ScratchRoot root;
    root.WriteKernelCopy(entry_point, kSmallTable);
    EXPECT_EQ(ReadTable(), kSmallTable);
  }
}

TEST(SmbiosReadTest, KernelCopyIsCutToTheLengthItsEntryPointGives) {
  ScratchRoot root;
  // The four extra bytes follow the stated length, and the read must stop before them.
  Bytes longer = kSmallTable;
  longer.insert(longer.end(), {1, 2, 3, 4});
  root.WriteKernelCopy(Smbios3EntryPoint(0x7F7E4000, static_cast<uint32_t>(kSmallTable.size())),
                       longer);
  EXPECT_EQ(ReadTable(), kSmallTable);
}

TEST(SmbiosReadTest, KernelCopyIsPreferredToPhysicalMemory) {
  ScratchRoot root;
  // The stated maximum of 0x1000 exceeds the file, yet the shorter file is still returned whole.
  root.WriteKernelCopy(Smbios3EntryPoint(0x7F7E4000, 0x1000), kSmallTable);
  root.WriteMemoryImage(
      {{0xF0000, LegacyEntryPoint(0x80000, static_cast<uint16_t>(kOtherTable.size()))},
       {0x80000, kOtherTable}});
  EXPECT_EQ(ReadTable(), kSmallTable);
}

TEST(SmbiosReadTest, UnusableKernelCopyFallsBackToPhysicalMemory) {
  const uint16_t n = static_cast<uint16_t>(kSmallTable.size());
  struct Case {
    const char* name;
    Bytes entry_point;
    Bytes table;
  };
  const Case cases[] = {
      {"entry point fails its checksum", Poke(Smbios3EntryPoint(0x7F7E4000, n), 5, 0), kSmallTable},
      {"table file shorter than a header", Smbios3EntryPoint(0x7F7E4000, n), Bytes{3, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchRoot root;
    root.WriteKernelCopy(c.entry_point, c.table);
    // Without dev/mem the broken kernel copy gives no table rather than a partial one, so the
    // later success proves the fallback.
    EXPECT_EQ(ReadTable(), Bytes());
    root.WriteMemoryImage(
        {{0xF0000, LegacyEntryPoint(0x80000, static_cast<uint16_t>(kOtherTable.size()))},
         {0x80000, kOtherTable}});
    EXPECT_EQ(ReadTable(), kOtherTable);
  }
}

// Firmware often puts the table near the top of the low 4 GiB. Its address
// is a file offset above 2^31, which 32-bit builds must map as it is rather
// than wrap to a negative offset.
TEST(SmbiosReadTest, TableAbove2GiBOfPhysicalMemory) {
  // The table and the entry point both lie within the image, which is sized to end 0x1000 bytes
  // past the table.
  const uint32_t kHighTable = 0xBFF6F010;
  ScratchRoot root;
  root.WriteMemoryImage(
      {{0xF0000, LegacyEntryPoint(kHighTable, static_cast<uint16_t>(kOtherTable.size()))},
       {kHighTable, kOtherTable}},
      uint64_t{kHighTable} + 0x1000);
  EXPECT_EQ(ReadTable(), kOtherTable);
}

TEST(SmbiosReadTest, PhysicalMemoryScan) {
  const uint16_t n = static_cast<uint16_t>(kOtherTable.size());
  // An unaligned table address: the mapping starts on the page below it.
  const uint32_t kTable = 0x9F123;
  struct Case {
    const char* name;
    std::vector<std::pair<uint32_t, Bytes>> pieces;
    Bytes expected;
  };
  const Case cases[] = {
      {"legacy entry point at the end of the range",
       {{0xFFFF0, LegacyEntryPoint(kTable, n)}, {kTable, kOtherTable}},
       kOtherTable},
      {"SMBIOS 2 entry point, found by its intermediate anchor",
       {{0xF0D00, Smbios2EntryPoint(kTable, n)}, {kTable, kOtherTable}},
       kOtherTable},
      {"anchor off a 16-byte boundary is not seen",
       {{0xF0D04, LegacyEntryPoint(kTable, n)}, {kTable, kOtherTable}},
       Bytes()},
      {"entry point below the range is not seen",
       {{0xDFFF0, LegacyEntryPoint(kTable, n)}, {kTable, kOtherTable}},
       Bytes()},
      {"wrong checksum",
       {{0xF0000, Poke(LegacyEntryPoint(kTable, n), 5, 0)}, {kTable, kOtherTable}},
       Bytes()},
      {"a broken anchor is passed over for a valid one further on",
       {{0xE0000, Poke(LegacyEntryPoint(0x1000, n), 6, 0x55)},
        {0xF0000, LegacyEntryPoint(kTable, n)},
        {kTable, kOtherTable}},
       kOtherTable},
      {"table address 0", {{0xF0000, LegacyEntryPoint(0, n)}, {0, kOtherTable}}, Bytes()},
      {"table length below 4",
       {{0xF0000, LegacyEntryPoint(kTable, 2)}, {kTable, kOtherTable}},
       Bytes()},
      // On a saved image the table would lie past the file's end; mapping it
      // would fault on first touch.
      {"table beyond the memory image", {{0xF0000, LegacyEntryPoint(0xFFFF8, 0x100)}}, Bytes()},
      {"no entry point", {}, Bytes()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchRoot root;
    root.WriteMemoryImage(c.pieces);
    EXPECT_EQ(ReadTable(), c.expected);
  }
}

// Three failures in one root: no dev/mem at all, a directory in its place, and a file of only
// 0x1000 bytes.
TEST(SmbiosReadTest, NoDeviceOrOneThatCannotBeMappedGivesNoTable) {
  ScratchRoot root;
  EXPECT_EQ(ReadTable(), Bytes());
  // A device that opens but cannot be mapped, like a directory.
  std::filesystem::create_directories(root.dir() + "/dev/mem");
  EXPECT_EQ(ReadTable(), Bytes());
  // An image too small to hold the scanned range.
  std::filesystem::remove_all(root.dir() + "/dev/mem");
  root.Write("dev/mem", Bytes(0x1000, 0));
  EXPECT_EQ(ReadTable(), Bytes());
}

// A saved tree may hold anything at the files the reader opens. None of it
// waits on a FIFO or reads a device to its end: an SMBIOS 3 entry point may
// claim a table of almost 4 GiB, and /dev/zero would give that many bytes.
TEST(SmbiosReadTest, FilesThatAreNoKernelFilesGiveNoTablePromptly) {
  using test::Hostile;
  // A valid SMBIOS 3 entry point whose stated maximum is 0xFFFFFFFF, used so the reader goes on to
  // the table file.
  const Bytes claims_4gib = Smbios3EntryPoint(0x7F7E4000, 0xFFFFFFFF);
  const struct {
    const char* file;
    std::vector<Hostile> kinds;
  } cases[] = {
      {"sys/firmware/dmi/tables/smbios_entry_point",
       {Hostile::kFifo, Hostile::kZeroDevice, Hostile::kSparseGigabyte, Hostile::kFolder,
        Hostile::kIoError}},
      // The table file is read as far as its entry point says while bytes
      // come, so only what is no regular file is refused here.
      {"sys/firmware/dmi/tables/DMI",
       {Hostile::kFifo, Hostile::kZeroDevice, Hostile::kFolder, Hostile::kIoError}},
      // A gigabyte of holes holds no entry point; /dev/zero maps and holds
      // none either.
      {"dev/mem",
       {Hostile::kFifo, Hostile::kZeroDevice, Hostile::kSparseGigabyte, Hostile::kIoError}},
  };
  for (const auto& c : cases) {
    for (const Hostile kind : c.kinds) {
      SCOPED_TRACE(std::string(c.file) + " is " + test::HostileName(kind));
      test::HostileTree tree;
      // Only when the table file is hostile does the tree need a valid entry point, or the reader
      // would stop before opening the table.
      if (std::string_view(c.file) == "sys/firmware/dmi/tables/DMI") {
        tree.Write("sys/firmware/dmi/tables/smbios_entry_point",
                   std::string(claims_4gib.begin(), claims_4gib.end()));
      }
      tree.Put(c.file, kind);
      internal::ScopedSystemRootForTesting root(tree.root());
      // The lambda returns an empty string only when no table was read and the vector was cleared;
      // any other outcome names itself in the failure.
      EXPECT_EQ(test::RunGuarded([] {
                  std::vector<uint8_t> table = {0xEE};
                  if (read_smbios_table(&table))
                    return "a table of " + std::to_string(table.size()) + " bytes";
                  return table.empty() ? std::string() : std::string("no table, but bytes left");
                }),
                "");
    }
  }
}

// The usual case on a desktop: /dev/mem is there, but only root may open it.
TEST(SmbiosReadTest, DeviceWithoutReadPermissionGivesNoTable) {
  // Clears any cached record so the smbios_info calls below must read afresh from this root.
  internal::ScopedSmbiosInfoForTesting fresh(nullptr);
  ScratchRoot root;
  root.WriteMemoryImage(
      {{0xF0000, LegacyEntryPoint(0x80000, static_cast<uint16_t>(kOtherTable.size()))},
       {0x80000, kOtherTable}});
  // The directory must be traversable by the dropped user, so that only the file's own mode
  // refuses access.
  ASSERT_EQ(chmod(root.dir().c_str(), 0755), 0);
  ASSERT_EQ(chmod((root.dir() + "/dev/mem").c_str(), 0600), 0);
  // The image itself is readable: only the permission stands in the way.
  ASSERT_EQ(ReadTable(), kOtherTable);
  ASSERT_EQ(chmod((root.dir() + "/dev/mem").c_str(), 0), 0);
  // Root opens files whatever their mode, so as root the reading runs in a
  // child that has dropped to an unprivileged user.
  auto read_twice = [] {
    std::vector<uint8_t> table;
    return !read_smbios_table(&table) && table.empty() && smbios_info() == nullptr &&
           smbios_info() == nullptr;
  };
  if (geteuid() != 0) {
    EXPECT_TRUE(read_twice());
    return;
  }
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group is changed before the user, because after setuid an unprivileged process can no
    // longer change its group.
    if (setgid(65534) != 0 || setuid(65534) != 0)
      _exit(2);
    _exit(read_twice() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // The exit code separates a failed privilege drop (2) from a table that was read despite mode 0
  // (1).
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: could not drop privileges; 1: a table was read";
}

// ---- The process-wide record ----

TEST(SmbiosInfoTest, WithoutATableEveryCallAnswersNullAndTriesAgain) {
  // Starting with no record and no files, every call must try again. The later write proves a
  // failure is not remembered.
  internal::ScopedSmbiosInfoForTesting fresh(nullptr);
  ScratchRoot root;
  EXPECT_EQ(smbios_info(), nullptr);
  EXPECT_EQ(smbios_info(), nullptr);
  // What a consumer answers then.
  EXPECT_EQ(SmbiosInfo().chassis_type, 2);
  EXPECT_EQ(SmbiosInfo().chassis_manufacturer, "");

  root.WriteKernelCopy(Smbios3EntryPoint(0x7F7E4000, 0x1000), kSmallTable);
  const SmbiosInfo* info = smbios_info();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->chassis_manufacturer, "Kernel");
  EXPECT_EQ(info->chassis_type, 10);
  // Once read, the record stays, whatever happens to the files.
  root.RemoveKernelCopy();
  // The same pointer comes back after the files are gone, so the record is read once and then
  // kept.
  EXPECT_EQ(smbios_info(), info);
}

TEST(SmbiosInfoTest, FirstCallsFromSeveralThreadsShareOneRecord) {
  internal::ScopedSmbiosInfoForTesting fresh(nullptr);
  ScratchRoot root;
  root.WriteKernelCopy(Smbios3EntryPoint(0x7F7E4000, 0x1000), kSmallTable);
  constexpr int kThreads = 8;
  std::atomic<int> ready{0};
  const SmbiosInfo* seen[kThreads] = {};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      ready.fetch_add(1);
      // Spin until all threads have started, so the first smbios_info calls overlap as closely as
      // possible.
      while (ready.load() < kThreads) {
      }
      seen[t] = smbios_info();
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  // All eight calls must return one non-null pointer, so exactly one record was built and shared.
  ASSERT_NE(seen[0], nullptr);
  for (const SmbiosInfo* info : seen)
    EXPECT_EQ(info, seen[0]);
  EXPECT_EQ(seen[0]->chassis_manufacturer, "Kernel");
}

TEST(SmbiosInfoTest, OverrideInstallsARecordAndRestoresThePreviousOne) {
  internal::ScopedSmbiosInfoForTesting outer(nullptr);
  ScratchRoot root;
  EXPECT_EQ(smbios_info(), nullptr);
  {
    auto record = std::make_unique<SmbiosInfo>();
    record->bios_vendor = "Test BIOS";
    // The inner override owns the record it is given. On leaving the scope the outer state, no
    // record, returns.
    internal::ScopedSmbiosInfoForTesting inner(std::move(record));
    ASSERT_NE(smbios_info(), nullptr);
    EXPECT_EQ(smbios_info()->bios_vendor, "Test BIOS");
  }
  EXPECT_EQ(smbios_info(), nullptr);
}

// A QEMU guest that publishes only an SMBIOS 3 entry point, which the
// legacy scan cannot find: the record comes from the kernel's copy.
TEST(SmbiosInfoTest, QemuGuestWithOnlyAnSmbios3EntryPoint) {
  internal::ScopedSmbiosInfoForTesting fresh(nullptr);
  // A saved tree under the source directory, holding only the kernel's files with an SMBIOS 3
  // entry point.
  internal::ScopedSystemRootForTesting root(std::string(PACEMETER_SOURCE_DIR) +
                                            "/tests/data/sysroot/qemu-q35-smbios3");
  const SmbiosInfo* info = smbios_info();
  ASSERT_NE(info, nullptr);
  SmbiosInfo expected;
  expected.bios_vendor = "SeaBIOS";
  expected.bios_version = "rel-1.16.3-0-ga6ed6b701f0a-prebuilt.qemu.org";
  expected.bios_release_date = "04/01/2014";
  expected.system_manufacturer = "QEMU";
  expected.system_product_name = "Standard PC (Q35 + ICH9, 2009)";
  expected.chassis_manufacturer = "QEMU";
  expected.chassis_type = 1;
  // Fields the tree's table does not set keep their defaults: the baseboard strings, the release
  // bytes and the bank locator.
  expected.memory_devices = {{0x2000, 0x09, "DIMM 0", "", 0x07, 0x0002, 0, "QEMU"}};
  EXPECT_EQ(*info, expected);
}

// ---- Dump ----

TEST(SmbiosDumpTest, TwentyByteTable) {
  // Five header bytes, "Acme BIOS" with its NUL, then a second NUL and an end-of-table header: 5 +
  // 9 + 2 + 4 = 20 bytes.
  const Bytes table =
      Join({Bytes{0, 5, 0, 0, 1}, Text("Acme BIOS"), Bytes{0, 0, 0x7F, 4, 0xFF, 0xFF}});
  ASSERT_EQ(table.size(), 20u);
  // Each line holds a 4-digit offset, 16 hex bytes and an ASCII column in which anything outside
  // printable text, the space included, shows as '.'. The short last line is padded by 3
  // characters for each of its 12 missing bytes, 36 in all, and a blank line ends the dump.
  const std::string expected =
      "0000 00 05 00 00 01 41 63 6d 65 20 42 49 4f 53 00 00  .....Acme.BIOS..\n"
      "0010 7f 04 ff ff " +
      std::string(36, ' ') +
      " ....\n"
      "\n";
  {
    ScratchRoot root;
    root.WriteKernelCopy(Smbios3EntryPoint(0x7F7E4000, 20), table);
    std::ostringstream out;
    dump_smbios_table(out);
    EXPECT_EQ(out.str(), expected);
    // The dump leaves std::ios::left set on the caller's stream.
    EXPECT_TRUE(out.flags() & std::ios::left);
  }
  {
    ScratchRoot root;
    std::ostringstream out;
    dump_smbios_table(out);
    // Without a table nothing at all is written, not even the closing blank line.
    EXPECT_EQ(out.str(), "");
  }
}

TEST(SmbiosDumpTest, PadsWithTheStreamsFillAndZeroPadsOffsets) {
  // 0x112 bytes give a full line at 0x100 and a last line of two bytes at 0x110.
  Bytes table(0x112, 'a');
  table[0x110] = 0x00;
  table[0x111] = '7';
  std::ostringstream out;
  // Sets a fill character, hex and uppercase on the caller's stream to show that offsets and bytes
  // still come out lowercase and zero-padded.
  out << std::setfill('*') << std::hex << std::uppercase;
  internal::WriteSmbiosDump(table.data(), table.size(), out);
  const std::string text = out.str();
  // The line at 0x0f0 shows lowercase hex with leading zeros, despite the '*' fill and
  // std::uppercase.
  EXPECT_NE(text.find("\n00f0 61 61 "), std::string::npos) << text;
  // The last line is padded with the stream's fill: 14 missing bytes times 3 gives 42 '*'. The NUL
  // shows as '.' and '7' as itself.
  EXPECT_NE(text.find("\n0110 00 37 " + std::string(42, '*') + " .7\n\n"), std::string::npos)
      << text;
}

}  // namespace
}  // namespace pacemeter
