#include "benchmark/statistics/statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>
#include <vector>

namespace pacemeter::benchmark {

namespace {

// exp() of each value: a case written on the log scale the comparison uses.
std::vector<double> Exp(const std::vector<double>& logs) {
  std::vector<double> samples;
  for (double value : logs)
    samples.push_back(std::exp(value));
  return samples;
}

// 1..n in a scrambled order, so x(k) = k and nothing relies on sorted input.
std::vector<double> Scrambled(int n) {
  std::vector<double> samples;
  for (int i = 0; i < n; ++i)
    samples.push_back(static_cast<double>((i * 7 + 3) % n + 1));
  return samples;
}

// n samples of throughput around `center` with lognormal noise of relative
// standard deviation about `noise`.
std::vector<double> Draw(std::mt19937_64& random, int n, double center, double noise) {
  std::normal_distribution<double> normal(0, noise);
  std::vector<double> samples;
  for (int i = 0; i < n; ++i)
    samples.push_back(center * std::exp(normal(random)));
  return samples;
}

TEST(StatisticsTest, Median) {
  struct Case {
    std::vector<double> samples;
    double median;
  };
  const Case kCases[] = {
      {{7}, 7},
      {{2, 1}, 1.5},
      {{5, 1, 3}, 3},
      {{4, 1, 3, 2}, 2.5},
      {{3, 3, 1, 3}, 3},
      {{98, 101, 100, 35, 102, 99}, 99.5},
      {{-2, 0.5, -1}, -1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.samples));
    EXPECT_DOUBLE_EQ(Median(c.samples), c.median);
  }
  EXPECT_TRUE(std::isnan(Median({})));
  const double kNotFinite[] = {1, NAN, 2};
  EXPECT_THROW((void)Median(kNotFinite), std::invalid_argument);
}

TEST(StatisticsTest, MedianIntervalFromOrderStatistics) {
  struct Case {
    int n;
    double confidence;
    int k;  // the interval is [x(k), x(n+1-k)]
    double coverage;
  };
  const Case kCases[] = {
      {1, 0.95, 1, 0},
      {2, 0.95, 1, 0.5},
      {5, 0.95, 1, 1 - 2.0 / 32},  // short of 95 %: [min, max] and its coverage
      {6, 0.95, 1, 1 - 2.0 / 64},
      {10, 0.95, 2, 1 - 22.0 / 1024},
      {10, 0.80, 3, 1 - 112.0 / 1024},
      {20, 0.95, 6, 1 - 2 * 21700.0 / 1048576},
      {20, 0.88, 7, 1 - 2 * 60460.0 / 1048576},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "n = " << c.n << ", confidence " << c.confidence);
    ConfidenceInterval interval = MedianInterval(Scrambled(c.n), c.confidence);
    EXPECT_EQ(interval.low, c.k);
    EXPECT_EQ(interval.high, c.n + 1 - c.k);
    EXPECT_NEAR(interval.coverage, c.coverage, 1e-12);
  }
}

TEST(StatisticsTest, MedianIntervalEdges) {
  ConfidenceInterval none = MedianInterval({});
  EXPECT_TRUE(std::isnan(none.low));
  EXPECT_TRUE(std::isnan(none.high));
  EXPECT_EQ(none.coverage, 0);

  // Ties: the order statistics are still the samples at those positions.
  const double kTied[] = {5, 5, 5, 5, 5, 5};
  EXPECT_EQ(MedianInterval(kTied), (ConfidenceInterval{5, 5, 1 - 2.0 / 64}));

  const double kSamples[] = {1, 2, 3};
  EXPECT_THROW((void)MedianInterval(kSamples, 0), std::invalid_argument);
  EXPECT_THROW((void)MedianInterval(kSamples, 1), std::invalid_argument);
}

