// Where the SMBIOS table comes from, on fuzzed firmware files: the kernel's
// copy (/sys/firmware/dmi/tables/smbios_entry_point and DMI) and a saved
// physical memory image (/dev/mem), laid out under a scratch system root.
//
// ParseSmbiosEntryPoint is held to the three entry point layouts written out
// here field by field, and read_smbios_table, dump_smbios_table and
// smbios_info to what those files say:
//
//   - the kernel's copy, when its entry point (first 64 bytes) decodes and
//     the DMI file has room for one structure header: the DMI file cut to
//     the entry point's length;
//   - otherwise the first 16-byte boundary of 0xE0000-0xFFFFF in the image
//     where an entry point decodes, and the table it points at when that
//     lies inside the image;
//   - otherwise no table, no dump and no record.
//
// Input: a flags byte (bit 0: the kernel's entry point file exists, bit 1:
// its DMI file, bit 2: the memory image); the kernel's entry point (a length
// byte and that many bytes) and DMI table (a 16-bit little-endian length and
// that many bytes); for the image the 16-byte slot of the scanned range that
// holds its entry point (16 bits, modulo 8192), the entry point (a length
// byte and that many bytes), and, as the rest of the input, the table bytes,
// which lie at 1 MiB, right after the scanned range.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/gadget/smbios.h"
#include "base/gadget/system_root.h"
#include "fuzz/fuzz_util.h"

using namespace pacemeter;  // NOLINT: a program of its own, not a header
using fuzz::Check;

namespace {

constexpr size_t kScanStart = 0xE0000;
constexpr size_t kScanEnd = 0x100000;
constexpr size_t kImageTableAt = kScanEnd;

uint64_t LittleEndian(const uint8_t* bytes, int count) {
  uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i)
    value = value << 8 | bytes[i];
  return value;
}

bool SumsToZero(const uint8_t* bytes, size_t count) {
  unsigned sum = 0;
  for (size_t i = 0; i < count; ++i)
    sum += bytes[i];
  return sum % 256 == 0;
}

bool Anchored(const uint8_t* bytes, size_t size, const char* anchor) {
  const size_t length = std::strlen(anchor);
  return size >= length && std::memcmp(bytes, anchor, length) == 0;
}

std::optional<SmbiosEntryPoint> Found(uint64_t address, uint64_t length) {
  if (address == 0 || length < 4)
    return std::nullopt;
  return SmbiosEntryPoint{address, static_cast<uint32_t>(length)};
}

// "_DMI_": checksum over 15 bytes, length at 06h (16 bits), address at 08h
// (32 bits). "_SM_": its length byte at 05h (1Eh or more; 1Fh bytes must be
// there) summed to zero, and a whole "_DMI_" entry point at 10h. "_SM3_":
// its length byte at 06h (18h or more) summed to zero, maximum size at 0Ch
// (32 bits), address at 10h (64 bits).
std::optional<SmbiosEntryPoint> ReferenceEntryPoint(const uint8_t* bytes, size_t size) {
  if (Anchored(bytes, size, "_SM3_")) {
    if (size < 7 || bytes[6] < 0x18 || bytes[6] > size || !SumsToZero(bytes, bytes[6]))
      return std::nullopt;
    return Found(LittleEndian(bytes + 0x10, 8), LittleEndian(bytes + 0x0C, 4));
  }
  if (Anchored(bytes, size, "_SM_")) {
    if (size < 0x1F || bytes[5] < 0x1E || bytes[5] > size || !SumsToZero(bytes, bytes[5]))
      return std::nullopt;
    bytes += 0x10;
    size -= 0x10;
    if (!Anchored(bytes, size, "_DMI_"))
      return std::nullopt;
  }
  if (Anchored(bytes, size, "_DMI_")) {
    if (size < 15 || !SumsToZero(bytes, 15))
      return std::nullopt;
    return Found(LittleEndian(bytes + 0x08, 4), LittleEndian(bytes + 0x06, 2));
  }
  return std::nullopt;
}

struct Firmware {
  std::optional<std::string> entry_point;
  std::optional<std::string> dmi;
  bool image = false;
  size_t slot = 0;
  std::string image_entry_point;
  std::string image_table;
};

