/*
 * Tests the load monitor at three levels. First come the text parsers for the aggregate line of
 * /proc/stat and for single-number sysfs files. Next is TakeLoadSnapshot, which reads a fake
 * machine laid out under a temporary root with clocks that return fixed values. Last is
 * MeasurePhaseLoad, which turns a before and an after snapshot into processor shares, throttle
 * event counts and a clock drop. Each Measure call writes /proc/stat, takes a snapshot, rewrites
 * the same file and takes a second one, so both snapshots read one tree. A final test runs against
 * the real root with live clocks.
 */
#include "benchmark/monitor/monitor.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/test_util.h"

namespace pacemeter::benchmark {

namespace {

using internal::ParseProcStat;
using internal::ParseSysfsCount;

// ---- Parsers -------------------------------------------------------------------

// /proc/stat of a 2-processor Firecracker guest on an AMD EPYC host, kernel
// 6.18 (the interrupt lines shortened).
constexpr char kFirecrackerStat[] =
    "cpu  331208 118 69185 68800 818 0 436 0 0 0\n"
    "cpu0 159361 79 32201 43331 161 0 118 0 0 0\n"
    "cpu1 171847 39 36984 25468 656 0 317 0 0 0\n"
    "intr 1517984 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 1 1 0 0 0 0 471\n"
    "ctxt 1700272\n"
    "btime 1797153546\n"
    "processes 42513\n"
    "procs_running 3\n"
    "procs_blocked 0\n"
    "softirq 786177 0 143175 4 12109 138545 0 8 151556 9 340771\n";

// Only the aggregate "cpu" line is read; the cpu0 and cpu1 lines after it are not summed. The last
// CpuTimes field is the column count, 10 here, because the line carries ten numbers.
TEST(ParseProcStatTest, ReadsTheAggregateLine) {
  const std::optional<CpuTimes> times = ParseProcStat(kFirecrackerStat);
  ASSERT_TRUE(times);
  EXPECT_EQ(*times, (CpuTimes{331208, 118, 69185, 68800, 818, 0, 436, 0, 0, 0, 10}));
}

// Missing trailing columns become 0 and the column count records how many were there. Fewer than
// four numbers, a bad token inside the first ten, a sign or a value past 64 bits gives nullopt. A
// bad token after the tenth column is ignored.
TEST(ParseProcStatTest, OlderLayoutsAndDamage) {
  struct Case {
    const char* text;
    std::optional<CpuTimes> expected;
  };
  // The twenty-digit case must parse to exactly this value; one more must fail instead of wrapping
  // to 0.
  constexpr uint64_t kMax = UINT64_MAX;
  const Case kCases[] = {
      // The column counts of older kernels: 8 (2.6.11, steal), 7 (2.6.0,
      // irq and softirq), 4 (2.4, no iowait).
      {"cpu  10 1 20 30 2 3 4 5\n", CpuTimes{10, 1, 20, 30, 2, 3, 4, 5, 0, 0, 8}},
      {"cpu  10 1 20 30 2 3 4\n", CpuTimes{10, 1, 20, 30, 2, 3, 4, 0, 0, 0, 7}},
      {"cpu 10 1 20 30\n", CpuTimes{10, 1, 20, 30, 0, 0, 0, 0, 0, 0, 4}},
      // A newer kernel's eleventh column is ignored; tabs and CR are blanks;
      // the last line needs no line feed.
      {"cpu\t1 2 3 4 5 6 7 8 9 10 11\r\n", CpuTimes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10}},
      {"cpu  1 2 3 4", CpuTimes{1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 4}},
      // The largest number that fits 64 bits, and the next one.
      {"cpu  18446744073709551615 0 0 0\n", CpuTimes{kMax, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}},
      {"cpu  18446744073709551616 0 0 0\n", std::nullopt},
      // Only a per-processor line, or a name that merely begins with "cpu".
      {"cpu0 1 2 3 4\n", std::nullopt},
      {"cpufreq 1 2 3 4\n", std::nullopt},
      {"intr 1 2\ncpu  1 2 3 4\n", CpuTimes{1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 4}},
      {"", std::nullopt},
      {"cpu\n", std::nullopt},
      {"cpu  1 2 3\n", std::nullopt},
      {"cpu  1 2 x 4\n", std::nullopt},
      {"cpu  1 2 3x 4\n", std::nullopt},
      {"cpu  1 -2 3 4\n", std::nullopt},
      {"cpu  1 2 3 4 5 6 7 8 9 10 x\n", CpuTimes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10}},
      {"cpu  1 2 3 4 5 6 7 \xff\n", std::nullopt},
  };
  // Streaming c.text into the failure message identifies which input failed.
  for (const Case& c : kCases)
    EXPECT_EQ(ParseProcStat(c.text), c.expected) << c.text;
}

