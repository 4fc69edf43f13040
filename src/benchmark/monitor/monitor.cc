/*
 * Measures what else the machine did while a phase ran. TakeLoadSnapshot reads the clocks, the
 * aggregate line of /proc/stat, and each processor's throttle counts and clock frequencies.
 * MeasurePhaseLoad turns a before and an after snapshot into shares of processor time, a throttle
 * count and a clock drop. Every path is joined to a root folder, and the clocks come from
 * LoadClocks, so another tree and other clocks can stand in for the live ones. A counter that went
 * backwards between the snapshots leaves its figure absent.
 */
#include "benchmark/monitor/monitor.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/file_util.h"

namespace pacemeter::benchmark {

namespace {

// The aggregate line is the first of /proc/stat; the rest (one line per
// processor, the interrupt counts) can be long on big machines and is not
// needed.
constexpr size_t kProcStatPrefix = 64 * 1024;
// Throttle counts, frequencies and package ids are single short numbers; a longer file fails to
// read and its figure is left absent.
constexpr size_t kSysfsFileLimit = 4096;

// An empty root means "/": root "/tmp/r" and "proc/stat" give "/tmp/r/proc/stat".
std::string JoinRoot(const std::string& root, std::string_view relative) {
  std::string path = root.empty() ? std::string("/") : root;
  if (path.back() != '/')
    path += '/';
  path += relative;
  return path;
}

std::optional<uint64_t> ReadCount(const std::string& path) {
  std::string text;
  if (!ReadFileToString(path, kSysfsFileLimit, &text))
    return std::nullopt;
  return internal::ParseSysfsCount(text);
}

std::optional<double> ReadKhz(const std::string& path) {
  if (std::optional<uint64_t> khz = ReadCount(path))
    return static_cast<double>(*khz);
  return std::nullopt;
}

// The processors' folders under sys/devices/system/cpu, by number.
std::vector<std::pair<unsigned, std::string>> CpuFolders(const std::string& root) {
  std::vector<std::pair<unsigned, std::string>> folders;
  std::error_code error;
  std::filesystem::directory_iterator it(JoinRoot(root, "sys/devices/system/cpu"), error);
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= 3 || name.compare(0, 3, "cpu") != 0)
      continue;
    unsigned number = 0;
    const char* end = name.data() + name.size();
    auto [next, status] = std::from_chars(name.data() + 3, end, number);
    if (status == std::errc() && next == end)
      folders.emplace_back(number, it->path().string());
  }
  std::sort(folders.begin(), folders.end());
  return folders;
}

// after - before for every column, or std::nullopt when one went backwards.
std::optional<std::vector<double>> CounterDeltas(const CpuTimes& before, const CpuTimes& after) {
  // Only the eight columns that make up the machine's time. Guest time is already counted inside
  // user and nice, so it is left out.
  const uint64_t CpuTimes::*const kColumns[] = {
      &CpuTimes::user,   &CpuTimes::nice, &CpuTimes::system,  &CpuTimes::idle,
      &CpuTimes::iowait, &CpuTimes::irq,  &CpuTimes::softirq, &CpuTimes::steal};
  std::vector<double> deltas;
  for (const auto column : kColumns) {
    if (after.*column < before.*column)
      return std::nullopt;
    deltas.push_back(static_cast<double>(after.*column - before.*column));
  }
  return deltas;
}

double Clamp01(double value) {
  return std::clamp(value, 0.0, 1.0);
}

}  // namespace

