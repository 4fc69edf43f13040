// The Linux platform readers against fuzzed files: each run lays out a
// machine's /sys and /etc files under a scratch system root, from the input,
// and asks every reader. The answers are held to the rules the readers
// follow, written here over the bytes that went into the files (streams
// where the rules speak of streams):
//
//   ReadDmiAttribute          the first line, when printable, else ""
//   LinuxModel, LinuxMotherboard, LinuxBios
//                             the attributes joined and trimmed, then the
//                             device-tree model, then "N/A"
//   LinuxChassisManufacturer  the first line when printable and ended by a
//                             line feed
//   LinuxChassisType          a number read from the file with more after it
//   LinuxOperatingSystem      PRETTY_NAME of os-release, then
//                             DISTRIB_DESCRIPTION of lsb-release
//   LinuxNetworkIdentity      the address of the first interface, in the
//                             order "eno" names, wired, name, among those
//                             that are not virtual, have type 1 and an
//                             address line ended by a line feed
//
// Input: sections, each a header line that starts with "@" followed by the
// lines of its content (every line with its line feed; "@-" instead of "@"
// drops the content's last byte, for files that end without one):
//
//   @sys_vendor            any DMI attribute of /sys/class/dmi/id by name
//   Dell Inc.
//   @model                 /sys/firmware/devicetree/base/model
//   @os-release            /etc/os-release (and @lsb-release)
//   @net eno1 type         /sys/class/net/eno1/type (and address)
//   1
//   @net docker0 virtual   an entry in /sys/devices/virtual/net
//   @net wlan0 wireless    /sys/class/net/wlan0/phy80211
//
// Interface names keep only their letters and digits, and their first 15
// of them (the kernel's longest name); other headers are ignored.
// fuzz/corpus/linux_platform holds the fixture machines of tests/data/sysroot
// in this form, and an input with a name longer than that.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "base/gadget/linux_platform.h"
#include "base/gadget/system_root.h"
#include "base/logging.h"
#include "base/string_util.h"
#include "fuzz/fuzz_util.h"

using namespace pacemeter;  // NOLINT: a program of its own, not a header
using fuzz::Check;

namespace {

constexpr const char* kDmiNames[] = {"sys_vendor",     "product_name", "board_vendor",
                                     "board_name",     "bios_vendor",  "bios_version",
                                     "chassis_vendor", "chassis_type"};

constexpr size_t kLongestInterfaceName = 15;  // IFNAMSIZ less its NUL

struct Interface {
  std::string name;
  bool is_virtual = false;
  bool wireless = false;
  std::optional<std::string> type;
  std::optional<std::string> address;
};

// The files of one run, by path under the root.
struct Machine {
  std::map<std::string, std::string> files;
  std::vector<Interface> interfaces;