// Only bare digits are accepted, with at most one trailing line feed. Leading blanks, a second
// line feed, signs, words and values too large for 64 bits all give nullopt. "0" with no line feed
// is valid.
TEST(ParseSysfsCountTest, OneNumberAndALineFeed) {
  EXPECT_EQ(ParseSysfsCount("1800000\n"), 1800000u);
  EXPECT_EQ(ParseSysfsCount("0"), 0u);
  for (const char* bad :
       {"", "\n", "-1\n", "12ab\n", "<unknown>\n", " 5\n", "5\n\n", "99999999999999999999\n"}) {
    EXPECT_EQ(ParseSysfsCount(bad), std::nullopt) << bad;
  }
}

// ---- Snapshots of a fixture machine ----------------------------------------------

// A machine under a temporary root, with clocks that answer what the test
// sets.
class FixtureMachine {
 public:
  // Paths are relative to the temporary root, so "proc/stat" lands at <root>/proc/stat, where
  // TakeLoadSnapshot looks for it.
  void Write(const std::string& relative, const std::string& text) const {
    test::WriteFile(root_.path() / relative, text);
  }
  // The whole file is replaced by this one line, so the second snapshot of a phase sees only the
  // after-line.
  void Stat(const std::string& cpu_line) const { Write("proc/stat", cpu_line + "\n"); }
  void CpuFile(int cpu, const std::string& file, const std::string& text) const {
    Write("sys/devices/system/cpu/cpu" + std::to_string(cpu) + "/" + file, text + "\n");
  }
  // The lambdas capture by value, so they stay valid after this call returns. Each snapshot
  // reports exactly the own and wall seconds passed in.
  LoadSnapshot Snapshot(std::optional<double> own_cpu_seconds, double wall_seconds) const {
    LoadClocks clocks;
    clocks.own_cpu_seconds = [=] { return own_cpu_seconds; };
    clocks.wall_seconds = [=] { return wall_seconds; };
    // At 100 ticks per second, a /proc/stat delta of 100 ticks is one processor-second, which is
    // the scale every Measuring case is written in.
    clocks.ticks_per_second = 100;
    return TakeLoadSnapshot(root_.str(), clocks);
  }
  std::string root() const { return root_.str(); }

 private:
  test::TempDir root_;
};