std::optional<std::vector<uint8_t>> ExpectedTable(const Firmware& firmware) {
  if (firmware.entry_point && firmware.dmi) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(firmware.entry_point->data());
    if (const auto located =
            ReferenceEntryPoint(bytes, std::min<size_t>(firmware.entry_point->size(), 64))) {
      const size_t length = std::min<size_t>(located->table_length, firmware.dmi->size());
      if (length >= 4)
        return std::vector<uint8_t>(firmware.dmi->begin(), firmware.dmi->begin() + length);
    }
  }
  if (!firmware.image)
    return std::nullopt;
  // The scanned range is zero but for the entry point bytes in their slot.
  std::vector<uint8_t> scanned(kScanEnd - kScanStart, 0);
  const size_t at = firmware.slot * 16;
  std::memcpy(scanned.data() + at, firmware.image_entry_point.data(),
              std::min(firmware.image_entry_point.size(), scanned.size() - at));
  for (size_t offset = 0; offset < scanned.size(); offset += 16) {
    if (!Anchored(scanned.data() + offset, scanned.size() - offset, "_DMI_"))
      continue;
    const auto located = ReferenceEntryPoint(scanned.data() + offset, scanned.size() - offset);
    if (!located)
      continue;
    const uint64_t image_size = kImageTableAt + firmware.image_table.size();
    if (located->table_address > image_size ||
        located->table_length > image_size - located->table_address)
      return std::nullopt;
    std::vector<uint8_t> table;
    for (uint64_t i = 0; i < located->table_length; ++i) {
      const uint64_t address = located->table_address + i;
      if (address >= kImageTableAt)
        table.push_back(static_cast<uint8_t>(firmware.image_table[address - kImageTableAt]));
      else if (address >= kScanStart && address < kScanEnd)
        table.push_back(scanned[address - kScanStart]);
      else
        table.push_back(0);
    }
    return table;
  }
  return std::nullopt;
}

void Write(const std::string& root, const Firmware& firmware) {
  const std::string tables = root + "/sys/firmware/dmi/tables";
  std::error_code ignored;
  std::filesystem::remove_all(root + "/sys", ignored);
  std::filesystem::remove_all(root + "/dev", ignored);
  std::filesystem::create_directories(tables);
  std::filesystem::create_directories(root + "/dev");
  if (firmware.entry_point)
    fuzz::WriteFile(tables + "/smbios_entry_point", *firmware.entry_point);
  if (firmware.dmi)
    fuzz::WriteFile(tables + "/DMI", *firmware.dmi);
  if (firmware.image) {
    // Sparse: only the entry point and the table take room.
    const int fd =
        open((root + "/dev/mem").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    Check(fd >= 0, "cannot create the memory image");
    const std::string& entry = firmware.image_entry_point;
    const size_t at = kScanStart + firmware.slot * 16;
    const size_t entry_length = std::min(entry.size(), kScanEnd - at);
    Check(ftruncate(fd, kImageTableAt + firmware.image_table.size()) == 0 &&
              pwrite(fd, entry.data(), entry_length, at) == static_cast<ssize_t>(entry_length) &&
              pwrite(fd, firmware.image_table.data(), firmware.image_table.size(), kImageTableAt) ==
                  static_cast<ssize_t>(firmware.image_table.size()),
          "cannot write the memory image");
    close(fd);
  }
}

std::string Dump(const std::vector<uint8_t>& table) {
  std::ostringstream out;
  internal::WriteSmbiosDump(table.data(), table.size(), out);
  return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string& root = fuzz::ScratchDirectory("smbios");
  fuzz::Input input(data, size);
  Firmware firmware;
  const uint8_t flags = input.Byte();
  std::string entry_point = input.Take(input.Byte());
  std::string dmi = input.Take(input.Word());
  if (flags & 1)
    firmware.entry_point = std::move(entry_point);
  if (flags & 2)
    firmware.dmi = std::move(dmi);
  firmware.image = (flags & 4) != 0;
  firmware.slot = input.Word() % ((kScanEnd - kScanStart) / 16);
  firmware.image_entry_point = input.Take(input.Byte());
  firmware.image_table = input.Rest();

  for (const std::string& bytes : {firmware.entry_point.value_or(""), firmware.image_entry_point}) {
    const auto* entry = reinterpret_cast<const uint8_t*>(bytes.data());
    Check(ParseSmbiosEntryPoint(entry, bytes.size()) == ReferenceEntryPoint(entry, bytes.size()),
          "ParseSmbiosEntryPoint differs from the layouts");
  }

  Write(root, firmware);
  internal::ScopedSystemRootForTesting system_root(root);
  const std::optional<std::vector<uint8_t>> expected = ExpectedTable(firmware);
  std::vector<uint8_t> table;
  Check(read_smbios_table(&table) == expected.has_value(), "read_smbios_table found otherwise");
  Check(table == expected.value_or(std::vector<uint8_t>()), "read_smbios_table read another table");

  std::ostringstream dump;
  dump_smbios_table(dump);
  Check(dump.str() == (expected ? Dump(*expected) : ""), "dump_smbios_table wrote another table");

  internal::ScopedSmbiosInfoForTesting fresh(nullptr);
  const SmbiosInfo* info = smbios_info();
  Check((info != nullptr) == expected.has_value(), "smbios_info found otherwise");
  Check(!info || *info == parse_smbios_table(expected->data(), expected->size()),
        "smbios_info decoded another table");
  return 0;
}