namespace internal {

std::optional<CpuTimes> ParseProcStat(std::string_view text) {
  std::string_view line;
  // Takes the first line whose "cpu" is followed by a blank. That is the aggregate line, not
  // "cpu0". With no such line, `line` stays empty and the result is absent.
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view candidate = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (candidate.size() > 3 && candidate.compare(0, 3, "cpu") == 0 &&
        (candidate[3] == ' ' || candidate[3] == '\t')) {
      line = candidate.substr(3);
      break;
    }
  }
  uint64_t CpuTimes::*const kColumns[] = {
      &CpuTimes::user,   &CpuTimes::nice,      &CpuTimes::system,  &CpuTimes::idle,
      &CpuTimes::iowait, &CpuTimes::irq,       &CpuTimes::softirq, &CpuTimes::steal,
      &CpuTimes::guest,  &CpuTimes::guest_nice};
  CpuTimes times;
  size_t at = 0;
  // Reads up to ten columns, the count a kernel gives; older kernels give fewer. A token that is
  // not entirely a number rejects the whole line, and fewer than four columns (user, nice, system,
  // idle) is too little to use.
  while (times.columns < 10) {
    at = line.find_first_not_of(" \t\r", at);
    if (at == std::string_view::npos)
      break;
    const size_t stop = std::min(line.find_first_of(" \t\r", at), line.size());
    const char* first = line.data() + at;
    const char* last = line.data() + stop;
    uint64_t value = 0;
    auto [next, status] = std::from_chars(first, last, value);
    if (status != std::errc() || next != last)
      return std::nullopt;
    times.*kColumns[times.columns++] = value;
    at = stop;
  }
  if (times.columns < 4)
    return std::nullopt;
  return times;
}

// Strips one trailing newline, then accepts digits only: "", "-1" and " 5" give nothing, and so
// does a number too large for 64 bits.
std::optional<uint64_t> ParseSysfsCount(std::string_view text) {
  if (!text.empty() && text.back() == '\n')
    text.remove_suffix(1);
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  uint64_t value = 0;
  auto [next, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (status != std::errc() || next != text.data() + text.size())
    return std::nullopt;
  return value;
}

}  // namespace internal

// The process clock sums the processor time of every thread of the process. The wall clock is
// monotonic, so changes to the time of day do not move it. When sysconf fails, ticks default to
// 100 per second.
LoadClocks LoadClocks::Live() {
  LoadClocks clocks;
  clocks.own_cpu_seconds = []() -> std::optional<double> {
    timespec now{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now) != 0)
      return std::nullopt;
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  };
  clocks.wall_seconds = [] {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  };
  const long ticks = sysconf(_SC_CLK_TCK);
  clocks.ticks_per_second = ticks > 0 ? static_cast<double>(ticks) : 100;
  return clocks;
}

LoadSnapshot TakeLoadSnapshot(const std::string& root) {
  return TakeLoadSnapshot(root, LoadClocks::Live());
}

LoadSnapshot TakeLoadSnapshot(const std::string& root, const LoadClocks& clocks) {
  LoadSnapshot snapshot;
  // The clocks and the machine's processor time together, the files of
  // every processor after them.
  if (clocks.wall_seconds)
    snapshot.wall_seconds = clocks.wall_seconds();
  if (clocks.own_cpu_seconds)
    snapshot.own_cpu_seconds = clocks.own_cpu_seconds();
  snapshot.ticks_per_second = clocks.ticks_per_second;
  std::string stat;
  if (ReadFilePrefix(JoinRoot(root, "proc/stat"), kProcStatPrefix, &stat))
    snapshot.cpu_stat = internal::ParseProcStat(stat);

  // Throttle counts are keyed by processor for cores. For the package, the key is the package id
  // where topology gives one, so every processor of a package names the same entry and a package's
  // count is kept once.
  for (const auto& [number, folder] : CpuFolders(root)) {
    const std::string name = "cpu" + std::to_string(number);
    if (std::optional<uint64_t> core = ReadCount(folder + "/thermal_throttle/core_throttle_count"))
      snapshot.throttle_counts.emplace(name + "/core", *core);
    if (std::optional<uint64_t> package =
            ReadCount(folder + "/thermal_throttle/package_throttle_count")) {
      const std::optional<uint64_t> id = ReadCount(folder + "/topology/physical_package_id");
      snapshot.throttle_counts.emplace(id ? "package" + std::to_string(*id) : name + "/package",
                                       *package);
    }
    CpuFrequency frequency{ReadKhz(folder + "/cpufreq/scaling_cur_freq"),
                           ReadKhz(folder + "/cpufreq/base_frequency"),
                           ReadKhz(folder + "/cpufreq/cpuinfo_max_freq")};
    // A processor that publishes none of the three clocks adds nothing.
    if (frequency != CpuFrequency())
      snapshot.frequencies.push_back(frequency);
  }
  return snapshot;
}

