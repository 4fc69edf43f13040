#include "base/gadget/smbios.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <string_view>
#include <utility>

#include "base/file_util.h"
#include "base/gadget/system_root.h"
#include "base/process_wide.h"

namespace pacemeter {
namespace {

// The physical range the legacy entry point lies in, searched on 16-byte
// boundaries.
constexpr off_t kScanStart = 0xE0000;
constexpr size_t kScanLength = 0x20000;
constexpr size_t kScanStep = 16;

constexpr size_t kLegacyEntryPointLength = 15;     // "_DMI_"
constexpr size_t kSmbios2EntryPointLength = 0x1F;  // "_SM_", with "_DMI_" at 10h
constexpr size_t kSmbios2IntermediateOffset = 0x10;
constexpr size_t kSmbios3EntryPointLength = 0x18;  // "_SM3_"
constexpr size_t kStructureHeaderLength = 4;

uint16_t Load16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t Load32(const uint8_t* p) {
  return static_cast<uint32_t>(Load16(p)) | static_cast<uint32_t>(Load16(p + 2)) << 16;
}

uint64_t Load64(const uint8_t* p) {
  return static_cast<uint64_t>(Load32(p)) | static_cast<uint64_t>(Load32(p + 4)) << 32;
}

bool StartsWith(const uint8_t* data, size_t size, std::string_view anchor) {
  return size >= anchor.size() && std::memcmp(data, anchor.data(), anchor.size()) == 0;
}

// Entry points are checksummed so that their bytes add up to 0 modulo 256.
bool ChecksumHolds(const uint8_t* data, size_t length) {
  uint8_t sum = 0;
  for (size_t i = 0; i < length; ++i)
    sum = static_cast<uint8_t>(sum + data[i]);
  return sum == 0;
}

std::optional<SmbiosEntryPoint> Locate(uint64_t address, uint32_t length) {
  if (address == 0 || length < kStructureHeaderLength)
    return std::nullopt;
  return SmbiosEntryPoint{address, length};
}

// ---- Structure table ----

// One structure's formatted area and the strings that follow it. Every read
// is checked against the area's length, so a short structure of an older
// standard version leaves the fields it lacks alone.
class Structure {
 public:
  Structure(const uint8_t* area, size_t length, const std::vector<std::string>& strings)
      : area_(area), length_(length), strings_(strings) {}

  bool Covers(size_t offset, size_t width) const { return offset + width <= length_; }

  // The field stays unchanged when the area lacks the string number, when
  // the number is 0 (no string) or when it names a string that is not there.
  void String(size_t offset, std::string& field) const {
    if (!Covers(offset, 1))
      return;
    const size_t number = area_[offset];
    if (number != 0 && number <= strings_.size())
      field = strings_[number - 1];
  }
  // 0 for a field the area does not cover.
  uint8_t Byte(size_t offset) const { return Covers(offset, 1) ? area_[offset] : 0; }
  uint16_t Word(size_t offset) const { return Covers(offset, 2) ? Load16(area_ + offset) : 0; }

