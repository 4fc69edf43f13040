#include "base/gadget/linux_platform.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <algorithm>
#include <climits>
#include <sstream>
#include <tuple>

#include <fmt/format.h>

#include "base/crypto/sha1.h"
#include "base/file_util.h"
#include "base/gadget/system_root.h"
#include "base/path.h"
#include "base/string_util.h"

// The salt is a build setting (CMake cache variable of the same name) so that
// a product line can keep its identifiers apart from another's; its default
// keeps the identifiers every earlier build gave.
#ifndef PACEMETER_MACHINE_ID_SALT
#error "PACEMETER_MACHINE_ID_SALT must be defined by the build"
#endif

namespace pacemeter {
namespace {

constexpr std::string_view kDmiDirectory = "/sys/class/dmi/id";

std::string DmiPath(std::string_view name) {
  return Path(SystemPath(kDmiDirectory)).Append(std::string(name)).value();
}

// The value one line carries, if any; see ReadKeyValue.
std::optional<std::string> ValueOfLine(std::string_view line) {
  const size_t first_quote = line.find('"');
  if (first_quote != std::string_view::npos) {
    const size_t last_quote = line.rfind('"');
    if (last_quote == first_quote)
      return std::nullopt;  // one double quote: a broken line, no value
    return std::string(line.substr(first_quote + 1, last_quote - first_quote - 1));
  }
  // os-release allows unquoted values and single quotes, and some
  // distributions write their name that way.
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos)
    return std::nullopt;
  std::string_view value = line.substr(equals + 1);
  if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
    value = value.substr(1, value.size() - 2);
  return std::string(value);
}

void UpdateSha1(crypto::SHA1Context* context, std::string_view bytes) {
  // sha1_update takes an int length; feed longer texts in pieces.
  while (!bytes.empty()) {
    const size_t piece = std::min<size_t>(bytes.size(), INT_MAX);
    crypto::sha1_update(context, bytes.data(), static_cast<int>(piece));
    bytes.remove_prefix(piece);
  }
}

}  // namespace

std::optional<std::string> ReadKeyValue(std::string_view text, std::string_view key) {
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.find(key) == std::string_view::npos)
      continue;
    std::optional<std::string> value = ValueOfLine(line);
    if (value && !value->empty())
      return value;
  }
  return std::nullopt;
}

std::string ReadDmiAttribute(std::string_view name) {
  const std::optional<std::string> contents = ReadSystemFile(DmiPath(name));
  if (!contents)
    return std::string();
  std::string line = internal::FirstLineOf(*contents).text;
  return IsPrintable(line) ? line : std::string();
}

std::optional<std::string> LinuxOperatingSystem() {
  if (const auto os_release = ReadSystemFile(SystemPath("/etc/os-release"))) {
    if (auto name = ReadKeyValue(*os_release, "PRETTY_NAME"))
      return name;
  }
  if (const auto lsb_release = ReadSystemFile(SystemPath("/etc/lsb-release"))) {
    if (auto name = ReadKeyValue(*lsb_release, "DISTRIB_DESCRIPTION"))
      return name;
  }
  return std::nullopt;
}

std::string LinuxKernel() {
  utsname names{};
  uname(&names);  // does not fail on Linux
  return fmt::format("{} {} {}", names.sysname, names.release, names.machine);
}

std::string LinuxModel() {
  const std::string vendor = ReadDmiAttribute("sys_vendor");
  const std::string product = ReadDmiAttribute("product_name");
  if (!vendor.empty() || !product.empty())
    return TrimWhitespace(fmt::format("{} {}", vendor, product));
  // ARM boards describe themselves in the device tree instead.
  if (const auto model = ReadSystemFile(SystemPath("/sys/firmware/devicetree/base/model"))) {
    std::string text = internal::DeviceTreeModel(*model);
    if (!text.empty())
      return text;
  }
  return "N/A";
}

std::string LinuxMotherboard() {
  std::string board = TrimWhitespace(
      fmt::format("{} {}", ReadDmiAttribute("board_vendor"), ReadDmiAttribute("board_name")));
  return board.empty() ? "N/A" : board;
}

std::string LinuxBios() {
  return TrimWhitespace(
      fmt::format("{} {}", ReadDmiAttribute("bios_vendor"), ReadDmiAttribute("bios_version")));
}

std::optional<std::string> LinuxChassisManufacturer() {
  const std::optional<std::string> contents = ReadSystemFile(DmiPath("chassis_vendor"));
  if (!contents)
    return std::nullopt;
  return internal::ChassisManufacturerOf(*contents);
}

std::optional<uint64_t> LinuxChassisType() {
  const std::optional<std::string> contents = ReadSystemFile(DmiPath("chassis_type"));
  if (!contents)
    return std::nullopt;
  return internal::ParseChassisType(*contents);
}

