/*
 * Tests how processor counts and clock speed are read from text that a redirected system root
 * supplies. CountProcessorTopology turns a cpuinfo listing into package, core and thread totals. A
 * ProcessorInfo built under a ScopedSystemRootForTesting reads that root's files, so each root is
 * created before the record and lives until the checks end. ReadProcessorTopology and
 * ReadProcessorFrequency are also called on copies of one record, which sets fields to marker
 * values beforehand to show whether a reader wrote to them. ReadLeadingUnsigned is the number
 * reader that the frequency cases lean on.
 */
#include "base/gadget/processor_topology.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/gadget/processor_info.h"
#include "base/gadget/system_root.h"
#include "tests/support/fake_cpuid.h"
#include "tests/support/hostile_tree.h"
#include "tests/support/test_device_database.h"
#include "tests/support/test_util.h"

namespace pacemeter {
namespace {

using test::FakeCpuid;

// Each named machine is a directory of prepared files under the source tree's tests/data/sysroot.
std::string SysrootFixture(const std::string& machine) {
  return std::string(PACEMETER_SOURCE_DIR) + "/tests/data/sysroot/" + machine;
}

// The readers' thread count is expected to equal the processors sysconf reports online, whatever
// the listing says.
uint32_t OnlineProcessors() {
  return static_cast<uint32_t>(sysconf(_SC_NPROCESSORS_ONLN));
}

// expected holds packages, cores and threads, in that order, with cores and threads summed over
// the distinct packages.
struct TopologyCase {
  const char* name;
  const char* cpuinfo;
  ProcessorTopology expected;
};

// Worked first case: package 0 appears twice and its last block (8 cores, 16 siblings) wins, and
// package 1 adds 8 and 16, giving 2 packages, 16 cores and 32 threads. In the case with a package
// lacking fields, package 0 counts 1 core and 1 thread, and package 7 counts 6 cores and 1 thread,
// giving 7 and 2.
TEST(CountProcessorTopologyTest, Listings) {
  const TopologyCase cases[] = {
      {"the last block of a package decides, each package counts once",
       "physical id\t: 0\ncpu cores\t: 4\nsiblings\t: 8\n\n"
       "physical id\t: 0\ncpu cores\t: 8\nsiblings\t: 16\n\n"
       "physical id\t: 1\ncpu cores\t: 8\nsiblings\t: 16\n",
       {2, 16, 32}},
      {"names are compared without regard to case",
       "Physical ID : 1\nCPU Cores : 2\nSIBLINGS : 4\n",
       {1, 2, 4}},
      {"a package without cores or siblings counts one of each",
       "physical id : 0\n\nphysical id : 7\ncpu cores : 6\n",
       {2, 7, 2}},
      {"without physical id, the distinct core ids of the machine",
       "core id : 0\n\ncore id : 1\n\ncore id : 2\n\ncore id : 3\n\ncore id : 1\n",
       {1, 4, 4}},
      {"neither id", "processor : 0\nvendor_id : GenuineIntel\n\nprocessor : 1\n", {1, 1, 1}},
      {"empty listing", "", {1, 1, 1}},
      {"runs of empty lines make empty blocks that match nothing",
       "\n\ncore id : 0\n\n\n\n\ncore id : 1\n\n\n",
       {1, 2, 2}},
      {"the first entry of a block counts", "physical id : 0\nphysical id : 1\n", {1, 1, 1}},
      {"an entry needs one space after the colon", "physical id :1\ncore id :2\n", {1, 1, 1}},
      // The value is the run of digits right after ": ". A second blank
      // leaves that run empty, which reads 0: both blocks name package 0.
      {"a value after two blanks reads 0",
       "physical id : 0\ncpu cores : 2\nsiblings : 2\n\n"
       "physical id :  1\ncpu cores : 2\nsiblings : 2\n",
       {1, 2, 2}},
      {"blanks and tabs before the colon", "physical id \t  : 3\nsiblings: 6\n", {1, 1, 6}},
      {"a last line without its newline", "physical id : 0\nsiblings : 12", {1, 1, 12}},
      // Read as a 64-bit strtol does, then cut to 32 bits, in 32-bit builds
      // too (where long saturates at 2^31 - 1): 2^32 + 2 -> 2.
      {"digits past 32 bits are cut alike in every build",
       "physical id : 0\nsiblings : 4294967298\n",
       {1, 1, 2}},
  };
  // SCOPED_TRACE names the case in any failure, since all cases share one EXPECT.
  for (const TopologyCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CountProcessorTopology(c.cpuinfo), c.expected);
  }
}

// A machine of 256 logical processors: two packages of 64 cores with two
// threads each, every block with a full-length flags line.
TEST(CountProcessorTopologyTest, LargeListing) {
  // Long flags lines check that a block is not cut short by line length; each package has 64 cores
  // and 128 siblings, so the sums are 128 and 256.
  const std::string flags(1400, 'x');
  std::string cpuinfo;
  for (int processor = 0; processor < 256; ++processor) {
    const int package = processor / 128;
    const int core = processor % 64;
    cpuinfo += "processor\t: " + std::to_string(processor) +
               "\nmodel name\t: AMD EPYC 7763 64-Core Processor\nphysical id\t: " +
               std::to_string(package) + "\nsiblings\t: 128\ncore id\t\t: " + std::to_string(core) +
               "\ncpu cores\t: 64\nflags\t\t: " + flags + "\n\n";
  }
  EXPECT_EQ(CountProcessorTopology(cpuinfo), (ProcessorTopology{2, 128, 256}));
}

// The readers run inside the ProcessorInfo constructor, which also looks the
// brand up in the device database. The fake processor has no brand.
class ProcessorReadersTest : public test::DeviceDatabaseTest {
 protected:
  // Each test's ProcessorInfo is built while this fake exists, so its CPUID answers come from the
  // fake and not the host.
  FakeCpuid cpu_;
};

struct MachineCase {
  const char* machine;
  uint32_t packages;
  uint32_t cores;
  uint64_t frequency;
};

// The frequencies show both sources: cpufreq kHz times 1000, or the whole MHz part of "cpu MHz"
// times 10^6, with the fraction dropped.
TEST_F(ProcessorReadersTest, FixtureMachines) {
  const MachineCase cases[] = {
      {"two-socket-server", 2, 16, 4000000000},
      {"vm-without-physical-id", 1, 4, 2593000000},  // "cpu MHz : 2593.906"
      {"no-topology-ids", 1, 1, 3100000000},         // empty cpufreq file: "cpu MHz"
  };
  for (const MachineCase& c : cases) {
    SCOPED_TRACE(c.machine);
    // Scoped per iteration, so each machine's root is active only while its own record is built.
    internal::ScopedSystemRootForTesting root(SysrootFixture(c.machine));
    const ProcessorInfo info;
    EXPECT_EQ(info.package_count, c.packages);
    EXPECT_EQ(info.core_count, c.cores);
    // The thread count is the processors online here, whatever the listing.
    EXPECT_EQ(info.thread_count, OnlineProcessors());
    EXPECT_EQ(info.frequency, c.frequency);
  }
}

// With no listing, the package and core counts and the frequency stay 0, but the thread count
// still comes from sysconf.
TEST_F(ProcessorReadersTest, UnreadableListingLeavesCountsAtZero) {
  internal::ScopedSystemRootForTesting root(SysrootFixture("no-such-machine"));
  const ProcessorInfo info;
  EXPECT_EQ(info.package_count, 0u);
  EXPECT_EQ(info.core_count, 0u);
  EXPECT_EQ(info.thread_count, OnlineProcessors());
  EXPECT_EQ(info.frequency, 0u);
}

// A listing or cpufreq file that cannot be read counts as a missing one,
// and the readers neither wait on a FIFO nor read a device or a huge file.
TEST_F(ProcessorReadersTest, FilesThatCannotBeReadCountAsMissing) {
  // Built once under the default root; each case copies it so that only the two readers run
  // against the hostile tree.
  const ProcessorInfo built;
  for (const test::Hostile kind :
       {test::Hostile::kFifo, test::Hostile::kZeroDevice, test::Hostile::kSparseGigabyte,
        test::Hostile::kFolder, test::Hostile::kIoError}) {
    SCOPED_TRACE(test::HostileName(kind));
    test::HostileTree tree;
    tree.Put("proc/cpuinfo", kind);
    tree.Put("sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", kind);
    internal::ScopedSystemRootForTesting root(tree.root());
    // Swallows anything the readers print to stderr for unreadable files; it must be paired with
    // the GetCapturedStderr call below.
    testing::internal::CaptureStderr();
    // RunGuarded's empty result means the marker values 5, 5 and 7 survived, so the readers
    // treated every hostile file as missing.
    EXPECT_EQ(test::RunGuarded([&built] {
                ProcessorInfo info = built;
                info.package_count = info.core_count = 5;
                info.frequency = 7;
                ReadProcessorTopology(info);
                ReadProcessorFrequency(info);
                if (info.package_count != 5 || info.core_count != 5 || info.frequency != 7) {
                  return "counts " + std::to_string(info.package_count) + "/" +
                         std::to_string(info.core_count) + ", frequency " +
                         std::to_string(info.frequency);
                }
                return std::string();
              }),
              "");
    testing::internal::GetCapturedStderr();
  }
}

// A root made in a temporary directory from {path, contents} pairs.
class TemporaryRoot {
 public:
  // Keys begin with '/', so appending one to the temporary directory's path places the file inside
  // that root.
  explicit TemporaryRoot(const std::map<std::string, std::string>& files) {
    for (const auto& [path, contents] : files)
      test::WriteFile(temp_.str() + path, contents);
  }
  std::string dir() const { return temp_.str(); }