LoadFigures MeasurePhaseLoad(const LoadSnapshot& before,
                             const LoadSnapshot& after,
                             unsigned threads) {
  LoadFigures load;
  load.threads = threads;
  load.wall_seconds = after.wall_seconds - before.wall_seconds;

  std::optional<double> own_seconds;
  if (before.own_cpu_seconds && after.own_cpu_seconds &&
      *after.own_cpu_seconds >= *before.own_cpu_seconds) {
    own_seconds = *after.own_cpu_seconds - *before.own_cpu_seconds;
  }
  // Example: 2 threads over 1 s of wall time, with 1.8 s of process time, give an own share of
  // 0.9.
  if (own_seconds && load.wall_seconds > 0 && threads > 0)
    load.own_share = Clamp01(*own_seconds / (load.wall_seconds * threads));

  if (before.cpu_stat && after.cpu_stat && after.ticks_per_second > 0) {
    if (std::optional<std::vector<double>> d = CounterDeltas(*before.cpu_stat, *after.cpu_stat)) {
      const double user = (*d)[0], nice = (*d)[1], system = (*d)[2], idle = (*d)[3],
                   iowait = (*d)[4], irq = (*d)[5], softirq = (*d)[6], steal = (*d)[7];
      const double total = user + nice + system + idle + iowait + irq + softirq + steal;
      const double busy = user + nice + system + irq + softirq;
      if (total > 0) {
        if (own_seconds) {
          // Ticks become seconds. Busy time minus the process's own time is what others ran.
          const double total_seconds = total / after.ticks_per_second;
          const double other_seconds = busy / after.ticks_per_second - *own_seconds;
          // What the phase's threads could use: a processor each, or the
          // whole machine when they outnumber its processors. What others ran
          // on the processors the phase left idle took nothing from it.
          const double needed = threads > 0 && load.wall_seconds > 0
                                    ? std::min(load.wall_seconds * threads, total_seconds)
                                    : total_seconds;
          // Example: 2 threads over 1 s on 8 processors give total 8 s and needed 2 s, leaving 6 s
          // of spare capacity. If others ran 6.5 s, they took 0.5 / 2 = 0.25 of the phase's share;
          // if they ran 0.7 s, the result is negative and clamps to 0.
          load.other_share = Clamp01((other_seconds - (total_seconds - needed)) / needed);
        }
        // Steal is the eighth column, so both snapshots must have at least eight.
        if (std::min(before.cpu_stat->columns, after.cpu_stat->columns) >= 8)
          load.steal_share = Clamp01(steal / total);
      }
    }
  }

  // Sums the increases of the counters present in both snapshots; one found only after is skipped.
  // Any decrease makes the whole figure absent, and so does having no counter in common.
  std::optional<uint64_t> events;
  for (const auto& [name, count] : after.throttle_counts) {
    auto it = before.throttle_counts.find(name);
    if (it == before.throttle_counts.end())
      continue;
    if (count < it->second) {
      events.reset();
      break;
    }
    events = events.value_or(0) + (count - it->second);
  }
  load.throttle_events = events;

  // The rated clock is the base clock when any processor publishes one.
  const bool from_base = std::any_of(after.frequencies.begin(), after.frequencies.end(),
                                     [](const CpuFrequency& f) { return f.base_khz.has_value(); });
  std::vector<std::pair<double, double>> rated;  // {current, rated}
  for (const CpuFrequency& f : after.frequencies) {
    const std::optional<double>& rating = from_base ? f.base_khz : f.max_khz;
    if (f.current_khz && rating && *rating > 0)
      rated.emplace_back(*f.current_khz, *rating);
  }
  if (!rated.empty() && threads > 0) {
    // Sorted by current clock, fastest first, so the phase's threads are taken to be on the
    // fastest processors.
    std::sort(rated.begin(), rated.end(), std::greater<>());
    const size_t count = std::min<size_t>(threads, rated.size());
    double current = 0, rating = 0;
    for (size_t i = 0; i < count; ++i) {
      current += rated[i].first;
      rating += rated[i].second;
    }
    // Example: one thread, with the fastest processor at 3000000 kHz and rated at 3500000 kHz,
    // gives a drop of about 0.143. A clock above the rating gives 0, not a negative drop.
    load.clock_drop = std::max(0.0, 1 - current / rating);
    load.clock_drop_from_base = from_base;
  }
  return load;
}

}  // namespace pacemeter::benchmark