// Four processors in two packages. Both package counters, the core counters and the frequency
// files are written, so every field of the snapshot is filled.
TEST(TakeLoadSnapshotTest, ReadsEveryPublishedFile) {
  FixtureMachine machine;
  machine.Write("proc/stat", kFirecrackerStat);
  // Two packages of two processors; the package counter is kept once per
  // package. cpu10 sorts after cpu2 by number.
  const int kCpus[] = {0, 1, 2, 10};
  const char* kPackage[] = {"0", "0", "1", "1"};
  for (int i = 0; i < 4; ++i) {
    const int cpu = kCpus[i];
    machine.CpuFile(cpu, "thermal_throttle/core_throttle_count", std::to_string(cpu));
    machine.CpuFile(cpu, "thermal_throttle/package_throttle_count", std::to_string(100 + cpu));
    machine.CpuFile(cpu, "topology/physical_package_id", kPackage[i]);
    machine.CpuFile(cpu, "cpufreq/scaling_cur_freq", std::to_string(1000000 + cpu));
    machine.CpuFile(cpu, "cpufreq/cpuinfo_max_freq", "4000000");
  }
  // Only cpu0 publishes a base frequency, so the other entries carry nullopt there.
  machine.CpuFile(0, "cpufreq/base_frequency", "3600000");
  // Not a processor.
  machine.Write("sys/devices/system/cpu/cpufreq/boost", "1\n");
  machine.Write("sys/devices/system/cpu/cpuidle/current_driver", "none\n");

  const LoadSnapshot snapshot = machine.Snapshot(1.5, 42);
  EXPECT_EQ(snapshot.wall_seconds, 42);
  EXPECT_EQ(snapshot.own_cpu_seconds, 1.5);
  EXPECT_EQ(snapshot.ticks_per_second, 100);
  ASSERT_TRUE(snapshot.cpu_stat);
  EXPECT_EQ(snapshot.cpu_stat->user, 331208u);
  // Each package is keyed once, from its lowest-numbered processor. package1 is 102 from cpu2, not
  // cpu10's 110, and package0 is 100 from cpu0.
  const std::map<std::string, uint64_t> kThrottle = {{"cpu0/core", 0},  {"cpu1/core", 1},
                                                     {"cpu2/core", 2},  {"cpu10/core", 10},
                                                     {"package0", 100}, {"package1", 102}};
  EXPECT_EQ(snapshot.throttle_counts, kThrottle);
  ASSERT_EQ(snapshot.frequencies.size(), 4u);
  // Entries are ordered by processor number, so index 3 is cpu10 (current 1000000 + 10). Values
  // are kept as the files give them.
  EXPECT_EQ(snapshot.frequencies[0], (CpuFrequency{1000000, 3600000, 4000000}));
  EXPECT_EQ(snapshot.frequencies[3], (CpuFrequency{1000010, std::nullopt, 4000000}));
}

TEST(TakeLoadSnapshotTest, WhatIsNotPublishedOrNotReadableIsAbsent) {
  FixtureMachine machine;
  // With nothing published, wall time and ticks still come from the clocks. The parsed parts are
  // absent or empty, and a failed own clock stays nullopt.
  EXPECT_EQ(machine.Snapshot(std::nullopt, 1),
            (LoadSnapshot{1, std::nullopt, std::nullopt, 100, {}, {}}));
  // A default LoadClocks yields a default LoadSnapshot, so nothing from the files is reported
  // either.
  EXPECT_EQ(TakeLoadSnapshot(machine.root(), LoadClocks()), LoadSnapshot());

  // Damaged files, a FIFO in the place of /proc/stat (the read must not
  // wait for a writer), a package counter without a package number.
  std::filesystem::create_directories(machine.root() + "/proc");
  // A FIFO has no writer here. The snapshot must come back with cpu_stat absent instead of
  // blocking.
  ASSERT_EQ(mkfifo((machine.root() + "/proc/stat").c_str(), 0600), 0);
  machine.CpuFile(0, "thermal_throttle/core_throttle_count", "lots");
  // cpu0 has no topology/physical_package_id, so its package counter is kept under "cpu0/package"
  // instead of a packageN key. The unparsable core counter is dropped.
  machine.CpuFile(0, "thermal_throttle/package_throttle_count", "7");
  // Neither processor yields a parsable frequency value, so the frequency list ends up empty.
  machine.CpuFile(0, "cpufreq/scaling_cur_freq", "<unknown>");
  machine.CpuFile(1, "cpufreq/cpuinfo_max_freq", "");
  const LoadSnapshot snapshot = machine.Snapshot(2, 1);
  EXPECT_FALSE(snapshot.cpu_stat);
  EXPECT_EQ(snapshot.throttle_counts, (std::map<std::string, uint64_t>{{"cpu0/package", 7}}));
  EXPECT_TRUE(snapshot.frequencies.empty());
}

// ---- Measuring -------------------------------------------------------------------

// Snapshots of a 2-processor machine around a phase: /proc/stat's aggregate
// line, the own processor time and the monotonic clock before and after.
struct Phase {
  std::string stat_before, stat_after;
  std::optional<double> own_before, own_after;
  // The wall clock defaults to one second, so the cases' shares read per second and the loop
  // expects a wall time of 1.0.
  double wall_before = 100, wall_after = 101;
};