 private:
  const uint8_t* area_;
  size_t length_;
  const std::vector<std::string>& strings_;
};

void ApplyStructure(uint8_t type, const Structure& s, SmbiosInfo& info) {
  switch (type) {
    case 0:  // BIOS Information
      s.String(0x04, info.bios_vendor);
      s.String(0x05, info.bios_version);
      s.String(0x08, info.bios_release_date);
      info.bios_major_release = s.Byte(0x14);
      info.bios_minor_release = s.Byte(0x15);
      break;
    case 1:  // System Information
      s.String(0x04, info.system_manufacturer);
      s.String(0x05, info.system_product_name);
      break;
    case 2:  // Baseboard Information
      s.String(0x04, info.baseboard_manufacturer);
      s.String(0x05, info.baseboard_product);
      s.String(0x06, info.baseboard_version);
      s.String(0x07, info.baseboard_serial_number);
      break;
    case 3:  // System Enclosure or Chassis; bit 7 of the type is the lock flag
      s.String(0x04, info.chassis_manufacturer);
      info.chassis_type = s.Byte(0x05) & 0x7F;
      break;
    case 17: {  // Memory Device
      SmbiosMemoryDevice device;
      device.size = s.Word(0x0C);
      device.form_factor = s.Byte(0x0E);
      s.String(0x10, device.device_locator);
      s.String(0x11, device.bank_locator);
      device.memory_type = s.Byte(0x12);
      device.type_detail = s.Word(0x13);
      device.speed = s.Word(0x15);
      s.String(0x17, device.manufacturer);
      info.memory_devices.push_back(std::move(device));
      break;
    }
    default:
      break;
  }
}

std::string Printable(const uint8_t* text, size_t length) {
  std::string out(reinterpret_cast<const char*>(text), length);
  for (char& c : out) {
    if (static_cast<uint8_t>(c) < 0x20 || static_cast<uint8_t>(c) > 0x7E)
      c = '?';
  }
  return out;
}

// Reads the string set that starts at `start`. Strings are the NUL-ended
// texts up to the first empty one; the set ends after the first two
// consecutive NULs, as the kernel and the standard's terminator have it, so
// the walk stays in step with them even when a set opens with a lone NUL.
// Returns the position after the set, or nullopt when the table ends first;
// then `strings` keeps the texts whose NUL was inside the table.
std::optional<size_t> ReadStringSet(const uint8_t* table,
                                    size_t length,
                                    size_t start,
                                    std::vector<std::string>& strings) {
  size_t p = start;
  while (p < length && table[p] != 0) {
    const void* nul = std::memchr(table + p, 0, length - p);
    if (nul == nullptr)
      return std::nullopt;  // the last string has lost its end: drop it
    const size_t end = static_cast<const uint8_t*>(nul) - table;
    strings.push_back(Printable(table + p, end - p));
    p = end + 1;
  }
  // After the strings (or at a set without any) look for the NUL pair.
  for (size_t i = (p > start ? p - 1 : start); i + 1 < length; ++i) {
    if (table[i] == 0 && table[i + 1] == 0)
      return i + 2;
  }
  return std::nullopt;
}

// ---- Reading ----

// The first `limit` bytes of a regular file, or all of a shorter one, as
// long as bytes come. A FIFO, a device or a folder where a kernel file
// belongs gives nothing, so a saved tree cannot hold the reader or make it
// read without end.
bool ReadFileBytes(const std::string& path, size_t limit, std::vector<uint8_t>* out) {
  out->clear();
  std::string bytes;
  if (!ReadFilePrefix(path, limit, &bytes))
    return false;
  out->assign(bytes.begin(), bytes.end());
  return true;
}

// The kernel's copy of the entry point and of the table. The table file is
// cut to the length its entry point gives.
bool ReadKernelCopy(std::vector<uint8_t>* table) {
  constexpr size_t kLargestEntryPoint = 64;
  std::vector<uint8_t> entry;
  if (!ReadFileBytes(SystemPath("/sys/firmware/dmi/tables/smbios_entry_point"), kLargestEntryPoint,
                     &entry)) {
    return false;
  }
  const std::optional<SmbiosEntryPoint> located = ParseSmbiosEntryPoint(entry.data(), entry.size());
  if (!located)
    return false;
  // The length is a 32-bit field (for SMBIOS 3 the table's maximum size), so
  // it bounds the read; the kernel's file ends with the table itself.
  if (!ReadFileBytes(SystemPath("/sys/firmware/dmi/tables/DMI"), located->table_length, table) ||
      table->size() < kStructureHeaderLength) {
    table->clear();
    return false;
  }
  return true;
}

// Releases a descriptor and a mapping on every path.
class Device {
 public:
  // Without waiting: a FIFO in a saved tree opens at once, and fails to map.
  explicit Device(const std::string& path)
      : fd_(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {
    struct stat st;
    if (fd_ >= 0 && fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) {
      regular_file_ = true;
      file_size_ = static_cast<uint64_t>(st.st_size);
    }
  }
  ~Device() {
    if (fd_ >= 0)
      close(fd_);
  }
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  bool is_open() const { return fd_ >= 0; }

  // A memory image saved as a plain file (a system root holding another
  // machine's low memory) faults on pages past its end, so it is mapped
  // only within its size.
  bool CanMap(uint64_t offset, uint64_t length) const {
    return !regular_file_ || (offset <= file_size_ && length <= file_size_ - offset);
  }
  int fd() const { return fd_; }

 private:
  int fd_;
  bool regular_file_ = false;
  uint64_t file_size_ = 0;
};

class Mapping {
 public:
  Mapping(const Device& device, off_t offset, size_t length) : length_(length) {
    if (!device.CanMap(static_cast<uint64_t>(offset), length))
      return;
    void* address = mmap(nullptr, length, PROT_READ, MAP_SHARED, device.fd(), offset);
    if (address != MAP_FAILED)
      data_ = static_cast<const uint8_t*>(address);
  }
  ~Mapping() {
    if (data_ != nullptr)
      munmap(const_cast<uint8_t*>(data_), length_);
  }
  Mapping(const Mapping&) = delete;
  Mapping& operator=(const Mapping&) = delete;

  const uint8_t* data() const { return data_; }

