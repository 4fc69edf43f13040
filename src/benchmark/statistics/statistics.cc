/*
 * Turns timed samples into the figures declared in statistics.h; every function keeps no state and
 * works on its own sorted copy of the input. Inputs are validated first, by CheckFinite, by
 * CheckPositive where logs are taken, and by CheckProbability, and any bad value throws
 * std::invalid_argument. Medians come from MedianOfSorted over a sorted copy. CompareSamples sorts
 * every pairwise log difference once for both the Hodges-Lehmann ratio and the Moses interval, and
 * takes its p-value either exactly from internal::SubsetSumCounts over doubled mean ranks or from
 * the normal approximation. The lower_tail function it builds then drives CriticalCount to choose
 * the interval's ends. TrendOf pairs Kendall's S with a Theil-Sen slope over the same index pairs.
 */
#include "benchmark/statistics/statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>

namespace pacemeter::benchmark {

namespace {

// Returned wherever there are too few samples for a figure, so a report can show it as missing.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Accepts zero and negative values; only NaN and the infinities are rejected.
void CheckFinite(std::span<const double> samples) {
  for (double sample : samples) {
    if (!std::isfinite(sample))
      throw std::invalid_argument("a sample is not a finite number");
  }
}

// Also rejects zero and negatives, because their logs are -inf or NaN and would poison every sum
// of logs taken downstream.
void CheckPositive(std::span<const double> samples) {
  for (double sample : samples) {
    if (!std::isfinite(sample) || sample <= 0)
      throw std::invalid_argument("a sample is not a positive finite number");
  }
}

// Written as a negated conjunction so a NaN, for which every comparison is false, is rejected as
// well.
void CheckProbability(double value, const char* name) {
  if (!(value > 0 && value < 1))
    throw std::invalid_argument(std::string(name) + " must lie between 0 and 1");
}

std::vector<double> Sorted(std::span<const double> samples) {
  std::vector<double> sorted(samples.begin(), samples.end());
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

// Precondition: ascending order. For {1, 2, 3, 4}, n = 4 gives (sorted[1] + sorted[2]) / 2 = 2.5.
double MedianOfSorted(const std::vector<double>& sorted) {
  size_t n = sorted.size();
  if (n == 0)
    return kNaN;
  if (n % 2 == 1)
    return sorted[n / 2];
  return (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

// Log of C(n, k) through lgamma, so large n cannot overflow; callers pass k <= n, since n - k is
// unsigned.
double LogChoose(size_t n, size_t k) {
  return std::lgamma(static_cast<double>(n) + 1) - std::lgamma(static_cast<double>(k) + 1) -
         std::lgamma(static_cast<double>(n - k) + 1);
}

// The standard normal distribution function.
double NormalCdf(double z) {
  // Equals Phi(z); erfc keeps precision far out in the lower tail, where 1 - erf would round to
  // zero.
  return 0.5 * std::erfc(-z / std::sqrt(2.0));
}

// The largest k in [0, limit] with 2 * lower_tail(k - 1) < alpha, where
// lower_tail(u) = P(U <= u) grows with u; k = 0 when none qualifies.
size_t CriticalCount(size_t limit, double alpha, const std::function<double(size_t)>& lower_tail) {
  // A binary search whose invariant is that low qualifies and high does not; it needs lower_tail
  // to be non-decreasing.
  size_t low = 0;           // qualifies (vacuously for 0)
  size_t high = limit + 1;  // does not
  while (high - low > 1) {
    // middle is always above low, so middle - 1 never wraps below zero.
    size_t middle = low + (high - low) / 2;
    if (2 * lower_tail(middle - 1) < alpha)
      low = middle;
    else
      high = middle;
  }
  return low;
}

}  // namespace

double Median(std::span<const double> samples) {
  CheckFinite(samples);
  return MedianOfSorted(Sorted(samples));
}

ConfidenceInterval MedianInterval(std::span<const double> samples, double confidence) {
  CheckFinite(samples);
  CheckProbability(confidence, "the confidence");
  // The coverage of 0 tells the caller that no interval exists.
  if (samples.empty())
    return {kNaN, kNaN, 0};
  std::vector<double> sorted = Sorted(samples);
  const size_t n = sorted.size();

  // below[j] = P(B <= j) for B ~ binomial(n, 1/2), for j < (n + 1) / 2.
  std::vector<double> below;
  double cumulative = 0;
  // Runs j from 0 to floor(n / 2); for n = 6 this gives below = {1, 7, 22, 42} / 64.
  for (size_t j = 0; 2 * j < n + 1; ++j) {
    // Each binomial term C(n, j) / 2^n is formed in log space, so 2^n never overflows for large n.
    cumulative += std::exp(LogChoose(n, j) - static_cast<double>(n) * std::log(2.0));
    below.push_back(cumulative);
  }
  // For odd n the middle pair has coverage exactly 0, and the max stops rounding from pushing it
  // slightly negative.
  auto coverage = [&](size_t k) { return std::max(0.0, 1 - 2 * below[k - 1]); };

  // Starts at [min, max] and moves inward while the next pair still reaches `confidence`. For n =
  // 6, k = 2 gives 1 - 14/64 = 0.78 < 0.95, so k stays 1 and the coverage is 0.96875.
  size_t k = 1;
  // The bound keeps k + 1 <= (n + 1) / 2, so x(k) never passes x(n + 1 - k) and below[k] stays in
  // range.
  while (2 * (k + 1) <= n + 1 && coverage(k + 1) >= confidence)
    ++k;
  return {sorted[k - 1], sorted[n - k], coverage(k)};
}

double RelativeSpread(double median, const ConfidenceInterval& interval) {
  // The negated test also catches a NaN median. For median 99.5 and {35, 102}, the result is
  // max(64.5, 2.5) / 99.5 = 0.648.
  if (!(median > 0) || std::isnan(interval.low) || std::isnan(interval.high))
    return kNaN;
  return std::max(median - interval.low, interval.high - median) / median;
}

double CoefficientOfVariation(std::span<const double> samples) {
  CheckFinite(samples);
  const size_t n = samples.size();
  if (n < 2)
    return kNaN;
  double mean = std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(n);
  if (mean == 0)
    return kNaN;
  double squares = 0;
  for (double sample : samples)
    squares += (sample - mean) * (sample - mean);
  // abs keeps the result positive when the mean is negative.
  return std::sqrt(squares / static_cast<double>(n - 1)) / std::abs(mean);
}

double GeometricMean(std::span<const double> values) {
  CheckPositive(values);
  if (values.empty())
    return kNaN;
  // Summing logs rather than multiplying keeps the product from overflowing or underflowing. For
  // {100, 400}: exp((log 100 + log 400) / 2) = 200.
  double logs = 0;
  for (const double value : values)
    logs += std::log(value);
  return std::exp(logs / static_cast<double>(values.size()));
}

std::vector<double> SummarySamples(std::span<const std::vector<double>> workload_samples) {
  if (workload_samples.empty())
    return {};
  size_t count = workload_samples.front().size();
  for (const std::vector<double>& samples : workload_samples) {
    // Every list is checked in full, even samples beyond the shortest length.
    CheckPositive(samples);
    count = std::min(count, samples.size());
  }
  std::vector<double> summary;
  summary.reserve(count);
  // For {{1, 100}, {4, 1}}: i = 0 gives sqrt(1 * 4) = 2, and i = 1 gives sqrt(100 * 1) = 10.
  for (size_t i = 0; i < count; ++i) {
    double logs = 0;
    for (const std::vector<double>& samples : workload_samples)
      logs += std::log(samples[i]);
    summary.push_back(std::exp(logs / static_cast<double>(workload_samples.size())));
  }
  return summary;
}

std::string_view VerdictText(Verdict verdict) {
  switch (verdict) {
    case Verdict::kFaster:
      return "faster";
    case Verdict::kSlower:
      return "slower";
    case Verdict::kNoDifference:
      return "no significant difference";
    case Verdict::kTooFewSamples:
      return "too few samples to tell";
  }
  // Reached only for a value outside the four enumerators.
  return "";
}

Comparison CompareSamples(std::span<const double> baseline,
                          std::span<const double> other,
                          double alpha,
                          double smallest_difference) {
  CheckPositive(baseline);
  CheckPositive(other);
  CheckProbability(alpha, "the significance level");
  // The negated test rejects NaN; isfinite rejects infinity.
  if (!(smallest_difference >= 0) || !std::isfinite(smallest_difference))
    throw std::invalid_argument("the smallest difference must be a finite number of 0 or more");
  const size_t n = baseline.size();
  const size_t m = other.size();

  Comparison result;
  result.interval = {kNaN, kNaN, 0};
  result.p_value = kNaN;
  result.verdict = Verdict::kTooFewSamples;
  if (n == 0 || m == 0) {
    result.ratio = kNaN;
    return result;
  }

  // Hodges-Lehmann: the median of every pairwise difference of logs.
  std::vector<double> differences;
  // The differences are other over baseline in log form, so exp of their median is a ratio above 1
  // when `other` is faster. They are sorted once here and reused by the Moses interval below.
  differences.reserve(n * m);
  for (double b : baseline) {
    for (double o : other)
      differences.push_back(std::log(o) - std::log(b));
  }
  std::sort(differences.begin(), differences.end());
  result.ratio = std::exp(MedianOfSorted(differences));

  // The ratio is still reported. With three a side, SmallestPValue gives 2 / 20 = 0.1, which is
  // not below 0.05, so the result is kTooFewSamples.
  if (n < 2 || m < 2 || !(internal::SmallestPValue(n, m) < alpha))
    return result;

  // Pool the samples and give each its mean rank, doubled to stay an
  // integer: a group of equal samples at ranks first..last gets first + last.
  const size_t total = n + m;
  std::vector<std::pair<double, bool>> pooled;  // value, is `other`
  pooled.reserve(total);
  for (double b : baseline)
    pooled.emplace_back(b, false);
  for (double o : other)
    pooled.emplace_back(o, true);
  std::sort(pooled.begin(), pooled.end());
  std::vector<int> doubled_ranks(total);
  double tie_term = 0;  // sum of t^3 - t over the groups of t equal samples
  // For the values {5, 7, 7, 9}, the doubled ranks are 2, 5, 5, 8: the two 7s share rank 2.5, and
  // their group adds 2^3 - 2 = 6 to tie_term.
  for (size_t first = 0; first < total;) {
    size_t last = first;
    while (last + 1 < total && pooled[last + 1].first == pooled[first].first)
      ++last;
    for (size_t i = first; i <= last; ++i)
      doubled_ranks[i] = static_cast<int>(first + last + 2);
    double t = static_cast<double>(last - first + 1);
    tie_term += t * t * t - t;
    first = last + 1;
  }
  // The rank sum of the smaller sample; its complement carries the same test.
  const bool chosen_is_other = m <= n;
  const size_t chosen = std::min(n, m);
  long long observed = 0;  // doubled
  for (size_t i = 0; i < total; ++i) {
    if (pooled[i].second == chosen_is_other)
      observed += doubled_ranks[i];
  }
  const size_t pairs = n * m;
  const double half_pairs = static_cast<double>(pairs) / 2;

  std::function<double(size_t)> lower_tail;  // P(U <= u) without ties
  std::vector<double> u_cumulative;
  if (pairs <= kExactPairsLimit) {
    // p: the share of splits whose rank sum lies at least as far from the
    // mean, chosen * (total + 1) when doubled.
    std::vector<double> counts = internal::SubsetSumCounts(doubled_ranks, chosen);
    // The doubled ranks always add up to total (total + 1), ties or not, so a random subset of
    // size chosen has this mean.
    const long long mean = static_cast<long long>(chosen * (total + 1));
    const long long distance = std::llabs(observed - mean);
    double as_far = 0;
    double all = 0;
    for (size_t sum = 0; sum < counts.size(); ++sum) {
      all += counts[sum];
      if (std::llabs(static_cast<long long>(sum) - mean) >= distance)
        as_far += counts[sum];
    }
    // The min absorbs rounding in the summed counts.
    result.p_value = std::min(1.0, as_far / all);

    // U = rank sum - chosen (chosen + 1) / 2 with plain ranks 1..total.
    std::vector<int> ranks(total);
    std::iota(ranks.begin(), ranks.end(), 1);
    std::vector<double> rank_counts = internal::SubsetSumCounts(ranks, chosen);
    // The smallest possible rank sum; subtracting it maps sums onto U in 0..pairs.
    const size_t offset = chosen * (chosen + 1) / 2;
    double splits = std::accumulate(rank_counts.begin(), rank_counts.end(), 0.0);
    double running = 0;
    for (size_t u = 0; u <= pairs; ++u) {
      // The largest sum is offset + n m, which is nonzero, so trimming in SubsetSumCounts never
      // cuts an index used here.
      running += rank_counts[u + offset];
      u_cumulative.push_back(running / splits);
    }
    // Captured by reference: u_cumulative outlives every call, since lower_tail is only used
    // inside this function.
    lower_tail = [&u_cumulative](size_t u) { return u_cumulative[u]; };
  } else {
    const double nm = static_cast<double>(pairs);
    const double count = static_cast<double>(total);
    // Converts the chosen side's rank sum into other's: total (total + 1) / 2 minus baseline's
    // sum, then minus m (m + 1) / 2.
    const double u_other = (chosen_is_other ? static_cast<double>(observed) / 2
                                            : static_cast<double>(total * (total + 1)) / 2 -
                                                  static_cast<double>(observed) / 2) -
                           static_cast<double>(m * (m + 1)) / 2;
    const double variance = nm / 12 * ((count + 1) - tie_term / (count * (count - 1)));
    // Reached when every sample is equal: tie_term = N^3 - N makes the bracket (N + 1) - (N + 1) =
    // 0.
    if (variance <= 0) {
      result.p_value = 1;
    } else {
      double z = std::max(0.0, std::abs(u_other - half_pairs) - 0.5) / std::sqrt(variance);
      // erfc(z / sqrt 2) equals 2 (1 - Phi(z)), the two-sided tail.
      result.p_value = std::min(1.0, std::erfc(z / std::sqrt(2.0)));
    }
    // Has no tie correction, to match the tie-free exact lower_tail.
    const double sigma = std::sqrt(nm * (count + 1) / 12);
    lower_tail = [half_pairs, sigma](size_t u) {
      return NormalCdf((static_cast<double>(u) + 0.5 - half_pairs) / sigma);
    };
  }

  // Moses: from the k-th smallest to the k-th largest difference.
  const size_t k = std::max<size_t>(1, CriticalCount((pairs + 1) / 2, alpha, lower_tail));
  result.interval = {std::exp(differences[k - 1]), std::exp(differences[pairs - k]),
                     1 - 2 * lower_tail(k - 1)};

  result.verdict = Verdict::kNoDifference;
  // Both conditions must hold. In the header's example, a p of 0.0022 and a low end of 1.08 > 1.01
  // give kFaster.
  if (result.p_value < alpha) {
    if (result.interval.low > 1 + smallest_difference)
      result.verdict = Verdict::kFaster;
    else if (result.interval.high < 1 / (1 + smallest_difference))
      result.verdict = Verdict::kSlower;
  }
  return result;
}

Trend TrendOf(std::span<const double> values) {
  CheckFinite(values);
  const size_t n = values.size();
  Trend trend;
  if (n < 3) {
    trend.p_value = kNaN;
    trend.change = n < 2 ? kNaN : 0;
    if (n == 2) {
      const double middle = (values[0] + values[1]) / 2;
      // For {100, 110}: middle 105, change 10 / 105 = 0.095, tau 1.
      trend.change = middle > 0 ? (values[1] - values[0]) / middle : kNaN;
      trend.tau = values[1] > values[0] ? 1 : values[1] < values[0] ? -1 : 0;
    }
    return trend;
  }
  // S = concordant - discordant pairs; the slopes of every pair for Theil-Sen.
  int64_t s = 0;
  std::vector<double> slopes;
  slopes.reserve(n * (n - 1) / 2);
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      s += values[j] > values[i] ? 1 : values[j] < values[i] ? -1 : 0;
      // Divides by the index gap, the x distance between the two values.
      slopes.push_back((values[j] - values[i]) / static_cast<double>(j - i));
    }
  }
  const double pairs = static_cast<double>(n * (n - 1) / 2);
  trend.tau = static_cast<double>(s) / pairs;

  // Tied groups, for the variance's correction and to choose the method.
  std::vector<double> sorted = Sorted(values);
  double tie_term = 0;
  bool ties = false;
  for (size_t i = 0; i < n;) {
    size_t j = i;
    while (j < n && sorted[j] == sorted[i])
      ++j;
    const double t = static_cast<double>(j - i);
    if (t > 1) {
      ties = true;
      tie_term += t * (t - 1) * (2 * t + 5);
    }
    i = j;
  }
  if (!ties && n <= kExactTrendLimit) {
    // The discordant pairs of a random order of n distinct values are the
    // inversions of a random permutation: counts[k] permutations have k.
    std::vector<double> counts = {1};
    for (size_t size = 2; size <= n; ++size) {
      // Builds the inversion counts one element at a time; from {1, 1} at size 2 it gives {1, 2,
      // 2, 1} at size 3.
      std::vector<double> next(counts.size() + size - 1, 0);
      // next[k] = sum of counts[k - m] for m in [0, size - 1], as a running sum.
      double window = 0;
      for (size_t k = 0; k < next.size(); ++k) {
        if (k < counts.size())
          window += counts[k];
        if (k >= size)
          window -= counts[k - size];
        next[k] = window;
      }
      counts = std::move(next);
    }
    const double total = std::accumulate(counts.begin(), counts.end(), 0.0);
    // S = pairs - 2 * discordant: as far from 0 as observed, on either side.
    const auto discordant = static_cast<size_t>((pairs - static_cast<double>(s)) / 2);
    // The inversion counts are symmetric about pairs / 2, so the smaller tail is summed and
    // doubled. For 100 down to 93: discordant = 28, low = 0, so p = 2 / 8! = 5e-5.
    const size_t low = std::min(discordant, counts.size() - 1 - discordant);
    double tail = 0;
    for (size_t k = 0; k <= low; ++k)
      tail += counts[k];
    trend.p_value = std::min(1.0, 2 * tail / total);
  } else {
    const double nd = static_cast<double>(n);
    const double variance = (nd * (nd - 1) * (2 * nd + 5) - tie_term) / 18;
    if (variance <= 0) {
      trend.p_value = 1;
    } else {
      // With a continuity correction of 1 (S moves in steps of 2).
      const double corrected = std::max(std::abs(static_cast<double>(s)) - 1, 0.0);
      trend.p_value = std::min(1.0, 2 * (1 - NormalCdf(corrected / std::sqrt(variance))));
    }
  }
  const double median = MedianOfSorted(sorted);
  std::sort(slopes.begin(), slopes.end());
  const double slope = MedianOfSorted(slopes);
  // For 100 down to 93, every slope is -1 and the median is 96.5, so the change is -7 / 96.5 =
  // -0.0725.
  trend.change = median > 0 ? slope * static_cast<double>(n - 1) / median : kNaN;
  return trend;
}

namespace internal {

double SmallestPValue(size_t n, size_t m) {
  // For (3, 3): C(6, 3) = 20, so 2 / 20 = 0.1.
  return std::min(1.0, 2 * std::exp(-LogChoose(n + m, n)));
}

std::vector<double> SubsetSumCounts(std::span<const int> scores, size_t chosen) {
  if (chosen > scores.size())
    return {};
  size_t largest = 0;
  for (int score : scores) {
    if (score < 0)
      throw std::invalid_argument("a score is negative");
    largest += static_cast<size_t>(score);
  }
  // counts[j][s]: subsets of j of the scores so far that add up to s.
  std::vector<std::vector<double>> counts(chosen + 1, std::vector<double>(largest + 1, 0.0));
  counts[0][0] = 1;
  size_t reach = 0;  // the largest sum so far
  for (int score : scores) {
    const size_t step = static_cast<size_t>(score);
    reach += step;
    // j runs downward so that each score joins a subset at most once, as in a 0/1 knapsack.
    for (size_t j = chosen; j >= 1; --j) {
      for (size_t sum = reach; sum >= step; --sum) {
        counts[j][sum] += counts[j - 1][sum - step];
        // A score of 0 makes sum >= step always true, so this break stops sum from wrapping below
        // zero.
        if (sum == 0)
          break;
      }
    }
  }
  std::vector<double> result = std::move(counts[chosen]);
  // Trims unreachable sums, so the last element is the largest attainable sum; {1, 2, 3} with 2
  // chosen gives {0, 0, 0, 1, 1, 1}.
  while (!result.empty() && result.back() == 0)
    result.pop_back();
  return result;
}

}  // namespace internal
}  // namespace pacemeter::benchmark