  std::optional<std::string> File(const std::string& path) const {
    const auto it = files.find(path);
    return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
};

// The interface of that name, added when new; null beyond eight.
Interface* InterfaceNamed(Machine& machine, const std::string& name) {
  for (Interface& interface : machine.interfaces) {
    if (interface.name == name)
      return &interface;
  }
  if (machine.interfaces.size() >= 8)
    return nullptr;
  machine.interfaces.push_back(Interface{.name = name});
  return &machine.interfaces.back();
}

void AddSection(Machine& machine, const std::string& header, std::string content) {
  std::string name = header;
  if (name.rfind("-", 0) == 0) {
    name.erase(0, 1);
    if (!content.empty())
      content.pop_back();
  }
  for (const char* attribute : kDmiNames) {
    if (name == attribute)
      machine.files["/sys/class/dmi/id/" + name] = content;
  }
  if (name == "model")
    machine.files["/sys/firmware/devicetree/base/model"] = content;
  if (name == "os-release" || name == "lsb-release")
    machine.files["/etc/" + name] = content;
  std::istringstream words(name);
  std::string net, interface_name, what;
  if (!(words >> net >> interface_name >> what) || net != "net")
    return;
  std::erase_if(interface_name,
                [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
  // The kernel's names are at most 15 bytes; a longer one is no file name.
  if (interface_name.size() > kLongestInterfaceName)
    interface_name.resize(kLongestInterfaceName);
  Interface* interface = interface_name.empty() ? nullptr : InterfaceNamed(machine, interface_name);
  if (interface == nullptr)
    return;
  if (what == "type")
    interface->type = content;
  else if (what == "address")
    interface->address = content;
  else if (what == "virtual")
    interface->is_virtual = true;
  else if (what == "wireless")
    interface->wireless = true;
}

Machine Lay(const std::string& input) {
  Machine machine;
  std::optional<std::string> header;
  std::string content;
  size_t start = 0;
  while (start < input.size()) {
    size_t end = input.find('\n', start);
    end = end == std::string::npos ? input.size() : end + 1;
    const std::string line = input.substr(start, end - start);
    start = end;
    if (line.front() != '@') {
      content += line;
      continue;
    }
    if (header)
      AddSection(machine, *header, std::move(content));
    header = line.substr(1, line.back() == '\n' ? line.size() - 2 : line.size() - 1);
    content.clear();
  }
  if (header)
    AddSection(machine, *header, std::move(content));
  return machine;
}

void Write(const std::string& root, const Machine& machine) {
  std::error_code ignored;
  std::filesystem::remove_all(root + "/sys", ignored);
  std::filesystem::remove_all(root + "/etc", ignored);
  for (const char* dir : {"/sys/class/dmi/id", "/sys/firmware/devicetree/base", "/etc",
                          "/sys/class/net", "/sys/devices/virtual/net"}) {
    std::filesystem::create_directories(root + dir);
  }
  for (const auto& [path, bytes] : machine.files)
    fuzz::WriteFile(root + path, bytes);
  for (const Interface& interface : machine.interfaces) {
    const std::string dir = root + "/sys/class/net/" + interface.name;
    std::filesystem::create_directory(dir);
    if (interface.is_virtual)
      std::filesystem::create_directory(root + "/sys/devices/virtual/net/" + interface.name);
    if (interface.wireless)
      std::filesystem::create_directory(dir + "/phy80211");
    if (interface.type)
      fuzz::WriteFile(dir + "/type", *interface.type);
    if (interface.address)
      fuzz::WriteFile(dir + "/address", *interface.address);
  }
}

// The first line through a stream, and whether the stream is good after it.
std::pair<std::string, bool> StreamFirstLine(const std::string& bytes) {
  std::istringstream stream(bytes);
  std::string line;
  std::getline(stream, line);
  return {line, stream.good()};
}

std::string ExpectedDmi(const Machine& machine, const std::string& name) {
  const auto bytes = machine.File("/sys/class/dmi/id/" + name);
  if (!bytes)
    return "";
  const std::string line = StreamFirstLine(*bytes).first;
  return IsPrintable(line) ? line : "";
}

std::string ExpectedModel(const Machine& machine) {
  const std::string joined = TrimWhitespace(ExpectedDmi(machine, "sys_vendor") + " " +
                                            ExpectedDmi(machine, "product_name"));
  if (!ExpectedDmi(machine, "sys_vendor").empty() || !ExpectedDmi(machine, "product_name").empty())
    return joined;
  if (const auto bytes = machine.File("/sys/firmware/devicetree/base/model")) {
    std::istringstream stream(*bytes);
    std::string line;
    while (std::getline(stream, line)) {
      const std::string text = TrimWhitespace(TrimNul(line));
      if (!text.empty())
        return text;
    }
  }
  return "N/A";
}

std::optional<std::string> ExpectedChassisManufacturer(const Machine& machine) {
  const auto bytes = machine.File("/sys/class/dmi/id/chassis_vendor");
  if (!bytes)
    return std::nullopt;
  const auto [line, good] = StreamFirstLine(*bytes);
  return good && IsPrintable(line) ? std::optional<std::string>(line) : std::nullopt;
}

std::optional<uint64_t> ExpectedChassisType(const Machine& machine) {
  const auto bytes = machine.File("/sys/class/dmi/id/chassis_type");
  if (!bytes)
    return std::nullopt;
  std::istringstream stream(*bytes);
  uint64_t type = 0;
  stream >> type;
  return stream.good() ? std::optional<uint64_t>(type) : std::nullopt;
}

std::optional<std::string> ExpectedOperatingSystem(const Machine& machine) {
  if (const auto bytes = machine.File("/etc/os-release")) {
    if (auto name = ReadKeyValue(*bytes, "PRETTY_NAME"))
      return name;
  }
  if (const auto bytes = machine.File("/etc/lsb-release"))
    return ReadKeyValue(*bytes, "DISTRIB_DESCRIPTION");
  return std::nullopt;
}

std::string ExpectedNetworkIdentity(const Machine& machine) {
  std::vector<const Interface*> candidates;
  for (const Interface& interface : machine.interfaces) {
    if (interface.is_virtual || !interface.type)
      continue;
    std::istringstream stream(*interface.type);
    int type = 0;
    stream >> type;
    if (!stream.fail() && type == 1)
      candidates.push_back(&interface);
  }
  const auto rank = [](const Interface* interface) {
    const bool eno = interface->name.size() >= 4 && interface->name.compare(0, 3, "eno") == 0;
    return std::make_tuple(!eno, interface->wireless, interface->name);
  };
  std::sort(candidates.begin(), candidates.end(),
            [&rank](const Interface* a, const Interface* b) { return rank(a) < rank(b); });
  for (const Interface* interface : candidates) {
    if (!interface->address)
      continue;
    const auto [line, good] = StreamFirstLine(*interface->address);
    if (good && !line.empty())
      return line;
  }
  return "";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetMinLogLevel(kLogFatal + 1);  // a machine without /sys/class/net logs each run
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string& root = fuzz::ScratchDirectory("platform");
  const Machine machine = Lay(std::string(reinterpret_cast<const char*>(data), size));
  Write(root, machine);
  internal::ScopedSystemRootForTesting system_root(root);

  for (const char* name : kDmiNames)
    Check(ReadDmiAttribute(name) == ExpectedDmi(machine, name), "ReadDmiAttribute");
  Check(LinuxModel() == ExpectedModel(machine), "LinuxModel");
  const std::string board = TrimWhitespace(ExpectedDmi(machine, "board_vendor") + " " +
                                           ExpectedDmi(machine, "board_name"));
  Check(LinuxMotherboard() == (board.empty() ? "N/A" : board), "LinuxMotherboard");
  Check(LinuxBios() == TrimWhitespace(ExpectedDmi(machine, "bios_vendor") + " " +
                                      ExpectedDmi(machine, "bios_version")),
        "LinuxBios");
  Check(LinuxChassisManufacturer() == ExpectedChassisManufacturer(machine),
        "LinuxChassisManufacturer");
  Check(LinuxChassisType() == ExpectedChassisType(machine), "LinuxChassisType");
  Check(LinuxOperatingSystem() == ExpectedOperatingSystem(machine), "LinuxOperatingSystem");
  const std::string identity = LinuxNetworkIdentity();
  Check(identity == ExpectedNetworkIdentity(machine), "LinuxNetworkIdentity");
  Check(MachineIdentifierFor(identity).size() == (identity.empty() ? 0u : 40u),
        "MachineIdentifierFor");
  return 0;
}
