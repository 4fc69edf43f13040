#include "benchmark/report/system_report.h"

#include <gtest/gtest.h>

namespace pacemeter::benchmark {
namespace {

// The values stand in one column two places after the longest label; an
// empty value leaves the label alone; machine text is escaped.
TEST(SystemReportTest, AlignsLabelsAndEscapes) {
  SystemReport report;
  report.entries = {{.id = 12, .key = "sysinfo_threads", .label = "threads", .text = "2"},
                    {.id = 20, .key = "sysinfo_bios", .label = "BIOS", .text = ""},
                    {.id = 35, .text = "Evil\x1b[2J"}};
  report.topology = "1 processor, 2 cores";
  report.features = {{"sse2", true}, {"avx2", false}, {"sha", true}};
  report.machine_identifier = "ab";
  EXPECT_EQ(FormatSystemReport(report),
            "threads:             2\n"
            "BIOS:\n"
            "Item 35:             Evil\\x1b[2J\n"
            "Topology:            1 processor, 2 cores\n"
            "Features:            sse2 sha\n"
            "Machine Identifier:  ab\n");
}

TEST(SystemReportTest, DisplayLabel) {
  EXPECT_EQ(internal::DisplayLabel({.id = 12, .key = "sysinfo_threads", .label = "threads"}),
            "threads");
  EXPECT_EQ(internal::DisplayLabel({.id = 12, .key = "sysinfo_threads"}), "sysinfo_threads");
  EXPECT_EQ(internal::DisplayLabel({.id = 36}), "Item 36");
}

}  // namespace
}  // namespace pacemeter::benchmark
