#include "base/gadget/linux_platform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/gadget/system_root.h"
#include "tests/support/hostile_tree.h"

namespace pacemeter {
namespace {

using testing::HasSubstr;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// The fixture trees (each with a README naming the machine it imitates).
std::string Machine(const char* name) {
  return std::string(PACEMETER_SOURCE_DIR) + "/tests/data/sysroot/" + name;
}

// A root with nothing in it: every file is missing.
std::string EmptyMachine() {
  return Machine("no-such-machine");
}

using Text = std::optional<std::string>;

struct KeyValueCase {
  const char* name;
  std::string text;
  const char* key;
  Text expected;
};

TEST(ReadKeyValueTest, FindsTheFirstLineWithAValue) {
  const KeyValueCase cases[] = {
      {"quoted", "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
       "PRETTY_NAME", "Debian GNU/Linux 12 (bookworm)"},
      {"between the first and the last double quote", "PRETTY_NAME=\"Say \"hi\"\"\n", "PRETTY_NAME",
       "Say \"hi\""},
      {"a comment mentioning the key in quotes counts",
       "# PRETTY_NAME=\"Menu name\" for menus\nPRETTY_NAME=\"Real\"\n", "PRETTY_NAME", "Menu name"},
      {"the key is found anywhere in the line",
       "PRETTY_NAME=\"Fedora Linux 39\"\nNAME=\"Fedora\"\n", "NAME", "Fedora Linux 39"},
      {"the key is case-sensitive", "pretty_name=\"Lower\"\n", "PRETTY_NAME", std::nullopt},
      {"an empty quoted value goes on to a later line",
       "PRETTY_NAME=\"\"\nID=x\nPRETTY_NAME=\"Later\"\n", "PRETTY_NAME", "Later"},
      {"only an empty quoted value", "PRETTY_NAME=\"\"\n", "PRETTY_NAME", std::nullopt},
      {"the last line lacks its line feed", "ID=alpine\nPRETTY_NAME=\"Alpine Linux v3.19\"",
       "PRETTY_NAME", "Alpine Linux v3.19"},
      {"no line has the key", "NAME=\"Arch Linux\"\n", "PRETTY_NAME", std::nullopt},
      {"empty text", "", "PRETTY_NAME", std::nullopt},
      // os-release allows unquoted values, and some distributions use them.
      {"unquoted", "NAME=EndeavourOS\nPRETTY_NAME=EndeavourOS\n", "PRETTY_NAME", "EndeavourOS"},
      {"unquoted keeps its blanks", "PRETTY_NAME=PureOS 10 \n", "PRETTY_NAME", "PureOS 10 "},
      {"unquoted in single quotes", "PRETTY_NAME='Wind River Linux'\n", "PRETTY_NAME",
       "Wind River Linux"},
      {"unquoted value is everything after the first =", "DISTRIB_DESCRIPTION=a=b\n",
       "DISTRIB_DESCRIPTION", "a=b"},
      {"unquoted empty values go on", "PRETTY_NAME=\nPRETTY_NAME=''\nPRETTY_NAME=Next\n",
       "PRETTY_NAME", "Next"},
      {"unquoted without =", "# PRETTY_NAME is what menus show\n", "PRETTY_NAME", std::nullopt},
      {"one double quote gives no value", "PRETTY_NAME=\"Broken\nPRETTY_NAME=Fine\n", "PRETTY_NAME",
       "Fine"},
      {"only a line with one double quote", "PRETTY_NAME=\"Broken\n", "PRETTY_NAME", std::nullopt},
  };
  for (const KeyValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadKeyValue(c.text, c.key), c.expected);
  }
}

TEST(LinuxPlatformTest, OperatingSystemFallsThroughItsSources) {
  const struct {
    const char* machine;
    Text expected;
  } cases[] = {
      // The site's comment line names the key between double quotes.
      {"dell-desktop", "PRETTY_NAME"},
      // PRETTY_NAME="" and no other line: lsb-release answers.
      {"thinkpad-laptop", "Ubuntu 22.04.4 LTS"},
      // PRETTY_NAME="" and, later, an unquoted value.
      {"whitebox-pc", "EndeavourOS"},
      // Neither file: the caller answers the kernel.
      {"raspberry-pi", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.machine);
    internal::ScopedSystemRootForTesting root(Machine(c.machine));
    EXPECT_EQ(LinuxOperatingSystem(), c.expected);
  }
}

TEST(LinuxPlatformTest, KernelIsUnamesNameReleaseAndMachine) {
  utsname names{};
  ASSERT_EQ(uname(&names), 0);
  EXPECT_EQ(LinuxKernel(), std::string(names.sysname) + " " + names.release + " " + names.machine);
}

TEST(LinuxPlatformTest, MemorySizeIsTheKernelsTotal) {
  // /proc/meminfo and sysinfo report the same page count, in kB and bytes.
  std::ifstream meminfo("/proc/meminfo");
  std::string label;
  uint64_t kilobytes = 0;
  ASSERT_TRUE(static_cast<bool>(meminfo >> label >> kilobytes));
  ASSERT_EQ(label, "MemTotal:");
  EXPECT_EQ(LinuxMemorySize(), kilobytes * 1024);
}

TEST(LinuxPlatformTest, DmiAttributeIsItsFirstPrintableLine) {
  internal::ScopedSystemRootForTesting root(Machine("whitebox-pc"));
  EXPECT_EQ(ReadDmiAttribute("product_name"), "Z390 AORUS PRO");
  EXPECT_EQ(ReadDmiAttribute("sys_vendor"), "") << "holds a tab";
  EXPECT_EQ(ReadDmiAttribute("board_vendor"), "") << "holds the byte 0xA0";
  EXPECT_EQ(ReadDmiAttribute("bios_vendor"), "") << "missing";
  // Read as far as the end of the file when there is no line feed.
  EXPECT_EQ(ReadDmiAttribute("chassis_vendor"), "Default string");
}

TEST(LinuxPlatformTest, MachineDescriptionsFromDmiAndDeviceTree) {
  const struct {
    const char* machine;
    std::string root;
    const char* model;
    const char* motherboard;
    const char* bios;
    Text chassis_manufacturer;
    std::optional<uint64_t> chassis_type;
  } cases[] = {
      {"every attribute", Machine("dell-desktop"), "Dell Inc. OptiPlex 7080", "Dell Inc. 0J37DM",
       "Dell Inc. 1.23.0", "Dell Inc.", 3},
      {"no board or BIOS attributes", Machine("thinkpad-laptop"), "LENOVO 20XW0026GE", "N/A", "",
       "LENOVO", 10},
      // sys_vendor and board_vendor read as empty; the chassis files do not
      // hold what the kernel writes, so SMBIOS answers.
      {"unset firmware fields", Machine("whitebox-pc"), "Z390 AORUS PRO", "Z390 AORUS PRO-CF", "",
       std::nullopt, std::nullopt},
      {"ARM board with a device tree", Machine("raspberry-pi"), "Raspberry Pi 4 Model B Rev 1.4",
       "N/A", "", std::nullopt, std::nullopt},
      {"nothing at all", EmptyMachine(), "N/A", "N/A", "", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.machine);
    internal::ScopedSystemRootForTesting root(c.root);
    EXPECT_EQ(LinuxModel(), c.model);
    EXPECT_EQ(LinuxMotherboard(), c.motherboard);
    EXPECT_EQ(LinuxBios(), c.bios);
    EXPECT_EQ(LinuxChassisManufacturer(), c.chassis_manufacturer);
    EXPECT_EQ(LinuxChassisType(), c.chassis_type);
  }
}

TEST(LinuxPlatformTest, ChassisManufacturerNeedsAWholePrintableLine) {
  const struct {
    std::string contents;
    Text expected;
  } cases[] = {
      {"Dell Inc.\n", "Dell Inc."},    {"\n", ""},         {"HP\nsecond line\n", "HP"},
      {"Dell Inc.", std::nullopt},     {"", std::nullopt}, {"Default\tstring\n", std::nullopt},
      {"Fujitsu\x7f\n", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.contents);
    EXPECT_EQ(internal::ChassisManufacturerOf(c.contents), c.expected);
  }
}

// One-word attributes (the governor, the hypervisor's type) as the kernel
// writes them and as a saved tree might hold them.
TEST(LinuxPlatformTest, AttributeWordsAndHypervisorTypes) {
  const struct {
    std::string contents;
    const char* word;
    Text hypervisor;
  } cases[] = {
      {"schedutil\n", "schedutil", "schedutil"},
      {"xen\n", "xen", "Xen"},
      {"xen", "xen", "Xen"},  // no line feed: still the word
      {" performance \nsecond\n", "performance", "performance"},
      {"\n", "", std::nullopt},
      {"", "", std::nullopt},
      {"power\tsave\n", "", std::nullopt},
      {"xen\x1b[2J\n", "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.contents);
    EXPECT_EQ(internal::AttributeWord(c.contents), c.word);
    EXPECT_EQ(internal::HypervisorTypeName(c.contents), c.hypervisor);
  }
}

TEST(LinuxPlatformTest, GovernorAndHypervisorFromTheMachinesFiles) {
  const struct {
    const char* machine;
    const char* governor;
    Text hypervisor;
  } cases[] = {
      {"thinkpad-laptop", "powersave", std::nullopt},
      {"xen-guest", "", "Xen"},
      {"dell-desktop", "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.machine);
    internal::ScopedSystemRootForTesting root(Machine(c.machine));
    EXPECT_EQ(LinuxFrequencyGovernor(), c.governor);
    EXPECT_EQ(LinuxHypervisor(), c.hypervisor);
  }
}

TEST(LinuxPlatformTest, ChassisTypeNeedsANumberFollowedByMore) {
  const struct {
    std::string contents;
    std::optional<uint64_t> expected;
  } cases[] = {
      {"3\n", 3},
      {"10\n", 10},
      {" 17\n", 17},
      {"3", std::nullopt},  // the end of the file cut the number off
      {"Desktop\n", std::nullopt},
      {"", std::nullopt},
      {"99999999999999999999999\n", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.contents);
    EXPECT_EQ(internal::ParseChassisType(c.contents), c.expected);
  }
}

TEST(LinuxPlatformTest, DeviceTreeModelIsTrimmedOfNulAndBlanks) {
  const struct {
    std::string contents;
    const char* expected;
  } cases[] = {
      {std::string("Raspberry Pi 4 Model B Rev 1.4\0", 31), "Raspberry Pi 4 Model B Rev 1.4"},
      {std::string("\0 Rock Pi 4B\t\0", 14), "Rock Pi 4B"},
      {std::string("\n\0\nPine64 RockPro64\0", 20), "Pine64 RockPro64"},
      {std::string("\0", 1), ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(internal::DeviceTreeModel(c.contents), c.expected);
  }
}

TEST(LinuxPlatformTest, NetworkFilesReadAsTheKernelWritesThem) {
  EXPECT_TRUE(internal::IsEthernetType("1\n"));
  EXPECT_TRUE(internal::IsEthernetType("1"));
  EXPECT_FALSE(internal::IsEthernetType("772\n"));  // loopback
  EXPECT_FALSE(internal::IsEthernetType("-1\n"));
  EXPECT_FALSE(internal::IsEthernetType("ether\n"));
  EXPECT_FALSE(internal::IsEthernetType(""));

  EXPECT_EQ(internal::AddressOf("3c:7c:3f:1e:4a:d2\n"), "3c:7c:3f:1e:4a:d2");
  EXPECT_EQ(internal::AddressOf("3c:7c:3f:1e:4a:d2"), "");
  EXPECT_EQ(internal::AddressOf("\n"), "");
  EXPECT_EQ(internal::AddressOf(""), "");
}

std::vector<std::string> Names(const std::vector<internal::NetworkCandidate>& candidates) {
  std::vector<std::string> names;
  for (const internal::NetworkCandidate& candidate : candidates)
    names.push_back(candidate.name);
  return names;
}

TEST(LinuxPlatformTest, CandidatesSortOnboardThenWiredThenByName) {
  const struct {
    const char* name;
    std::vector<internal::NetworkCandidate> candidates;
    std::vector<std::string> expected;
  } cases[] = {
      {"onboard, wired, wireless",
       {{"wlan0", true}, {"enp3s0", false}, {"eno1", false}},
       {"eno1", "enp3s0", "wlan0"}},
      {"an onboard name wins even when wireless",
       {{"enp0s3", false}, {"eno2", true}},
       {"eno2", "enp0s3"}},
      {"\"eno\" alone is not an onboard name", {{"eno", true}, {"eth0", false}}, {"eth0", "eno"}},
      {"wired before wireless whatever the names",
       {{"ath0", true}, {"usb0", false}},
       {"usb0", "ath0"}},
      {"byte order of names", {{"enp3s0", false}, {"enp0s31f6", false}}, {"enp0s31f6", "enp3s0"}},
      {"a prefix comes first",
       {{"eno2", false}, {"eno10", false}, {"eno1", false}},
       {"eno1", "eno10", "eno2"}},
      {"bytes above 0x7F sort after ASCII",
       {{"\xe9th0", false}, {"eth0", false}},
       {"eth0", "\xe9th0"}},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.name);
    internal::SortNetworkCandidates(c.candidates);
    EXPECT_EQ(Names(c.candidates), c.expected);
  }
}

TEST(LinuxPlatformTest, SortUsesTheFlagsItIsGivenNotTheFileSystem) {
  // On this machine wlan0 is the wireless one. Flags read before the sort say
  // otherwise (as if the adapters changed since); the sort must keep to them,
  // or an adapter appearing mid-sort would make the order inconsistent.
  internal::ScopedSystemRootForTesting root(Machine("dell-desktop"));
  std::vector<internal::NetworkCandidate> candidates = {{"enp3s0", true}, {"wlan0", false}};
  internal::SortNetworkCandidates(candidates);
  EXPECT_EQ(Names(candidates), (std::vector<std::string>{"wlan0", "enp3s0"}));
}

TEST(LinuxPlatformTest, NetworkIdentityIsThePreferredPhysicalAdaptersAddress) {
  const struct {
    const char* machine;
    const char* expected;
  } cases[] = {
      // eno1 before enp3s0 and wlan0; docker0 (which sorts first by name and
      // has Ethernet type) and lo are virtual.
      {"dell-desktop", "3c:7c:3f:1e:4a:d2"},
      // Two wired adapters in byte order; docker0 again never counts.
      {"thinkpad-laptop", "8c:16:45:00:00:01"},
      // eno1's address lacks its line feed: the next candidate answers.
      {"copied-server", "3c:ec:ef:00:00:02"},
      {"raspberry-pi", "dc:a6:32:01:02:03"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.machine);
    internal::ScopedSystemRootForTesting root(Machine(c.machine));
    EXPECT_EQ(LinuxNetworkIdentity(), c.expected);
  }
}

TEST(LinuxPlatformTest, NetworkIdentityWithoutNetworkDirectoryWarns) {
  const std::string machine = Machine("whitebox-pc");
  internal::ScopedSystemRootForTesting root(machine);
  CaptureStderr();
  EXPECT_EQ(LinuxNetworkIdentity(), "");
  const std::string log = GetCapturedStderr();
  EXPECT_THAT(log, HasSubstr(":WARNING:src/base/gadget/linux_system.cc("));
  EXPECT_THAT(log, HasSubstr("] Error opening directory " + machine + "/sys/class/net\n"));
}

// A saved tree may hold anything where a kernel file belongs. Every reader
// answers as for a missing file, and at once: it neither waits on a FIFO nor
// reads /dev/zero or a huge file to its end, and a folder or a failing read
// raises nothing.
TEST(LinuxPlatformTest, FilesThatCannotBeReadCountAsMissing) {
  const auto text = [](const std::optional<std::string>& value) {
    return value ? "\"" + *value + "\"" : std::string("nothing");
  };
  const struct {
    const char* file;
    std::function<std::string()> check;  // empty when the reader says "unknown"
  } cases[] = {
      {"etc/os-release",
       [&] { return LinuxOperatingSystem() ? text(LinuxOperatingSystem()) : ""; }},
      {"etc/lsb-release",
       [&] { return LinuxOperatingSystem() ? text(LinuxOperatingSystem()) : ""; }},
      {"sys/class/dmi/id/product_name",
       [] { return LinuxModel() == "N/A" ? "" : "model " + LinuxModel(); }},
      {"sys/class/dmi/id/chassis_vendor",
       [&] { return LinuxChassisManufacturer() ? text(LinuxChassisManufacturer()) : ""; }},
      {"sys/class/dmi/id/chassis_type",
       [] {
         return LinuxChassisType() ? "chassis type " + std::to_string(*LinuxChassisType()) : "";
       }},
      {"sys/firmware/devicetree/base/model",
       [] { return LinuxModel() == "N/A" ? "" : "model " + LinuxModel(); }},
      {"sys/hypervisor/type", [&] { return LinuxHypervisor() ? text(LinuxHypervisor()) : ""; }},
      {"sys/devices/system/cpu/cpu0/cpufreq/scaling_governor",
       [] { return LinuxFrequencyGovernor(); }},
      {"sys/class/net/eth0/type",
       [] { return LinuxNetworkIdentity().empty() ? "" : "address " + LinuxNetworkIdentity(); }},
      {"sys/class/net/eth0/address",
       [] { return LinuxNetworkIdentity().empty() ? "" : "address " + LinuxNetworkIdentity(); }},
  };
  for (const test::Hostile kind :
       {test::Hostile::kFifo, test::Hostile::kZeroDevice, test::Hostile::kSparseGigabyte,
        test::Hostile::kFolder, test::Hostile::kIoError}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.file) + " is " + test::HostileName(kind));
      test::HostileTree tree;
      // An adapter whose other file reads well, so only the hostile one can
      // keep its address out.
      tree.Write("sys/class/net/eth0/type", "1\n");
      tree.Write("sys/class/net/eth0/address", "52:54:00:12:34:56\n");
      std::filesystem::remove(tree.root() + "/" + c.file);
      tree.Put(c.file, kind);
      internal::ScopedSystemRootForTesting root(tree.root());
      CaptureStderr();
      EXPECT_EQ(test::RunGuarded(c.check), "");
      GetCapturedStderr();
    }
  }
}

