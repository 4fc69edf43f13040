// The statistics a run's figures stand on: how one phase's timed samples
// become a score with its spread, how a summary gets samples of its own, and
// how two runs are told apart.
//
// A phase is measured as a few timed samples of its throughput (about six of
// 0.25 s; three short ones under --quick), positive reals with noise of an
// unknown, often skewed shape (a slow sample from an interrupt is common, a
// fast outlier is not). So nothing here assumes normal noise: the score is
// the median, its spread the distribution-free interval of the median from
// order statistics, and two runs are compared with the Mann-Whitney test and
// the Hodges-Lehmann ratio, both on ranks, so one wild sample moves none of
// them far:
//
//   Median({98, 101, 100, 35, 102, 99})                    -> 99.5
//   MedianInterval({98, 101, 100, 35, 102, 99})           -> {35, 102, 0.96875}
//     (six samples: only [min, max] reaches 95 %; it holds 96.9 %)
//   RelativeSpread(99.5, {35, 102, ...})                   -> 0.648  ("± 64.8 %",
//                                                             the wild 35 is an end)
//   RelativeSpread(100, {97, 104, ...})                    -> 0.04   ("± 4.0 %")
//   SummarySamples({{1, 100}, {4, 1}})                     -> {2, 10}
//   CompareSamples({100, 101, 99, 100, 102, 98},
//                  {110, 111, 109, 110, 112, 108})         -> ratio 1.1, [1.08, 1.12],
//                                                             p 0.0022, kFaster
//   CompareSamples({100, 101, 99}, {110, 111, 109})        -> kTooFewSamples
//
// Every function is pure. Samples must be finite numbers (std::invalid_argument
// otherwise); those taken on a log scale (SummarySamples, CompareSamples) must
// also be positive. No samples at all is not an error: it gives NaN, which a
// report shows as a missing figure.
#ifndef PACEMETER_BENCHMARK_STATISTICS_STATISTICS_H_
#define PACEMETER_BENCHMARK_STATISTICS_STATISTICS_H_

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace pacemeter::benchmark {

// The confidence of every interval shown, and the level at which two runs
// are called different.
inline constexpr double kDefaultConfidence = 0.95;
inline constexpr double kDefaultSignificance = 0.05;

// The smallest difference of throughput two runs are told apart by: 1%.
// Two runs of one idle machine, each in processes of its own, differ by
// about that much (the layout of memory, the host's other guests), more
// than one run's rounds vary among themselves; a smaller difference, however
// significant within the two runs, is not called.
inline constexpr double kSmallestDifference = 0.01;

// Above this product of the two sample counts the Mann-Whitney test uses the
// normal approximation; at or below it, the exact distribution.
inline constexpr size_t kExactPairsLimit = 400;

// ---- One phase ------------------------------------------------------------

// The middle sample; for an even count, the mean of the middle two. NaN for
// no samples.
//   Median({3, 1, 2})     -> 2
//   Median({4, 1, 3, 2})  -> 2.5
[[nodiscard]] double Median(std::span<const double> samples);

// An interval [low, high] and the probability it holds the true value.
struct ConfidenceInterval {
  double low = 0;
  double high = 0;
  double coverage = 0;  // 0.96875 for 96.9 %

  bool operator==(const ConfidenceInterval&) const = default;
};

// The distribution-free confidence interval of the median.
//
// Each sample falls below the true median with probability 1/2, so the
// count B below it is binomial(n, 1/2), and the k-th smallest and k-th
// largest samples, x(k) and x(n+1-k), hold the median with probability
// exactly 1 - 2 P(B <= k-1) for any continuous distribution. The interval is
// the narrowest such pair whose coverage is at least `confidence`:
//
//   n =  6 -> [x(1), x(6)]   coverage 0.96875 (1 - 2/64)
//   n = 10 -> [x(2), x(9)]   coverage 0.97852 (1 - 22/1024)
//   n = 20 -> [x(6), x(15)]  coverage 0.95861
//
// When even [min, max] falls short (at 95 %: five samples or fewer, n = 5
// giving 0.9375, n = 2 giving 0.5) the result is [min, max] with its true,
// lower coverage, which the caller shows. One sample gives [x, x] with
// coverage 0; none gives NaN bounds with coverage 0. `confidence` is in
// (0, 1) (std::invalid_argument otherwise).
[[nodiscard]] ConfidenceInterval MedianInterval(std::span<const double> samples,
                                                double confidence = kDefaultConfidence);

// The "± x %" of a figure: the larger distance from `median` to either end
// of its interval, relative to the median (0.045 for "± 4.5 %"). The larger
// side, not their mean, so the range the reader reconstructs holds the whole
// interval even when it is lopsided, as it is for skewed noise. NaN when the
// median is not positive or the interval has NaN bounds.
//   RelativeSpread(100, {90, 104, ...})  -> 0.10
[[nodiscard]] double RelativeSpread(double median, const ConfidenceInterval& interval);

// Sample standard deviation (n - 1) over the mean: the run-to-run
// repeatability of a score. NaN for fewer than two samples or a zero mean.
//   CoefficientOfVariation({1, 2, 3, 4, 5})  -> 0.527
[[nodiscard]] double CoefficientOfVariation(std::span<const double> samples);

// ---- The summary ----------------------------------------------------------

// exp(mean(log x)): the summary score of positive workload scores; NaN for
// none. The values are positive and finite (std::invalid_argument otherwise).
//   GeometricMean({100, 400})  -> 200
[[nodiscard]] double GeometricMean(std::span<const double> values);

// The samples of a summary score, which is a geometric mean over workloads:
// its i-th sample is the geometric mean of every workload's i-th sample, so
// the summary's median and interval are found as a phase's are. All
// workloads of a run take the same number of samples; should the lists
// differ, the result is as long as the shortest (a sample that not every
// workload has would mean something else). No workloads give no samples.
//   SummarySamples({{1, 100, 10}, {4, 1, 10}})  -> {2, 10, 10}
[[nodiscard]] std::vector<double> SummarySamples(
    std::span<const std::vector<double>> workload_samples);

// ---- Two runs -------------------------------------------------------------

enum class Verdict {
  kFaster,         // `other` has a significantly higher throughput
  kSlower,         // significantly lower
  kNoDifference,   // no significant difference
  kTooFewSamples,  // these sample counts can never show a difference
};

// "faster", "slower", "no significant difference", "too few samples to tell".
[[nodiscard]] std::string_view VerdictText(Verdict verdict);

struct Comparison {
  // other / baseline: the Hodges-Lehmann estimate on a log scale, the
  // geometric middle of every ratio o_j / b_i. NaN when a side is empty.
  double ratio = 0;
  // The distribution-free interval of that ratio and its coverage (at least
  // 1 - alpha); NaN bounds with coverage 0 under kTooFewSamples.
  ConfidenceInterval interval;
  // Two-sided Mann-Whitney; NaN under kTooFewSamples.
  double p_value = 0;
  Verdict verdict = Verdict::kTooFewSamples;
};

// Whether `other`'s throughput samples differ from `baseline`'s, and by what
// ratio; higher throughput is faster.
//
// The test is the two-sided Mann-Whitney (Wilcoxon rank-sum) test. Up to
// kExactPairsLimit pairs its p-value is exact: the share of all
// C(n+m, n) ways to split the pooled samples into two groups of these
// sizes whose rank sum lies as far from its mean as the observed one, with
// tied samples given their mean rank (so ties are handled exactly too).
// Above it, the normal approximation with the tie correction of the variance
// and a continuity correction.
//
// The ratio's interval is Moses': on a log scale the n * m differences
// log o_j - log b_i, sorted, from the k-th smallest to the k-th largest, k
// being the largest with 2 P(U <= k-1) < alpha under the null distribution
// of U (exact, or its normal approximation above the limit).
//
// The verdict is kFaster or kSlower only when p < alpha AND the interval
// lies beyond `smallest_difference` in either direction: above
// 1 + smallest_difference, or below 1 / (1 + smallest_difference). With
// smallest_difference 0 that is an interval that excludes 1. Without ties and in the exact
// range the two conditions are the same event; with ties, or in the normal
// approximation, they can disagree for a result on the edge, which is then
// called no significant difference.
//
// The exact test can only reach p = 2 / C(n+m, n): 0.1 for three samples a
// side, so with three samples (--quick) no difference is ever significant at
// 0.05; four a side reach 0.029, five 0.0079, six 0.0022. When that smallest
// p is not below alpha, or a side has fewer than two samples, the verdict is
// kTooFewSamples, whatever the samples.
//
// `alpha` is in (0, 1), `smallest_difference` at least 0; the samples
// positive (std::invalid_argument otherwise).
[[nodiscard]] Comparison CompareSamples(std::span<const double> baseline,
                                        std::span<const double> other,
                                        double alpha = kDefaultSignificance,
                                        double smallest_difference = kSmallestDifference);

// ---- A trend over rounds --------------------------------------------------

// Whether a series of values taken one after another (a score's rounds)
// rises or falls with time, and by how much.
struct Trend {
  // Kendall's rank correlation of the values with their position, -1 to 1.
  double tau = 0;
  // Two-sided p-value of "no trend": exact for up to kExactTrendLimit values
  // without ties (the count of discordant pairs of a random order), the
  // normal approximation with the tie correction otherwise. NaN for fewer
  // than three values.
  double p_value = 0;
  // The Theil-Sen line's change from the first value to the last, relative
  // to the median (-0.08: fell by 8 %). Robust to single wild values, and
  // for a step it is the size of the step.
  double change = 0;
};

// Above this many values the trend test uses the normal approximation.
inline constexpr size_t kExactTrendLimit = 60;

// The trend of `values` in the order given; the values are finite
// (std::invalid_argument otherwise), the median positive for `change`
// (NaN otherwise).
//   Trend({100, 100.2, 99.9, 100.1, 100})        -> p 1.0,  change ~0
//   Trend({100, 99, 98, 97, 96, 95, 94, 93})     -> tau -1, p 5e-5, change -0.0725
[[nodiscard]] Trend TrendOf(std::span<const double> values);

namespace internal {

// The smallest two-sided p-value of the exact test for these sample counts
// without ties: 2 / C(n+m, n), at most 1.
//   SmallestPValue(3, 3) -> 0.1
[[nodiscard]] double SmallestPValue(size_t n, size_t m);

// The null distribution of the sum over a random `chosen` of the `scores`:
// element s is the number of the C(scores.size(), chosen) subsets whose
// scores add up to s. Scores are non-negative integers (doubled mean ranks).
//   SubsetSumCounts({1, 2, 3}, 2) -> {0, 0, 0, 1, 1, 1}  (sums 3, 4, 5)
[[nodiscard]] std::vector<double> SubsetSumCounts(std::span<const int> scores, size_t chosen);

}  // namespace internal
}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_STATISTICS_STATISTICS_H_