TEST(StatisticsTest, RelativeSpreadTakesTheWiderSide) {
  EXPECT_DOUBLE_EQ(RelativeSpread(100, {90, 104, 0.97}), 0.10);
  EXPECT_DOUBLE_EQ(RelativeSpread(100, {97, 106, 0.97}), 0.06);
  EXPECT_EQ(RelativeSpread(42, {42, 42, 0}), 0);
  EXPECT_TRUE(std::isnan(RelativeSpread(0, {0, 0, 0})));
  EXPECT_TRUE(std::isnan(RelativeSpread(NAN, MedianInterval({}))));
}

TEST(StatisticsTest, CoefficientOfVariation) {
  EXPECT_NEAR(CoefficientOfVariation(std::vector<double>{1, 2, 3, 4, 5}), std::sqrt(2.5) / 3,
              1e-12);
  EXPECT_NEAR(CoefficientOfVariation(std::vector<double>{98, 102}), std::sqrt(8.0) / 100, 1e-12);
  EXPECT_EQ(CoefficientOfVariation(std::vector<double>{7, 7, 7}), 0);
  EXPECT_TRUE(std::isnan(CoefficientOfVariation(std::vector<double>{7})));
  EXPECT_TRUE(std::isnan(CoefficientOfVariation(std::vector<double>{-1, 1})));
}

TEST(StatisticsTest, SummarySamplesAreGeometricMeansPerIndex) {
  const std::vector<std::vector<double>> kWorkloads = {{1, 100, 10}, {4, 1, 10}};
  std::vector<double> summary = SummarySamples(kWorkloads);
  ASSERT_EQ(summary.size(), 3u);
  EXPECT_DOUBLE_EQ(summary[0], 2);
  EXPECT_DOUBLE_EQ(summary[1], 10);
  EXPECT_DOUBLE_EQ(summary[2], 10);

  const std::vector<std::vector<double>> kThree = {{2, 5}, {4, 5}, {8, 5, 99}};
  EXPECT_EQ(SummarySamples(kThree).size(), 2u);  // the shortest list
  EXPECT_DOUBLE_EQ(SummarySamples(kThree)[0], 4);

  EXPECT_TRUE(SummarySamples({}).empty());
  const std::vector<std::vector<double>> kZero = {{1, 2}, {0, 2}};
  EXPECT_THROW((void)SummarySamples(kZero), std::invalid_argument);
}

TEST(StatisticsTest, SmallestPValue) {
  EXPECT_NEAR(internal::SmallestPValue(3, 3), 0.1, 1e-12);
  EXPECT_NEAR(internal::SmallestPValue(4, 4), 2.0 / 70, 1e-12);
  EXPECT_NEAR(internal::SmallestPValue(6, 6), 2.0 / 924, 1e-12);
  EXPECT_EQ(internal::SmallestPValue(1, 1), 1);
}

TEST(StatisticsTest, SubsetSumCounts) {
  const int kRanks[] = {1, 2, 3};
  EXPECT_EQ(internal::SubsetSumCounts(kRanks, 2), (std::vector<double>{0, 0, 0, 1, 1, 1}));
  // Tied scores (doubled mean ranks 2, 5, 5, 8): every one of C(4, 2) splits.
  const int kTied[] = {2, 5, 5, 8};
  std::vector<double> counts = internal::SubsetSumCounts(kTied, 2);
  ASSERT_EQ(counts.size(), 14u);
  EXPECT_EQ(counts[7], 2);
  EXPECT_EQ(counts[10], 2);
  EXPECT_EQ(counts[13], 2);
}

