// How runs are weighed against each other, for every report that compares
// them: --compare's text, CSV and JSON (results_text.h) and the HTML
// report's side-by-side view (html_report.h). One place says which runs are
// alike and what a difference between two of them is called, so the two
// reports never disagree.
//
//   Figure first = PhaseFigure(run_12.results.Find("sha1"), /*multi=*/false);
//   Figure other = PhaseFigure(run_13.results.Find("sha1"), /*multi=*/false);
//   Weigh(first, other, /*disturbed=*/false)
//     -> {ratio 1.50, interval 1.48 to 1.52, p 0.0022, rounds 6+6, "faster"}
//   SummaryMismatch(run_12, "#12", quick_13, "#13")
//     -> "#13 is a quick run, #12 a full one"
#ifndef PACEMETER_BENCHMARK_REPORT_RUN_COMPARISON_H_
#define PACEMETER_BENCHMARK_REPORT_RUN_COMPARISON_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "benchmark/document/run_document.h"
#include "benchmark/statistics/statistics.h"

namespace pacemeter::benchmark {

// One figure of a run in a comparison: its score and the samples behind it.
struct Figure {
  std::optional<double> score;
  std::vector<double> samples;
  std::optional<ConfidenceInterval> interval;
  bool failed = false;
  std::optional<double> throughput = {};  // a workload's phase only, in its unit
};

// A workload's phase (nothing for a workload the run lacks; `failed` for
// one that failed), the summary, and a sub-score (one of kCategories).
[[nodiscard]] Figure PhaseFigure(const WorkloadResult* workload, bool multi);
[[nodiscard]] Figure SummaryFigure(const RunResult& results, bool multi);
[[nodiscard]] Figure CategoryFigure(const RunResult& results,
                                    bool multi,
                                    std::string_view category);

// One figure weighed against the first run's: the ratio, its interval, the
// test's p-value and the rounds (samples) on each side, and the verdict.
struct Weighed {
  std::optional<double> ratio = {};  // absent when a side has no score
  std::optional<ConfidenceInterval> interval = {};
  std::optional<double> p_value = {};
  size_t first_rounds = 0;
  size_t other_rounds = 0;
  // VerdictText of CompareSamples on the two sides' samples; "no samples to
  // tell" for documents of format 1, which measured a phase once; and "not
  // called: a run was disturbed" for a difference beside a disturbed run,
  // which is not called real.
  std::string verdict = {};
  // The test's own verdict, when the samples went through it (not for
  // documents of format 1).
  std::optional<Verdict> tested = {};
};
[[nodiscard]] Weighed Weigh(const Figure& first, const Figure& other, bool disturbed);

// Why the summaries of two runs are not alike, or "" when they are: runs of
// different workload sets, or a quick run beside a full one. The names are
// put in the text as given (the caller makes them safe for its output):
//   SummaryMismatch(full, "#12", sha1_only, "#13") -> "#12 and #13 ran different workloads"
[[nodiscard]] std::string SummaryMismatch(const RunDocument& first,
                                          std::string_view first_name,
                                          const RunDocument& other,
                                          std::string_view other_name);

// Whether two runs are alike, so that one line may join them in a history:
// their summaries alike (SummaryMismatch), and both scaling or neither.
[[nodiscard]] bool ComparableRuns(const RunDocument& a, const RunDocument& b);

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_REPORT_RUN_COMPARISON_H_