 private:
  const uint8_t* data_ = nullptr;
  size_t length_;
};

// The legacy way: the first valid "_DMI_" entry point in 0xE0000-0xFFFFF.
std::optional<SmbiosEntryPoint> ScanForEntryPoint(const Device& device) {
  const Mapping scan(device, kScanStart, kScanLength);
  if (scan.data() == nullptr)
    return std::nullopt;
  for (size_t offset = 0; offset < kScanLength; offset += kScanStep) {
    const uint8_t* candidate = scan.data() + offset;
    if (!StartsWith(candidate, kScanLength - offset, "_DMI_"))
      continue;
    // A stray anchor (text inside the firmware image, or a half-written
    // entry point) fails its checksum; the search goes on past it.
    if (std::optional<SmbiosEntryPoint> located =
            ParseSmbiosEntryPoint(candidate, kScanLength - offset)) {
      return located;
    }
  }
  return std::nullopt;
}

bool ReadPhysicalMemory(std::vector<uint8_t>* table) {
  const Device device(SystemPath("/dev/mem"));
  if (!device.is_open())
    return false;
  const std::optional<SmbiosEntryPoint> located = ScanForEntryPoint(device);
  if (!located)
    return false;
  const uint64_t page = static_cast<uint64_t>(getpagesize());
  const uint64_t aligned = located->table_address & ~(page - 1);
  const size_t lead = static_cast<size_t>(located->table_address - aligned);
  const Mapping mapped(device, static_cast<off_t>(aligned), located->table_length + lead);
  if (mapped.data() == nullptr)
    return false;
  table->assign(mapped.data() + lead, mapped.data() + lead + located->table_length);
  return true;
}

// ---- Process-wide record ----

// Stored once a read succeeds; a failed read stores nothing, so a later call
// tries again.
ProcessWide<SmbiosInfo> g_info;

std::unique_ptr<SmbiosInfo> ReadSmbiosInfo() {
  std::vector<uint8_t> table;
  if (!read_smbios_table(&table))
    return nullptr;
  return std::make_unique<SmbiosInfo>(parse_smbios_table(table.data(), table.size()));
}

}  // namespace

std::optional<SmbiosEntryPoint> ParseSmbiosEntryPoint(const uint8_t* data, size_t size) {
  if (StartsWith(data, size, "_SM3_")) {
    const size_t length = size > 6 ? data[6] : 0;
    if (length < kSmbios3EntryPointLength || length > size || !ChecksumHolds(data, length))
      return std::nullopt;
    return Locate(Load64(data + 0x10), Load32(data + 0x0C));
  }
  if (StartsWith(data, size, "_SM_")) {
    // Version 2.1 of the standard gave the length as 1Eh by mistake while
    // the structure still has 1Fh bytes; both are accepted, and the
    // intermediate entry point at 10h must be whole either way.
    const size_t length = size > 5 ? data[5] : 0;
    if (length < kSmbios2EntryPointLength - 1 || length > size || size < kSmbios2EntryPointLength ||
        !ChecksumHolds(data, length)) {
      return std::nullopt;
    }
    const uint8_t* intermediate = data + kSmbios2IntermediateOffset;
    if (!StartsWith(intermediate, size - kSmbios2IntermediateOffset, "_DMI_"))
      return std::nullopt;
    return ParseSmbiosEntryPoint(intermediate, size - kSmbios2IntermediateOffset);
  }
  if (StartsWith(data, size, "_DMI_")) {
    if (size < kLegacyEntryPointLength || !ChecksumHolds(data, kLegacyEntryPointLength))
      return std::nullopt;
    return Locate(Load32(data + 0x08), Load16(data + 0x06));
  }
  return std::nullopt;
}

bool read_smbios_table(std::vector<uint8_t>* table) {
  table->clear();
  if (ReadKernelCopy(table) || ReadPhysicalMemory(table))
    return true;
  table->clear();
  return false;
}

SmbiosInfo parse_smbios_table(const uint8_t* table, size_t length) {
  SmbiosInfo info;
  size_t p = 0;
  std::vector<std::string> strings;
  while (p < length) {
    if (length - p < 2)
      break;
    const uint8_t type = table[p];
    const size_t area_length = table[p + 1];
    if (area_length < kStructureHeaderLength || area_length > length - p)
      break;
    strings.clear();
    const std::optional<size_t> next = ReadStringSet(table, length, p + area_length, strings);
    ApplyStructure(type, Structure(table + p, area_length, strings), info);
    if (!next)
      break;
    p = *next;
  }
  return info;
}

void dump_smbios_table(std::ostream& out) {
  std::vector<uint8_t> table;
  if (read_smbios_table(&table))
    internal::WriteSmbiosDump(table.data(), table.size(), out);
}

const SmbiosInfo* smbios_info() {
  return g_info.Get(ReadSmbiosInfo);
}

namespace internal {

void WriteSmbiosDump(const uint8_t* table, size_t length, std::ostream& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (size_t line = 0; line < length; line += 16) {
    const size_t count = std::min<size_t>(16, length - line);
    char offset[24];
    std::snprintf(offset, sizeof offset, "%04zx", line);
    std::string hex;
    std::string text;
    for (size_t i = line; i < line + count; ++i) {
      hex += kHex[table[i] >> 4];
      hex += kHex[table[i] & 0xF];
      hex += ' ';
      text += std::isalnum(table[i]) ? static_cast<char>(table[i]) : '.';
    }
    out << offset << ' ' << std::left << std::setw(48) << hex << ' ' << text << std::endl;
  }
  out << std::endl;
}

ScopedSmbiosInfoForTesting::ScopedSmbiosInfoForTesting(std::unique_ptr<SmbiosInfo> info)
    : ScopedProcessWideOverride(g_info, std::move(info)) {}

}  // namespace internal

}  // namespace pacemeter