// A file that is there but cannot be read is worth a record naming it; a
// missing one is not.
TEST(LinuxPlatformTest, UnreadableFileLeavesAnInfoRecordNamingIt) {
  test::HostileTree tree;
  tree.Put("etc/os-release", test::Hostile::kFolder);
  internal::ScopedSystemRootForTesting root(tree.root());
  CaptureStderr();
  EXPECT_EQ(LinuxOperatingSystem(), std::nullopt);
  const std::string log = GetCapturedStderr();
  EXPECT_THAT(log, HasSubstr(":INFO:"));
  EXPECT_THAT(log, HasSubstr("] Cannot read " + tree.root() + "/etc/os-release: Is a directory\n"));
  EXPECT_THAT(log, testing::Not(HasSubstr("lsb-release")));
}

// The SHA-1 values below were computed with Python's hashlib from the salt
// the product has always used, "7c1e5a03b9f2d864e0a7c35f91b2d6e8", followed
// by the address.
constexpr const char* kShippedSalt = "7c1e5a03b9f2d864e0a7c35f91b2d6e8";
constexpr const char* kDellIdentifier = "5eb1f5436ae2c2d5dd5e0e2e023f70f2bd0e0643";

TEST(MachineIdentifierTest, SaltedDigestMatchesAnIndependentComputation) {
  EXPECT_EQ(internal::SaltedSha1Hex(kShippedSalt, "3c:7c:3f:1e:4a:d2"), kDellIdentifier);
  EXPECT_EQ(internal::SaltedSha1Hex(kShippedSalt, "d4:5d:64:a1:b2:c3"),
            "10b33106ed0ee4531d4e77f84027f445ede0e25e");
  // No salt at all is the plain digest (FIPS 180 example).
  EXPECT_EQ(internal::SaltedSha1Hex("", "abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(MachineIdentifierTest, DefaultBuildKeepsTheIdentifiersOfEarlierBuilds) {
  // Fails in a build configured with another PACEMETER_MACHINE_ID_SALT,
  // whose identifiers differ on purpose.
  EXPECT_EQ(internal::MachineIdentifierSalt(), kShippedSalt);
  EXPECT_EQ(MachineIdentifierFor("3c:7c:3f:1e:4a:d2"), kDellIdentifier);
  EXPECT_EQ(MachineIdentifierFor("3c:7c:3f:1e:4a:d3"), "180ff439794e8bffba45adfe249ed3d109bdcb4c");
}

TEST(MachineIdentifierTest, EmptyIdentityHasNoIdentifier) {
  EXPECT_EQ(MachineIdentifierFor(""), "");
}

TEST(MachineIdentifierTest, FollowsTheMachinesPreferredAdapter) {
  {
    internal::ScopedSystemRootForTesting root(Machine("dell-desktop"));
    const std::string first = MachineIdentifierFor(LinuxNetworkIdentity());
    EXPECT_EQ(first, MachineIdentifierFor(LinuxNetworkIdentity()));
    EXPECT_EQ(first, MachineIdentifierFor("3c:7c:3f:1e:4a:d2"));
  }
  {
    internal::ScopedSystemRootForTesting root(Machine("whitebox-pc"));
    CaptureStderr();
    EXPECT_EQ(MachineIdentifierFor(LinuxNetworkIdentity()), "");
    GetCapturedStderr();
  }
}

}  // namespace
}  // namespace pacemeter