 private:
  test::TempDir temp_{"pacemeter-sysroot"};
};

// Paths relative to the root; kMaxFreq is read first, and kCpuinfo is the fallback.
constexpr char kMaxFreq[] = "/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq";
constexpr char kCpuinfo[] = "/proc/cpuinfo";

struct FrequencyCase {
  const char* name;
  std::optional<std::string> max_freq;  // nullopt: no such file
  std::optional<std::string> cpuinfo;
  uint64_t expected;  // the record starts with 7 Hz
};

// A cpufreq file that exists but does not start with a number gives 0 and never falls back,
// whereas an empty or absent one does fall back.
TEST_F(ProcessorReadersTest, Frequency) {
  const std::string mhz = "processor\t: 0\ncpu MHz\t\t: 3400.998\n";
  const FrequencyCase cases[] = {
      {"kHz from cpufreq", "3600000\n", mhz, 3600000000},
      {"blanks before the number, text after it", "  2200000 kHz", std::nullopt, 2200000000},
      {"an empty cpufreq file falls back to cpu MHz", "", mhz, 3400000000},
      {"no cpufreq file", std::nullopt, mhz, 3400000000},
      {"a first line that is no number gives 0, no fallback", "n/a\n3600000\n", mhz, 0},
      {"an empty first line gives 0", "\n3600000\n", mhz, 0},
      {"the first cpu MHz line counts", std::nullopt, "cpu MHz\t: 800.000\ncpu MHz\t: 4000.000\n",
       800000000},
      {"cpu MHz without a colon gives 0", std::nullopt, "cpu MHz 3400\ncpu MHz : 1\n", 0},
      {"cpu MHz must open the line", std::nullopt, " cpu MHz : 3400\n", 7},
      {"no source keeps the value", std::nullopt, std::nullopt, 7},
      // Formatted stream input takes one plus sign before the digits.
      {"kHz with a plus sign", "+3600000\n", mhz, 3600000000},
      {"cpu MHz with a plus sign", std::nullopt, "cpu MHz\t\t: +3400.998\n", 3400000000},
      {"a plus sign without digits gives 0", "+\n", mhz, 0},
  };
  const ProcessorInfo built;
  for (const FrequencyCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<std::string, std::string> files;
    if (c.max_freq)
      files[kMaxFreq] = *c.max_freq;
    if (c.cpuinfo)
      files[kCpuinfo] = *c.cpuinfo;
    TemporaryRoot tree(files);
    internal::ScopedSystemRootForTesting root(tree.dir());
    // 7 marks "no write": cases expecting 7 found no source, and cases expecting 0 found a source
    // they could not parse.
    ProcessorInfo info = built;
    info.frequency = 7;
    ReadProcessorFrequency(info);
    EXPECT_EQ(info.frequency, c.expected);
  }
}

// A leading number is read after blanks and at most one plus sign, and it stops at the first
// non-digit. A missing number, a minus sign or a value past 2^64 - 1 reads 0, so "3400.998" gives
// 3400.
TEST(ProcessorTopologyHelpersTest, ReadLeadingUnsigned) {
  const struct {
    const char* text;
    uint64_t expected;
  } cases[] = {
      {"3400.998", 3400},
      {" \t42", 42},
      {"", 0},
      {"abc", 0},
      {"-5", 0},
      {"18446744073709551616", 0},  // does not fit
      {"+3600000", 3600000},
      {" +42", 42},
      {"+", 0},
      {"++1", 0},
      {"+-1", 0},
      {"+ 1", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(internal::ReadLeadingUnsigned(c.text), c.expected);
  }
}

}  // namespace
}  // namespace pacemeter
