// The SMBIOS structure table decoder and its hex dump on arbitrary bytes.
//
// parse_smbios_table is held to a decoder written here from the table
// layout, in another shape: it finds each string set's end first (the first
// pair of NULs after the formatted area) and only then cuts the strings out
// of it, and it names every field by the smallest area length that covers
// it. WriteSmbiosDump is held to the listing built with snprintf: per 16
// bytes the offset, the bytes in hex padded to 48 columns, the bytes as
// text; then an empty line; the stream left-adjusted afterwards (for any
// table with bytes).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/gadget/smbios.h"
#include "fuzz/fuzz_util.h"

using namespace pacemeter;  // NOLINT: a program of its own, not a header
using fuzz::Check;

namespace {

// One structure as the walk sees it.
struct Walked {
  const uint8_t* area;
  size_t length;  // of the formatted area
  std::vector<std::string> strings;
};

std::string Printable(const uint8_t* bytes, size_t length) {
  std::string text;
  for (size_t i = 0; i < length; ++i)
    text += bytes[i] >= 0x20 && bytes[i] <= 0x7E ? static_cast<char>(bytes[i]) : '?';
  return text;
}

// The strings of the set in `set` (NUL-separated, up to the first empty
// one); `whole` says whether the last piece ends with its NUL.
std::vector<std::string> CutStrings(const uint8_t* set, size_t length) {
  std::vector<std::string> strings;
  size_t start = 0;
  for (size_t i = 0; i < length; ++i) {
    if (set[i] != 0)
      continue;
    if (i == start)
      break;  // an empty string ends the set
    strings.push_back(Printable(set + start, i - start));
    start = i + 1;
  }
  return strings;
}

std::vector<Walked> Walk(const uint8_t* table, size_t length) {
  std::vector<Walked> walked;
  size_t p = 0;
  while (p + 2 <= length) {
    const size_t area = table[p + 1];
    if (area < 4 || area > length - p)
      break;
    const uint8_t* set = table + p + area;
    const size_t rest = length - p - area;
    std::optional<size_t> pair;
    for (size_t i = 0; i + 1 < rest && !pair; ++i) {
      if (set[i] == 0 && set[i + 1] == 0)
        pair = i;
    }
    // Without a pair the set runs to the end of the table, and its last
    // piece, which has no NUL, is no string.
    walked.push_back({table + p, area, CutStrings(set, pair ? *pair + 1 : rest)});
    if (!pair)
      break;
    p += area + *pair + 2;
  }
  return walked;
}

// Field readers: `end` is the smallest area length that covers the field.
void SetString(const Walked& s, size_t end, std::string& field) {
  if (s.length >= end && s.area[end - 1] != 0 && s.area[end - 1] <= s.strings.size())
    field = s.strings[s.area[end - 1] - 1];
}
uint8_t Byte(const Walked& s, size_t end) {
  return s.length >= end ? s.area[end - 1] : 0;
}
uint16_t Word(const Walked& s, size_t end) {
  return s.length >= end ? static_cast<uint16_t>(s.area[end - 2] | s.area[end - 1] << 8) : 0;
}

SmbiosInfo Reference(const uint8_t* table, size_t length) {
  SmbiosInfo info;
  for (const Walked& s : Walk(table, length)) {
    switch (s.area[0]) {
      case 0:
        SetString(s, 0x05, info.bios_vendor);
        SetString(s, 0x06, info.bios_version);
        SetString(s, 0x09, info.bios_release_date);
        info.bios_major_release = Byte(s, 0x15);
        info.bios_minor_release = Byte(s, 0x16);
        break;
      case 1:
        SetString(s, 0x05, info.system_manufacturer);
        SetString(s, 0x06, info.system_product_name);
        break;
      case 2:
        SetString(s, 0x05, info.baseboard_manufacturer);
        SetString(s, 0x06, info.baseboard_product);
        SetString(s, 0x07, info.baseboard_version);
        SetString(s, 0x08, info.baseboard_serial_number);
        break;
      case 3:
        SetString(s, 0x05, info.chassis_manufacturer);
        info.chassis_type = Byte(s, 0x06) & 0x7F;
        break;
      case 17: {
        SmbiosMemoryDevice device;
        device.size = Word(s, 0x0E);
        device.form_factor = Byte(s, 0x0F);
        SetString(s, 0x11, device.device_locator);
        SetString(s, 0x12, device.bank_locator);
        device.memory_type = Byte(s, 0x13);
        device.type_detail = Word(s, 0x15);
        device.speed = Word(s, 0x17);
        SetString(s, 0x18, device.manufacturer);
        info.memory_devices.push_back(device);
        break;
      }
      default:
        break;
    }
  }
  return info;
}

std::string ReferenceDump(const uint8_t* table, size_t length) {
  std::string dump;
  for (size_t line = 0; line < length; line += 16) {
    char field[64];
    std::snprintf(field, sizeof field, "%04zx ", line);
    std::string hex;
    std::string text;
    for (size_t i = line; i < line + 16 && i < length; ++i) {
      char byte[4];
      std::snprintf(byte, sizeof byte, "%02x ", table[i]);
      hex += byte;
      const bool alnum = (table[i] >= '0' && table[i] <= '9') ||
                         (table[i] >= 'A' && table[i] <= 'Z') ||
                         (table[i] >= 'a' && table[i] <= 'z');
      text += alnum ? static_cast<char>(table[i]) : '.';
    }
    hex.resize(std::max<size_t>(hex.size(), 48), ' ');
    dump += field + hex + " " + text + "\n";
  }
  return dump + "\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const SmbiosInfo info = parse_smbios_table(data, size);
  Check(info == Reference(data, size), "parse_smbios_table differs from the layout");

  std::ostringstream dump;
  dump << std::right;
  internal::WriteSmbiosDump(data, size, dump);
  Check(dump.str() == ReferenceDump(data, size), "the dump differs from the listing");
  // A table has at least one structure header; only a listing of some bytes
  // sets the adjustment.
  Check(size == 0 || (dump.flags() & std::ios::adjustfield) == std::ios::left,
        "the dump left another adjustment");
  return 0;
}
