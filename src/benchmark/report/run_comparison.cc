/*
 * Builds Figures (score, throughput, samples, interval) from a run's workload phases, summary or
 * category, then weighs another run's Figure against the first run's. Weigh returns a bare score
 * ratio when either side lacks samples or has a non-positive one; otherwise it returns the sample
 * comparison's ratio, finite interval, p-value, round counts and verdict. SummaryMismatch explains
 * why two runs' summaries differ in kind, and ComparableRuns also requires both to agree on
 * IsScalingRun.
 */
#include "benchmark/report/run_comparison.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "benchmark/statistics/statistics.h"

namespace pacemeter::benchmark {

// An absent workload gives an empty Figure, and a failed one only the failed flag, so Weigh finds
// no score in either and gives no ratio.
Figure PhaseFigure(const WorkloadResult* workload, bool multi) {
  Figure figure;
  if (workload == nullptr)
    return figure;
  if (workload->failure) {
    figure.failed = true;
    return figure;
  }
  const std::optional<PhaseResult>& phase = multi ? workload->multi : workload->single;
  if (!phase)
    return figure;
  figure.score = phase->score;
  figure.throughput = phase->throughput;
  figure.samples = ScoreSamples(*phase);
  figure.interval = ScoreInterval(*phase);
  return figure;
}

Figure SummaryFigure(const RunResult& results, bool multi) {
  Figure figure;
  figure.score = multi ? results.multi_score : results.single_score;
  figure.samples = SummaryScoreSamples(results, multi);
  figure.interval = SummaryInterval(results, multi);
  return figure;
}

Figure CategoryFigure(const RunResult& results, bool multi, std::string_view category) {
  Figure figure;
  figure.score = SummaryScore(results, multi, category);
  figure.samples = SummaryScoreSamples(results, multi, category);
  figure.interval = SummaryInterval(results, multi, category);
  return figure;
}

namespace {

bool Positive(const std::vector<double>& samples) {
  return std::all_of(samples.begin(), samples.end(), [](double x) { return x > 0; });
}

}  // namespace

Weighed Weigh(const Figure& first, const Figure& other, bool disturbed) {
  Weighed weighed;
  // The first score divides, so one that is not above zero gets no ratio; the negated test also
  // rejects NaN.
  if (!first.score || !other.score || !(*first.score > 0))
    return weighed;
  // With first 1000 and other 1500 and no samples, the ratio is 1500 / 1000 = 1.5.
  if (first.samples.empty() || other.samples.empty() || !Positive(first.samples) ||
      !Positive(other.samples)) {
    // Documents of format 1 measured a phase once: a ratio, nothing to weigh it.
    weighed.ratio = *other.score / *first.score;
    weighed.verdict = "no samples to tell";
    return weighed;
  }
  const Comparison comparison = CompareSamples(first.samples, other.samples);
  weighed.ratio = comparison.ratio;
  // Bounds or a p-value that are not finite stay unset rather than shown.
  if (std::isfinite(comparison.interval.low) && std::isfinite(comparison.interval.high))
    weighed.interval = comparison.interval;
  if (std::isfinite(comparison.p_value))
    weighed.p_value = comparison.p_value;
  weighed.first_rounds = first.samples.size();
  weighed.other_rounds = other.samples.size();
  weighed.verdict = VerdictText(comparison.verdict);
  weighed.tested = comparison.verdict;
  // `tested` keeps the test's verdict while the shown text withholds a faster or slower call for a
  // disturbed run.
  if (disturbed &&
      (comparison.verdict == Verdict::kFaster || comparison.verdict == Verdict::kSlower))
    weighed.verdict = "not called: a run was disturbed";
  return weighed;
}

std::string SummaryMismatch(const RunDocument& first,
                            std::string_view first_name,
                            const RunDocument& other,
                            std::string_view other_name) {
  // Workloads are checked before quickness, so runs differing in both report only the workloads.
  if (WorkloadsRun(other) != WorkloadsRun(first))
    return fmt::format("{} and {} ran different workloads", first_name, other_name);
  if (IsQuickRun(other) != IsQuickRun(first)) {
    const bool first_quick = IsQuickRun(first);
    return fmt::format("{} is a quick run, {} a full one", first_quick ? first_name : other_name,
                       first_quick ? other_name : first_name);
  }
  return "";
}

bool ComparableRuns(const RunDocument& a, const RunDocument& b) {
  // Empty names do here because only whether a reason exists is used.
  return SummaryMismatch(a, "", b, "").empty() && IsScalingRun(a) == IsScalingRun(b);
}

}  // namespace pacemeter::benchmark