// Both unknown, or both known and equal up to rounding.
void ExpectFigure(const std::optional<double>& actual,
                  const std::optional<double>& expected,
                  const char* name) {
  SCOPED_TRACE(name);
  // An ASSERT failure returns only from this helper, so the caller's loop goes on to the next
  // figure.
  ASSERT_EQ(actual.has_value(), expected.has_value());
  if (expected) {
    // The tolerance absorbs floating-point error in expected values written as quotients, such as
    // 1 - 3.0 / 3.6.
    EXPECT_NEAR(*actual, *expected, 1e-9);
  }
}

// Both snapshots come from one fixture, so they share a root and differ only in the stat line and
// the clock values.
LoadFigures Measure(const Phase& phase, unsigned threads) {
  FixtureMachine machine;
  machine.Stat(phase.stat_before);
  const LoadSnapshot before = machine.Snapshot(phase.own_before, phase.wall_before);
  machine.Stat(phase.stat_after);
  const LoadSnapshot after = machine.Snapshot(phase.own_after, phase.wall_after);
  return MeasurePhaseLoad(before, after, threads);
}

// Worked case, others took 40%: user rises 180 and system 20, so the machine was busy for 200
// ticks, 2 processor-seconds over the 1 s phase. Own time is 1.2 s over 1 s × 2 threads, a share
// of 0.6, and the remaining 0.8 of 2 is 0.4. In the hypervisor case, 24 steal ticks are 0.24 of 2
// processor-seconds, 0.12. A backward counter or a damaged line loses only the /proc/stat figures,
// and a failed own clock loses only own and other.
TEST(MeasurePhaseLoadTest, ProcessorShares) {
  // Columns: user nice system idle iowait irq softirq steal guest guest_nice.
  const std::string kBefore = "cpu  1000 10 300 5000 20 0 5 0 0 0";
  struct Case {
    const char* what;
    Phase phase;
    unsigned threads;
    std::optional<double> own, other, steal;
  };
  const Case kCases[] = {
      {"quiet, 1 thread: its 100 ticks on one processor, the other idle (iowait is idle)",
       {kBefore, "cpu  1100 10 300 5080 40 0 5 0 0 0", 10, 11},
       1,
       1.0,
       0.0,
       0.0},
      {"quiet, 2 threads",
       {kBefore, "cpu  1198 10 302 5000 20 0 5 0 0 0", 10, 12},
       2,
       1.0,
       0.0,
       0.0},
      {"others took 40%: 2 threads got 1.2 s of 2 s, the machine was busy throughout",
       {kBefore, "cpu  1180 10 320 5000 20 0 5 0 0 0", 10, 11.2},
       2,
       0.6,
       0.4,
       0.0},
      {"other work counted in nice, system, irq and softirq too",
       {kBefore, "cpu  1140 30 320 5000 20 10 15 0 0 0", 10, 11.4},
       2,
       0.7,
       0.3,
       0.0},
      {"1 thread beside one busy process on 2 processors: it ran on the idle one",
       {kBefore, "cpu  1200 10 300 5000 20 0 5 0 0 0", 10, 11},
       1,
       1.0,
       0.0,
       0.0},
      {"1 thread beside two busy processes on 2 processors: half its processor taken",
       {kBefore, "cpu  1200 10 300 5000 20 0 5 0 0 0", 10, 10.5},
       1,
       0.5,
       0.5,
       0.0},
      {"4 threads on 2 processors need the whole machine: others took 20% of it",
       {kBefore, "cpu  1180 10 320 5000 20 0 5 0 0 0", 10, 11.6},
       4,
       0.4,
       0.2,
       0.0},
      {"the hypervisor took 12% of a 2-processor guest",
       {kBefore, "cpu  1176 10 300 5000 20 0 5 24 0 0", 10, 11.76},
       2,
       0.88,
       0.0,
       0.12},
      {"tick granularity: busy ticks below the own time give 0, not less",
       {kBefore, "cpu  1098 10 300 5102 20 0 5 0 0 0", 10, 11},
       1,
       1.0,
       0.0,
       0.0},
      {"more own time than wall x threads (helper threads) is a share of 1",
       {kBefore, "cpu  1110 10 300 5090 20 0 5 0 0 0", 10, 11.1},
       1,
       1.0,
       0.0,
       0.0},
      {"a kernel without the steal column",
       {"cpu  1000 10 300 5000 20 0 5", "cpu  1100 10 300 5100 20 0 5", 10, 11},
       1,
       1.0,
       0.0,
       std::nullopt},
      {"a counter that went backwards (a wrapped or restarted counter)",
       {kBefore, "cpu  1100 10 300 4900 20 0 5 0 0 0", 10, 11},
       1,
       1.0,
       std::nullopt,
       std::nullopt},
      {"no time passed on the machine's counters",
       {kBefore, kBefore, 10, 10},
       1,
       0.0,
       std::nullopt,
       std::nullopt},
      {"a damaged line after the phase",
       {kBefore, "cpu  1100 10 oops", 10, 11},
       1,
       1.0,
       std::nullopt,
       std::nullopt},
      {"the own clock failed: the others' share cannot be told apart",
       {kBefore, "cpu  1100 10 300 5100 20 0 5 0 0 0", std::nullopt, 11},
       1,
       std::nullopt,
       std::nullopt,
       0.0},
      {"the own clock went backwards",
       {kBefore, "cpu  1100 10 300 5100 20 0 5 0 0 0", 11, 10},
       1,
       std::nullopt,
       std::nullopt,
       0.0},
  };
  // SCOPED_TRACE puts the case's description on every failure inside the iteration.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const LoadFigures load = Measure(c.phase, c.threads);
    EXPECT_EQ(load.threads, c.threads);
    // Every phase uses the default clocks 100 and 101.
    EXPECT_DOUBLE_EQ(load.wall_seconds, 1.0);
    ExpectFigure(load.own_share, c.own, "own share");
    ExpectFigure(load.other_share, c.other, "other share");
    ExpectFigure(load.steal_share, c.steal, "steal share");
  }
}

