#include "benchmark/report/system_report.h"

#include <gtest/gtest.h>

namespace pacemeter::benchmark {
namespace {

SystemEntry Entry(int64_t id,
                  std::string key,
                  std::string label,
                  std::optional<int64_t> integer,
                  std::string text) {
  return {.id = id,
          .key = std::move(key),
          .label = std::move(label),
          .integer = integer,
          .text = std::move(text)};
}

// Every entry as the catalog names it, in key order: the values stand in one
// column two places after the longest label; an empty value leaves the label
// alone; machine text is escaped.
TEST(SystemReportTest, AllShowsEveryEntryAsItStands) {
  SystemReport report;
  report.entries = {Entry(12, "sysinfo_threads", "threads", 2, "2"),
                    Entry(20, "sysinfo_bios", "BIOS", std::nullopt, ""),
                    Entry(35, "", "", std::nullopt, "Evil\x1b[2J")};
  report.topology = "1 processor, 2 cores";
  report.features = {{"sse2", true}, {"avx2", false}, {"sha", true}};
  report.machine_identifier = "ab";
  EXPECT_EQ(FormatSystemReport(report, SystemReportDetail::kAll),
            "threads:             2\n"
            "BIOS:\n"
            "Item 35:             Evil\\x1b[2J\n"
            "Topology:            1 processor, 2 cores\n"
            "Features:            sse2 sha\n"
            "Machine Identifier:  ab\n");
}

// The default view of a machine as the table fills it on Linux: entries that
// say nothing are gone, second spellings of a shown line too, the processor
// comes first under the program's own labels, caches carry their counts and
// the chassis type is also in words.
TEST(SystemReportTest, DefaultShowsWhatCarriesInformation) {
  SystemReport report;
  report.entries = {
      Entry(1, "sysinfo_platform", "Platform", 0, "Linux x86 (64-bit)"),
      Entry(2, "sysinfo_compiler", "Compiler", 0, "GCC 12.2.0"),
      Entry(3, "sysinfo_os", "Operating System", 0, "Linux 6.1.0 x86_64"),
      Entry(5, "sysinfo_model", "Model", 0, "N/A"),
      Entry(8, "sysinfo_processorbrand", "Processor Brand", 0, "  Some  CPU @ 2.10GHz   "),
      Entry(9, "sysinfo_processor", "processor", 0, "Some CPU @ 2.10GHz"),
      Entry(12, "sysinfo_threads", "threads", 4, "4"),
      Entry(13, "sysinfo_cores", "cores", 2, "2"),
      Entry(14, "sysinfo_processors", "processors", 1, "1"),
      Entry(15, "sysinfo_processorfrequency", "Processor Frequency", 2096000000, "2.10 GHz"),
      Entry(19, "sysinfo_processorl1d", "L1 Data Cache", 49152, "48.0 KB"),
      Entry(20, "sysinfo_processorl1dcount", "L1 Data Caches", 2, "2"),
      Entry(23, "sysinfo_processorl3", "L3 Cache", 8388608, "8.00 MB"),
      Entry(24, "sysinfo_processorl3count", "L3 Caches", 1, "1"),
      Entry(25, "sysinfo_processorl4", "L4 Cache", 0, "0.00 B"),
      Entry(26, "sysinfo_processorl4count", "L4 Caches", 0, "0"),
      Entry(27, "sysinfo_busfrequency", "Bus Frequency", 0, "0.00 Hz"),
      Entry(30, "sysinfo_memory_type", "Memory Type", 0, ""),
      Entry(39, "sysinfo_chassis_type", "Chassis Type", 0x17, "0x17"),
      Entry(44, "sysinfo_governor", "Frequency Governor", 0, "schedutil"),
      Entry(45, "sysinfo_cluster_count", "Processor Clusters", 1, "1"),
      Entry(46, "sysinfo_cluster1_description", "Cluster 1", 0, "0 cores"),
      Entry(60, "", "", std::nullopt, "GPU \x1b[2J"),
      Entry(88, "sysinfo_compiler_name", "Compiler Name", 0, "GCC"),
      Entry(89, "sysinfo_cpu_frequency_mhz", "Processor Frequency (MHz)", 2096, "2096 MHz"),
      Entry(90, "sysinfo_kernel", "Kernel", 0, "Linux  6.1.0 x86_64"),
      Entry(94, "sysinfo_cluster1_performance_level", "Cluster 1 Performance Level", 0, "0x0"),
      Entry(117, "sysinfo_hypervisor", "Virtual Machine", 0, "KVM"),
  };
  report.topology = "1 processor, 2 cores, 4 threads";
  report.features = {{"sse2", true}};
  report.machine_identifier = "ab";
  EXPECT_EQ(FormatSystemReport(report),
            "Processor:            Some CPU @ 2.10GHz\n"
            "Processor Frequency:  2.10 GHz\n"
            "Frequency Governor:   schedutil\n"
            "Processors:           1\n"
            "Cores:                2\n"
            "Threads:              4\n"
            "L1 Data Cache:        2 x 48.0 KB\n"
            "L3 Cache:             8.00 MB\n"
            "Chassis Type:         Rack Mount Chassis (0x17)\n"
            "Virtual Machine:      KVM\n"
            "Operating System:     Linux 6.1.0 x86_64\n"
            "Platform:             Linux x86 (64-bit)\n"
            "Compiler:             GCC 12.2.0\n"
            "Item 60:              GPU \\x1b[2J\n"
            "Features:             sse2\n"
            "Machine Identifier:   ab\n");
}

// Where the first spelling says nothing, the second one is shown; chassis
// numbers keep their lock bit out of the name and the unknown one is hidden;
// a real machine (no hypervisor) or one without cpufreq gets no line for it.
TEST(SystemReportTest, DefaultFallsBackAndNamesChassisTypes) {
  const struct {
    std::vector<SystemEntry> entries;
    std::string expected;
  } cases[] = {
      {{Entry(8, "sysinfo_processorbrand", "Processor Brand", 0, "Brand X"),
        Entry(9, "sysinfo_processor", "processor", 0, "Marketing Name")},
       "Processor:        Marketing Name\nProcessor Brand:  Brand X\n"},
      {{Entry(15, "sysinfo_processorfrequency", "Processor Frequency", 0, "0.00 Hz"),
        Entry(89, "sysinfo_cpu_frequency_mhz", "Processor Frequency (MHz)", 3100, "3100 MHz")},
       "Processor Frequency (MHz):  3100 MHz\n"},
      {{Entry(39, "sysinfo_chassis_type", "Chassis Type", 0x83, "0x83")},
       "Chassis Type:  Desktop (0x83)\n"},
      {{Entry(39, "sysinfo_chassis_type", "Chassis Type", 0x0a, "0xa")},
       "Chassis Type:  Notebook (0xa)\n"},
      {{Entry(39, "sysinfo_chassis_type", "Chassis Type", 0x2, "0x2")}, ""},
      {{Entry(44, "sysinfo_governor", "Frequency Governor", 0, ""),
        Entry(117, "sysinfo_hypervisor", "Virtual Machine", 0, "")},
       ""},
      {{Entry(39, "sysinfo_chassis_type", "Chassis Type", 0x7e, "0x7e")}, "Chassis Type:  0x7e\n"},
      {{Entry(45, "sysinfo_cluster_count", "Processor Clusters", 2, "2"),
        Entry(46, "sysinfo_cluster1_description", "Cluster 1", 0, "8 cores")},
       "Processor Clusters:  2\nCluster 1:           8 cores\n"},
  };
  for (const auto& c : cases) {
    SystemReport report;
    report.entries = c.entries;
    EXPECT_EQ(FormatSystemReport(report), c.expected) << c.entries.front().key;
  }
}

TEST(SystemReportTest, DisplayLabel) {
  EXPECT_EQ(internal::DisplayLabel({.id = 12, .key = "sysinfo_threads", .label = "threads"}),
            "threads");
  EXPECT_EQ(internal::DisplayLabel({.id = 12, .key = "sysinfo_threads"}), "sysinfo_threads");
  EXPECT_EQ(internal::DisplayLabel({.id = 36}), "Item 36");
}

}  // namespace
}  // namespace pacemeter::benchmark
