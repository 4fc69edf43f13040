#include "base/gadget/linux_system.h"

#include <dirent.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/gadget/linux_platform.h"
#include "base/gadget/system_root.h"
#include "base/logging.h"
#include "base/path.h"

namespace pacemeter {
namespace {

std::vector<internal::NetworkCandidate> ReadNetworkCandidates() {
  std::vector<internal::NetworkCandidate> candidates;
  const std::string directory_path = SystemPath("/sys/class/net");
  const std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir(directory_path.c_str()), closedir);
  if (!directory) {
    PM_LOG(kLogWarning) << "Error opening directory " << directory_path;
    return candidates;
  }
  while (const dirent* entry = readdir(directory.get())) {
    const std::string name = entry->d_name;
    // Loopback, bridges, tunnels and container links live here.
    if (Path(SystemPath("/sys/devices/virtual/net/" + name)).Exists())
      continue;
    const std::optional<std::string> type =
        ReadSystemFile(SystemPath("/sys/class/net/" + name + "/type"));
    if (!type || !internal::IsEthernetType(*type))
      continue;
    // Read once here: the sort must see the same flags on every comparison,
    // even if an adapter comes or goes meanwhile.
    const bool wireless = Path(SystemPath("/sys/class/net/" + name + "/phy80211")).Exists();
    candidates.push_back({name, wireless});
  }
  return candidates;
}

}  // namespace

// Declared with the other Linux readers in linux_platform.h; it lives here,
// beside the system object that answers with it, and its records name this
// file.
std::string LinuxNetworkIdentity() {
  std::vector<internal::NetworkCandidate> candidates = ReadNetworkCandidates();
  internal::SortNetworkCandidates(candidates);
  for (const internal::NetworkCandidate& candidate : candidates) {
    const std::optional<std::string> contents =
        ReadSystemFile(SystemPath("/sys/class/net/" + candidate.name + "/address"));
    if (!contents)
      continue;
    std::string address = internal::AddressOf(*contents);
    if (!address.empty())
      return address;
  }
  return std::string();
}

bool LinuxSystem::Is64Bit() const {
  return true;
}

std::string LinuxSystem::OperatingSystem() const {
  if (std::optional<std::string> name = LinuxOperatingSystem())
    return *std::move(name);
  return Kernel();
}

std::string LinuxSystem::Kernel() const {
  return LinuxKernel();
}

std::string LinuxSystem::Model() const {
  return LinuxModel();
}

std::string LinuxSystem::Motherboard() const {
  return LinuxMotherboard();
}

std::string LinuxSystem::Bios() const {
  return LinuxBios();
}

std::string LinuxSystem::ChassisManufacturer() const {
  if (std::optional<std::string> manufacturer = LinuxChassisManufacturer())
    return *std::move(manufacturer);
  return BaseSystem::ChassisManufacturer();
}

uint64_t LinuxSystem::ChassisType() const {
  if (const std::optional<uint64_t> type = LinuxChassisType())
    return *type;
  return BaseSystem::ChassisType();
}

std::string LinuxSystem::Hypervisor() const {
  if (std::optional<std::string> hypervisor = LinuxHypervisor())
    return *std::move(hypervisor);
  return BaseSystem::Hypervisor();
}

std::string LinuxSystem::FrequencyGovernor() const {
  return LinuxFrequencyGovernor();
}

uint64_t LinuxSystem::MemorySize() const {
  return LinuxMemorySize();
}

std::string LinuxSystem::NetworkIdentity() const {
  return LinuxNetworkIdentity();
}

}  // namespace pacemeter