TEST(MeasurePhaseLoadTest, NoWallTimeOrNoThreadsIsNoOwnShare) {
  // Both wall readings are 5, so the phase has no wall time, although the own clock advanced one
  // second.
  const Phase phase{"cpu  1 0 0 1", "cpu  2 0 0 2", 1, 2, 5, 5};
  EXPECT_EQ(Measure(phase, 1).own_share, std::nullopt);
  Phase later = phase;
  later.wall_after = 6;
  // With 6 − 5 = 1 s of wall time, zero threads alone makes the share unknown, as the next line's
  // non-empty result confirms.
  EXPECT_EQ(Measure(later, 0).own_share, std::nullopt);
  EXPECT_TRUE(Measure(later, 1).own_share);
}

// Events are the summed increases of counters present in both snapshots: (5−4) + (1−0) + (10−9) =
// 3. Any decrease makes the total unknown. No counters at all gives nullopt, while counters that
// did not move give 0.
TEST(MeasurePhaseLoadTest, ThrottleEvents) {
  using Counts = std::map<std::string, uint64_t>;
  struct Case {
    const char* what;
    Counts before, after;
    std::optional<uint64_t> events;
  };
  const Case kCases[] = {
      {"none published", {}, {}, std::nullopt},
      {"published, none counted",
       {{"cpu0/core", 4}, {"package0", 9}},
       {{"cpu0/core", 4}, {"package0", 9}},
       0},
      {"two core events and one package event",
       {{"cpu0/core", 4}, {"cpu1/core", 0}, {"package0", 9}},
       {{"cpu0/core", 5}, {"cpu1/core", 1}, {"package0", 10}},
       3},
      {"a counter only one snapshot has is left out",
       {{"cpu0/core", 4}},
       {{"cpu0/core", 4}, {"cpu1/core", 50}},
       0},
      {"a counter went backwards",
       {{"cpu0/core", 4}, {"cpu1/core", 8}},
       {{"cpu0/core", 6}, {"cpu1/core", 2}},
       std::nullopt},
  };
  for (const Case& c : kCases) {
    // Apart from throttle_counts, both snapshots keep their default fields.
    LoadSnapshot before, after;
    before.throttle_counts = c.before;
    after.throttle_counts = c.after;
    EXPECT_EQ(MeasurePhaseLoad(before, after, 1).throttle_events, c.events) << c.what;
  }
}

