#include "benchmark/report/run_comparison.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_util.h"

namespace pacemeter::benchmark {
namespace {

// A laptop's run of every workload (tests/data/results), as a document of
// today's format says how it ran.
RunDocument FullRun() {
  RunDocument document = ReadRunDocument(ParseRunJson(
      test::ReadFile(std::string(PACEMETER_SOURCE_DIR) + "/tests/data/results/laptop-1.json")));
  document.format = kRunDocumentFormat;
  document.kind = RunKind{.samples = 6, .sample_seconds = 0.25};
  return document;
}

// Summaries are alike when the runs ran the same workloads the same way;
// runs join one line of a history when, besides, both scaled or neither.
TEST(RunComparisonTest, RunsAreAlikeWhenTheyRanTheSameWay) {
  const RunDocument full = FullRun();
  RunDocument longer = full;
  longer.kind->samples = 10;  // measured longer: still alike
  RunDocument quick = full;
  quick.kind->quick = true;
  RunDocument scaling = full;
  scaling.kind->scaling = true;
  RunDocument partial = full;
  partial.kind->workloads = {"sha1"};
  partial.results.workloads.resize(1);
  RunDocument quick_partial = partial;
  quick_partial.kind->quick = true;
  RunDocument old = full;  // format 1: no kind, every workload
  old.format = 1;
  old.kind.reset();
  struct Case {
    const char* name;
    const RunDocument& other;
    std::string mismatch;        // full as "#1", the other as "#2"
    std::string mismatch_after;  // the other first
    bool alike;
  } cases[] = {
      {"same", full, "", "", true},
      {"longer", longer, "", "", true},
      {"format 1", old, "", "", true},
      {"scaling", scaling, "", "", false},
      {"quick", quick, "#2 is a quick run, #1 a full one", "#2 is a quick run, #1 a full one",
       false},
      {"partial", partial, "#1 and #2 ran different workloads", "#2 and #1 ran different workloads",
       false},
      {"quick and partial", quick_partial, "#1 and #2 ran different workloads",
       "#2 and #1 ran different workloads", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SummaryMismatch(full, "#1", c.other, "#2"), c.mismatch);
    EXPECT_EQ(SummaryMismatch(c.other, "#2", full, "#1"), c.mismatch_after);
    EXPECT_EQ(ComparableRuns(full, c.other), c.alike);
    EXPECT_EQ(ComparableRuns(c.other, full), c.alike);
  }
}

}  // namespace
}  // namespace pacemeter::benchmark