// Exact two-sided p-values, checked by enumerating every split by hand.
TEST(StatisticsTest, CompareSamplesExactPValues) {
  struct Case {
    const char* name;
    std::vector<double> baseline;
    std::vector<double> other;
    double p_value;
    Verdict verdict;
  };
  const Case kCases[] = {
      {"3 a side, apart: p 0.1 can never reach 0.05",
       {1, 2, 3},
       {4, 5, 6},
       NAN,
       Verdict::kTooFewSamples},
      {"4 a side, apart", {1, 2, 3, 4}, {5, 6, 7, 8}, 2.0 / 70, Verdict::kFaster},
      {"5 a side, apart", {1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, 2.0 / 252, Verdict::kFaster},
      {"5 a side, apart, slower", {6, 7, 8, 9, 10}, {1, 2, 3, 4, 5}, 2.0 / 252, Verdict::kSlower},
      {"5 a side, one overlap (U = 1)",
       {1, 2, 3, 4, 6},
       {5, 7, 8, 9, 10},
       4.0 / 252,
       Verdict::kFaster},
      {"6 a side, apart", {1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, 2.0 / 924, Verdict::kFaster},
      {"interleaved", {1, 3, 5, 7, 9}, {2, 4, 6, 8, 10}, 29.0 / 42, Verdict::kNoDifference},
      {"interleaved with ties",
       {1, 2, 2, 3, 5},
       {2, 3, 3, 4, 6},
       13.0 / 42,
       Verdict::kNoDifference},
      {"all equal", {5, 5, 5, 5, 5, 5}, {5, 5, 5, 5, 5, 5}, 1, Verdict::kNoDifference},
      // Ties within each side only: the extreme split is still the only one.
      {"apart with ties",
       {100, 100, 100, 101, 101, 101},
       {110, 110, 110, 111, 111, 111},
       2.0 / 924,
       Verdict::kFaster},
      // Ties across the sides: the 6th smallest ratio is exactly 1, so the
      // interval reaches 1 though p < 0.05; no verdict on the edge.
      {"ties on the edge",
       {1, 1, 1, 2, 2, 4},
       {3, 3, 3, 4, 4, 4},
       13.0 / 462,
       Verdict::kNoDifference},
      {"one sample", {1}, {2, 3, 4, 5, 6, 7, 8, 9}, NAN, Verdict::kTooFewSamples},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Comparison comparison = CompareSamples(c.baseline, c.other);
    EXPECT_EQ(comparison.verdict, c.verdict);
    if (std::isnan(c.p_value))
      EXPECT_TRUE(std::isnan(comparison.p_value));
    else
      EXPECT_NEAR(comparison.p_value, c.p_value, 1e-12);
  }
}

TEST(StatisticsTest, CompareSamplesTiedPValueWhereTiesMatter) {
  // Mean ranks of {1, 2} against {2, 3}: 1, 2.5, 2.5, 4; 4 of the 6 splits
  // lie as far from the mean as the observed one. Two a side are too few
  // for a verdict, so the p-value is not reported; at alpha 0.7 they are not.
  Comparison comparison = CompareSamples(std::vector<double>{1, 2}, std::vector<double>{2, 3}, 0.7);
  EXPECT_NEAR(comparison.p_value, 4.0 / 6, 1e-12);
  EXPECT_EQ(comparison.verdict, Verdict::kFaster);
}

TEST(StatisticsTest, HodgesLehmannRatio) {
  // Ratios o/b: 2 3 8 1 1.5 4 0.5 0.75 2; their median is 2, where the
  // ratio of the medians would be 1.5.
  Comparison comparison =
      CompareSamples(std::vector<double>{1, 2, 4}, std::vector<double>{2, 3, 8});
  EXPECT_DOUBLE_EQ(comparison.ratio, 2);
  EXPECT_EQ(comparison.verdict, Verdict::kTooFewSamples);
  EXPECT_TRUE(std::isnan(comparison.interval.low));

  // An even number of ratios: the geometric mean of the middle two
  // (of 36, the 18th 111/101 and the 19th 110/100).
  Comparison tied = CompareSamples(std::vector<double>{100, 100, 100, 101, 101, 101},
                                   std::vector<double>{110, 110, 110, 111, 111, 111});
  EXPECT_NEAR(tied.ratio, std::sqrt(111.0 / 101 * 110 / 100), 1e-12);

  EXPECT_TRUE(std::isnan(CompareSamples({}, std::vector<double>{1, 2}).ratio));
  EXPECT_THROW((void)CompareSamples(std::vector<double>{1, 0}, std::vector<double>{1, 2}),
               std::invalid_argument);
  EXPECT_THROW((void)CompareSamples(std::vector<double>{1, 2}, std::vector<double>{1, 2}, 1),
               std::invalid_argument);
}

TEST(StatisticsTest, RatioIntervalFromOrderedDifferences) {
  // On the log scale the differences are 10 + (j - i), i, j in 0..4: -4..4
  // counted 1 2 3 4 5 4 3 2 1 around 10. Five a side reject at U <= 2, so
  // the interval runs from the 3rd to the 23rd difference: 7 to 13.
  Comparison five = CompareSamples(Exp({0, 1, 2, 3, 4}), Exp({10, 11, 12, 13, 14}));
  EXPECT_NEAR(std::log(five.ratio), 10, 1e-9);
  EXPECT_NEAR(std::log(five.interval.low), 7, 1e-9);
  EXPECT_NEAR(std::log(five.interval.high), 13, 1e-9);
  EXPECT_NEAR(five.interval.coverage, 1 - 8.0 / 252, 1e-12);

  // Six a side reject at U <= 5: from the 6th to the 31st of 36.
  Comparison six = CompareSamples(std::vector<double>{100, 101, 99, 100, 102, 98},
                                  std::vector<double>{110, 111, 109, 110, 112, 108});
  EXPECT_NEAR(six.ratio, 1.1, 1e-12);
  EXPECT_NEAR(six.interval.low, 109.0 / 101, 1e-12);
  EXPECT_NEAR(six.interval.high, 111.0 / 99, 1e-12);
  EXPECT_NEAR(six.interval.coverage, 1 - 38.0 / 924, 1e-12);
  EXPECT_EQ(six.verdict, Verdict::kFaster);

  // An overlap of one pair still excludes 1, as the p-value says.
  Comparison overlap =
      CompareSamples(std::vector<double>{1, 2, 3, 4, 6}, std::vector<double>{5, 7, 8, 9, 10});
  EXPECT_GT(overlap.interval.low, 1);
  // Three pairs overlap: p = 2 * 7/252 > 0.05 and the interval holds 1.
  Comparison three =
      CompareSamples(std::vector<double>{1, 2, 4, 5, 6}, std::vector<double>{3, 7, 8, 9, 10});
  EXPECT_NEAR(three.p_value, 14.0 / 252, 1e-12);
  EXPECT_LE(three.interval.low, 1);
  EXPECT_EQ(three.verdict, Verdict::kNoDifference);
}

TEST(StatisticsTest, CompareSamplesNormalApproximation) {
  // 25 a side (625 pairs), apart: U = 0, z = (312.5 - 0.5) / sqrt(625 * 51 / 12).
  std::vector<double> low;
  std::vector<double> high;
  for (int i = 1; i <= 25; ++i) {
    low.push_back(i);
    high.push_back(100 + i);
  }
  Comparison apart = CompareSamples(low, high);
  EXPECT_NEAR(apart.p_value, std::erfc(312.0 / std::sqrt(625.0 * 51 / 12) / std::sqrt(2.0)), 1e-15);
  EXPECT_EQ(apart.verdict, Verdict::kFaster);
  EXPECT_EQ(CompareSamples(high, low).verdict, Verdict::kSlower);
  EXPECT_GT(apart.interval.coverage, 0.95);

  // Every sample equal: the tie-corrected variance is zero.
  std::vector<double> equal(30, 5.0);
  Comparison same = CompareSamples(equal, equal);
  EXPECT_EQ(same.p_value, 1);
  EXPECT_EQ(same.ratio, 1);
  EXPECT_EQ(same.verdict, Verdict::kNoDifference);

  // With ties the variance shrinks: two values, 15 + 15 against 10 + 20.
  std::vector<double> baseline(15, 1.0);
  baseline.resize(30, 2.0);
  std::vector<double> other(10, 1.0);
  other.resize(30, 2.0);
  // U(other) = 20 * 15 + (20 * 15 + 10 * 15) / 2 = 525 of 900; t = 25 and 35.
  double variance = 900.0 / 12 * (61 - (25.0 * 25 * 25 - 25 + 35.0 * 35 * 35 - 35) / (60 * 59));
  EXPECT_NEAR(CompareSamples(baseline, other).p_value,
              std::erfc((75 - 0.5) / std::sqrt(variance) / std::sqrt(2.0)), 1e-12);
}

// ---- Seeded simulations -----------------------------------------------------

TEST(StatisticsSimulationTest, SameDistributionIsNoDifference) {
  for (int samples : {6, 30}) {
    SCOPED_TRACE(testing::Message() << samples << " samples a side");
    std::mt19937_64 random(20240611 + samples);
    int same = 0;
    for (int trial = 0; trial < 100; ++trial) {
      std::vector<double> baseline = Draw(random, samples, 1000, 0.03);
      std::vector<double> other = Draw(random, samples, 1000, 0.03);
      Comparison comparison = CompareSamples(baseline, other);
      if (comparison.verdict == Verdict::kNoDifference)
        ++same;
      // The verdict and the interval agree whichever way it goes: no
      // difference is called while the interval reaches within 1% of 1.
      const bool reaches_band = comparison.interval.low <= 1 + kSmallestDifference &&
                                comparison.interval.high >= 1 / (1 + kSmallestDifference);
      EXPECT_EQ(reaches_band, comparison.verdict == Verdict::kNoDifference);
    }
    EXPECT_GE(same, 93);
  }
}

// Rounds that repeat to 0.1% tell a 0.5% difference apart, but it is smaller
// than two runs of one machine differ by, so only a 2% one is called; with no
// smallest difference both are.
TEST(StatisticsTest, ADifferenceInsideTheSmallestIsNotCalled) {
  const std::vector<double> baseline = {1000, 1001, 999, 1000.5, 999.5, 1000.2};
  struct Case {
    double factor;
    double smallest;
    Verdict verdict;
  };
  for (const Case& test :
       {Case{1.005, kSmallestDifference, Verdict::kNoDifference}, Case{1.005, 0, Verdict::kFaster},
        Case{1 / 1.005, 0, Verdict::kSlower}, Case{1.02, kSmallestDifference, Verdict::kFaster},
        Case{1 / 1.02, kSmallestDifference, Verdict::kSlower}}) {
    SCOPED_TRACE(testing::Message() << test.factor << " with " << test.smallest);
    std::vector<double> other;
    for (double value : baseline)
      other.push_back(value * test.factor);
    const Comparison comparison = CompareSamples(baseline, other, 0.05, test.smallest);
    EXPECT_LT(comparison.p_value, 0.05);
    EXPECT_EQ(comparison.verdict, test.verdict);
  }
  EXPECT_THROW((void)CompareSamples(baseline, baseline, 0.05, -0.01), std::invalid_argument);
}

TEST(StatisticsSimulationTest, TenPercentApartIsTold) {
  std::mt19937_64 random(77);
  int faster = 0;
  int slower = 0;
  int ratio_covered = 0;
  for (int trial = 0; trial < 100; ++trial) {
    std::vector<double> baseline = Draw(random, 6, 1000, 0.03);
    std::vector<double> other = Draw(random, 6, 1100, 0.03);
    Comparison forward = CompareSamples(baseline, other);
    if (forward.verdict == Verdict::kFaster)
      ++faster;
    if (forward.interval.low <= 1.1 && forward.interval.high >= 1.1)
      ++ratio_covered;
    if (CompareSamples(other, baseline).verdict == Verdict::kSlower)
      ++slower;
  }
  EXPECT_GE(faster, 95);
  EXPECT_GE(slower, 95);
  EXPECT_GE(ratio_covered, 90);
}

TEST(StatisticsSimulationTest, MedianIntervalHoldsItsCoverage) {
  // Lognormal around 1000: its median is 1000. The bounds are loose, but
  // far from 100 % where [min, max] would be.
  struct Case {
    int n;
    double at_least;
    double at_most;
  };
  const Case kCases[] = {{6, 0.93, 0.995}, {10, 0.95, 0.995}, {20, 0.93, 0.985}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.n << " samples");
    std::mt19937_64 random(1000 + c.n);
    const int kTrials = 2000;
    int covered = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
      ConfidenceInterval interval = MedianInterval(Draw(random, c.n, 1000, 0.2));
      if (interval.low <= 1000 && interval.high >= 1000)
        ++covered;
    }
    double share = static_cast<double>(covered) / kTrials;
    EXPECT_GE(share, c.at_least);
    EXPECT_LE(share, c.at_most);
  }
}