// Worked cases (frequencies in kHz): one thread uses the fastest processor, 1 − 3.0/3.6 against
// the base clock. Two threads sum the two fastest, 1 − (3.0+1.2)/(2×3.6). Eight threads on two
// processors divide by the two processors' maxima, 8.0, not by eight. A current clock above the
// rated one gives 0, not a negative drop, and a rated clock of 0 gives nullopt.
TEST(MeasurePhaseLoadTest, ClockDropOfTheProcessorsThatRanThePhase) {
  // After the phase: one processor ran it at 3.0 GHz, the other idles at
  // 1.2 GHz.
  auto cpus = [](std::optional<double> base, std::optional<double> max) {
    return std::vector<CpuFrequency>{{3.0e6, base, max}, {1.2e6, base, max}};
  };
  struct Case {
    const char* what;
    std::vector<CpuFrequency> after;
    unsigned threads;
    std::optional<double> drop;
    bool from_base;
  };
  const Case kCases[] = {
      {"against the base clock, 1 thread", cpus(3.6e6, 4.0e6), 1, 1 - 3.0 / 3.6, true},
      {"against the base clock, 2 threads", cpus(3.6e6, 4.0e6), 2, 1 - 4.2 / 7.2, true},
      {"against the maximum", cpus(std::nullopt, 4.0e6), 1, 0.25, false},
      {"more threads than processors", cpus(std::nullopt, 4.0e6), 8, 1 - 4.2 / 8.0, false},
      {"above the rated clock (turbo) is no drop", cpus(2.4e6, 4.0e6), 1, 0.0, true},
      {"no rated clock", cpus(std::nullopt, std::nullopt), 1, std::nullopt, false},
      {"no current clock", {{std::nullopt, 3.6e6, 4.0e6}}, 1, std::nullopt, false},
      {"a rated clock of 0", cpus(std::nullopt, 0.0), 1, std::nullopt, false},
      {"not published", {}, 1, std::nullopt, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    LoadSnapshot before, after;
    // The reading before the phase does not count.
    before.frequencies = {{0.8e6, 3.6e6, 4.0e6}, {0.8e6, 3.6e6, 4.0e6}};
    after.frequencies = c.after;
    const LoadFigures load = MeasurePhaseLoad(before, after, c.threads);
    ExpectFigure(load.clock_drop, c.drop, "clock drop");
    // clock_drop_from_base is compared only when a drop was computed.
    if (c.drop) {
      EXPECT_EQ(load.clock_drop_from_base, c.from_base);
    }
  }
}

// ---- The live machine --------------------------------------------------------------

TEST(LiveLoadTest, TwoSnapshotsAroundABusyLoop) {
  // Only the root is passed, so this snapshot reads the real /proc and /sys; the assertions below
  // expect a known own CPU time from it.
  const LoadSnapshot before = TakeLoadSnapshot("/");
  // volatile keeps the compiler from removing the busy loop, so own CPU time really advances.
  volatile uint64_t sink = 0;
  const LoadClocks clocks = LoadClocks::Live();
  const double start = *clocks.own_cpu_seconds();
  // The loop spins on the same live own clock until 0.05 s of processor time has passed, which
  // guarantees the check of at least 0.05 s below.
  while (*clocks.own_cpu_seconds() - start < 0.05) {
    for (int i = 0; i < 10000; ++i)
      sink = sink + static_cast<uint64_t>(i);
  }
  const LoadSnapshot after = TakeLoadSnapshot("/");

  ASSERT_TRUE(before.own_cpu_seconds && after.own_cpu_seconds);
  EXPECT_GE(*after.own_cpu_seconds - *before.own_cpu_seconds, 0.05);
  EXPECT_GT(after.wall_seconds, before.wall_seconds);
  EXPECT_GT(after.ticks_per_second, 0);
  ASSERT_TRUE(before.cpu_stat && after.cpu_stat);  // every Linux has /proc/stat
  EXPECT_GE(after.cpu_stat->columns, 4);

  const LoadFigures load = MeasurePhaseLoad(before, after, 1);
  ASSERT_TRUE(load.own_share);
  EXPECT_GT(*load.own_share, 0);
  EXPECT_LE(*load.own_share, 1);
  // The other share may be unknown on a live machine, so only its range is checked, and only when
  // present.
  if (load.other_share) {
    EXPECT_GE(*load.other_share, 0);
    EXPECT_LE(*load.other_share, 1);
  }
}

}  // namespace

}  // namespace pacemeter::benchmark