std::optional<std::string> LinuxHypervisor() {
  const std::optional<std::string> contents = ReadSystemFile(SystemPath("/sys/hypervisor/type"));
  if (!contents)
    return std::nullopt;
  return internal::HypervisorTypeName(*contents);
}

std::string LinuxFrequencyGovernor() {
  const std::optional<std::string> contents =
      ReadSystemFile(SystemPath("/sys/devices/system/cpu/cpu0/cpufreq/scaling_governor"));
  return contents ? internal::AttributeWord(*contents) : std::string();
}

uint64_t LinuxMemorySize() {
  // A 32-bit program's sysinfo counts in 32-bit fields: past 4 GiB the
  // kernel coarsens the unit and drops the low bits of the count (and a
  // user-mode emulator may cut it outright). 32-bit builds therefore read
  // the kernel's exact total from /proc/meminfo, the figure sysinfo gives
  // 64-bit builds, so both programs report the same size. Like sysinfo, this
  // is the running machine's, never a system root's.
  if constexpr (sizeof(sysinfo::totalram) < sizeof(uint64_t)) {
    std::string text;
    if (ReadFileToString("/proc/meminfo", kMaxSystemFileBytes, &text)) {
      std::istringstream meminfo(text);
      std::string label;
      uint64_t kilobytes = 0;
      if (meminfo >> label >> kilobytes && label == "MemTotal:")
        return kilobytes * 1024;
    }
  }
  struct sysinfo info {};
  if (sysinfo(&info) != 0)
    return 0;
  return static_cast<uint64_t>(info.totalram) * info.mem_unit;
}

std::string MachineIdentifierFor(std::string_view network_identity) {
  if (network_identity.empty())
    return std::string();
  return internal::SaltedSha1Hex(internal::MachineIdentifierSalt(), network_identity);
}

namespace internal {

FirstLine FirstLineOf(std::string_view contents) {
  const size_t end = contents.find('\n');
  if (end == std::string_view::npos)
    return {std::string(contents), false};
  return {std::string(contents.substr(0, end)), true};
}

std::string AttributeWord(std::string_view contents) {
  std::string line = TrimWhitespace(FirstLineOf(contents).text);
  return IsPrintable(line) ? line : std::string();
}

std::optional<std::string> HypervisorTypeName(std::string_view contents) {
  std::string word = AttributeWord(contents);
  if (word.empty())
    return std::nullopt;
  if (word == "xen")
    return "Xen";
  return word;
}

std::optional<std::string> ChassisManufacturerOf(std::string_view contents) {
  FirstLine line = FirstLineOf(contents);
  if (!line.terminated || !IsPrintable(line.text))
    return std::nullopt;
  return std::move(line.text);
}

std::string DeviceTreeModel(std::string_view contents) {
  // The kernel writes the property as it is stored: the text and its NUL,
  // without a line feed.
  for (const std::string& line : SplitString(std::string(contents), '\n')) {
    std::string text = TrimWhitespace(TrimNul(line));
    if (!text.empty())
      return text;
  }
  return std::string();
}

std::optional<uint64_t> ParseChassisType(std::string_view contents) {
  std::istringstream stream{std::string(contents)};
  uint64_t type = 0;
  stream >> type;
  // A good stream after the number means a failed read did not happen and
  // the number was not cut off by the end of the file.
  if (!stream.good())
    return std::nullopt;
  return type;
}

bool IsEthernetType(std::string_view contents) {
  std::istringstream stream{std::string(contents)};
  int type = 0;
  stream >> type;
  return !stream.fail() && type == 1;
}

std::string AddressOf(std::string_view contents) {
  FirstLine line = FirstLineOf(contents);
  return line.terminated ? std::move(line.text) : std::string();
}

void SortNetworkCandidates(std::vector<NetworkCandidate>& candidates) {
  // Onboard (firmware-numbered) adapters carry "eno" names; prefer them,
  // then wired adapters, whose addresses are the least likely to change.
  const auto rank = [](const NetworkCandidate& candidate) {
    const bool onboard = candidate.name.size() >= 4 && candidate.name.compare(0, 3, "eno") == 0;
    return std::make_tuple(!onboard, candidate.wireless, std::string_view(candidate.name));
  };
  std::sort(
      candidates.begin(), candidates.end(),
      [&rank](const NetworkCandidate& a, const NetworkCandidate& b) { return rank(a) < rank(b); });
}

std::string SaltedSha1Hex(std::string_view salt, std::string_view identity) {
  crypto::SHA1Context context;
  crypto::sha1_init(&context);
  UpdateSha1(&context, salt);
  UpdateSha1(&context, identity);
  uint8_t digest[crypto::kSha1DigestLength];
  crypto::sha1_final(&context, digest);
  return HexEncode(digest, crypto::kSha1DigestLength);
}

std::string_view MachineIdentifierSalt() {
  return PACEMETER_MACHINE_ID_SALT;
}

}  // namespace internal

}  // namespace pacemeter