TEST(StatisticsTest, VerdictText) {
  EXPECT_EQ(VerdictText(Verdict::kFaster), "faster");
  EXPECT_EQ(VerdictText(Verdict::kSlower), "slower");
  EXPECT_EQ(VerdictText(Verdict::kNoDifference), "no significant difference");
  EXPECT_EQ(VerdictText(Verdict::kTooFewSamples), "too few samples to tell");
}

}  // namespace

}  // namespace pacemeter::benchmark

namespace pacemeter::benchmark {
namespace {

TEST(StatisticsTest, GeometricMean) {
  EXPECT_TRUE(std::isnan(GeometricMean({})));
  EXPECT_DOUBLE_EQ(GeometricMean(std::vector<double>{5}), 5);
  EXPECT_DOUBLE_EQ(GeometricMean(std::vector<double>{100, 400}), 200);
  EXPECT_NEAR(GeometricMean(std::vector<double>{1, 10, 100}), 10, 1e-12);
  EXPECT_THROW((void)GeometricMean(std::vector<double>{1, 0}), std::invalid_argument);
}

// The trend test: exact p-values for distinct values (2 / n! for a
// monotone series), the normal approximation with ties, and Theil-Sen's
// change, which a single wild value does not move.
TEST(StatisticsTest, TrendOfASeries) {
  const Trend falling = TrendOf(std::vector<double>{100, 99, 98, 97, 96, 95, 94, 93});
  EXPECT_DOUBLE_EQ(falling.tau, -1);
  EXPECT_NEAR(falling.p_value, 2.0 / 40320, 1e-12);
  EXPECT_NEAR(falling.change, -7 / 96.5, 1e-12);

  // Exact: 4 values with one discordant pair (S = 4): 4 of the 24 orders
  // have at most one inversion (and 4 at least 5), so p = 8/24.
  EXPECT_NEAR(TrendOf(std::vector<double>{1, 3, 2, 4}).p_value, 8.0 / 24, 1e-12);

  const Trend flat = TrendOf(std::vector<double>{100, 100.2, 99.9, 100.1, 100});
  EXPECT_GT(flat.p_value, 0.5);
  EXPECT_NEAR(flat.change, 0, 0.002);

  // Ties: the normal approximation, still significant for a clear fall.
  const Trend tied = TrendOf(std::vector<double>{5, 5, 5, 4, 4, 4, 3, 3, 3, 2, 2, 2});
  EXPECT_LT(tied.p_value, 0.001);
  EXPECT_LT(tied.change, 0);

  const Trend wild = TrendOf(std::vector<double>{100, 101, 99, 100, 10, 100, 101, 99, 100});
  EXPECT_GT(wild.p_value, 0.1);
  EXPECT_NEAR(wild.change, 0, 0.02);

  EXPECT_TRUE(std::isnan(TrendOf(std::vector<double>{1, 2}).p_value));
  EXPECT_THROW((void)TrendOf(std::vector<double>{1, NAN, 3}), std::invalid_argument);
  // Above the exact limit the approximation agrees with a monotone series.
  std::vector<double> long_rise;
  for (int i = 0; i < 100; ++i)
    long_rise.push_back(100 + i);
  EXPECT_LT(TrendOf(long_rise).p_value, 1e-10);
}

}  // namespace
}  // namespace pacemeter::benchmark
