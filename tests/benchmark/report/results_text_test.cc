#include "benchmark/report/results_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/result_fixture.h"

namespace pacemeter::benchmark {
namespace {

TEST(ResultsTextTest, FormatHistory) {
  EXPECT_EQ(FormatHistory({}), "No runs saved yet.\n");
  std::vector<StoredRun> runs = {
      {12, "2026-12-13T04:12:33Z", "0.1.0", "x86_64", "m1", "Intel(R) Core(TM) i7-8700", 1002.34, 1980.06, true, false},
      {9, "2026-12-01T23:05:00Z", "0.1.0", "x86_32", "m2", "AMD EPYC\x1b[0m", std::nullopt, 15.0, false, true},
      {100, "2026-11-30T10:00:00.25Z", "0.1.0", "x86_64", "m1", "", 999.0, std::nullopt, true, false},
  };
  EXPECT_EQ(FormatHistory(runs),
            "   id  date (UTC)        arch    single   multi  processor\n"
            "   12  2026-12-13 04:12  x86_64  1002.3  1980.1  Intel(R) Core(TM) i7-8700\n"
            "    9  2026-12-01 23:05  x86_32       -    15.0  AMD EPYC\\x1b[0m (incomplete)\n"
            "  100  2026-11-30 10:00  x86_64   999.0       -\n");
}

ComparedRun Compared(const std::string& label, const test::ResultFixture& fixture) {
  return {label, ReadRunDocument(ParseRunJson(test::ResultJson(fixture)))};
}

TEST(ResultsTextTest, FormatComparison) {
  ComparedRun faster = Compared("host2.json", {.time = "2026-12-14T09:30:00Z", .processor = "AMD EPYC 7B13",
                                              .single = 1500, .multi = 3800});
  // The second run lacks nbody and has a failed workload of its own.
  faster.document.results.workloads.erase(faster.document.results.workloads.begin() + 1);
  faster.document.results.workloads.push_back({"json", "MiB/s", "dump differs at byte 12", PhaseResult{}, std::nullopt});
  std::string text = FormatComparison({Compared("#12", {}), faster});
  EXPECT_EQ(text,
            "Runs\n"
            "  #12         2026-12-13 04:12  x86_64  Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz\n"
            "  host2.json  2026-12-14 09:30  x86_64  AMD EPYC 7B13\n"
            "\n"
            "sha1 (score; throughput in MiB/s)\n"
            "  run          single            multi\n"
            "  #12          1000.0           1900.0\n"
            "  host2.json   1500.0   1.50x   3800.0   2.00x\n"
            "\n"
            "nbody (score; throughput in steps/s)\n"
            "  run          single            multi\n"
            "  #12          2000.0                -\n"
            "  host2.json        -       -        -       -\n"
            "\n"
            "json (score; throughput in MiB/s)\n"
            "  run          single            multi\n"
            "  #12               -                -\n"
            "  host2.json   failed       -   failed       -\n"
            "  host2.json failed: dump differs at byte 12\n"
            "\n"
            "summary (geometric mean of the scores)\n"
            "  run          single            multi\n"
            "  #12          1000.0           1900.0\n"
            "  host2.json   1500.0   1.50x   3800.0   2.00x\n");
}

TEST(ResultsTextTest, ShortTime) {
  EXPECT_EQ(ShortTime("2026-12-13T04:12:33Z"), "2026-12-13 04:12");
  EXPECT_EQ(ShortTime("2026-12-13T04:12:33.25Z"), "2026-12-13 04:12");
  EXPECT_EQ(ShortTime("yesterday"), "yesterday");
}

}  // namespace
}  // namespace pacemeter::benchmark
