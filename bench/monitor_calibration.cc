// monitor_calibration: what the disturbance monitor measures around busy
// phases, to calibrate its thresholds on a machine. Runs a 1-second busy
// loop on 1 and on all processors' worth of threads (or the counts given),
// each phase between two snapshots of the live machine, and prints the
// phase's figures and its judgement:
//
//   monitor_calibration [repeats] [threads...]
//   monitor_calibration 3 1 2
//     threads 1  wall 1.004 s  own 0.505  other 0.746  steal 0.000  throttle -  clock     -
//       the benchmark's threads got only 50% of their processor time; other
//       processes took 75% of the processor time
//
// Run it on an idle machine, then beside known load (for example two shell
// busy loops), and compare.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "benchmark/monitor/monitor.h"

namespace {

using pacemeter::benchmark::JudgeLoad;
using pacemeter::benchmark::LoadFigures;
using pacemeter::benchmark::LoadSnapshot;
using pacemeter::benchmark::MeasurePhaseLoad;
using pacemeter::benchmark::TakeLoadSnapshot;

std::string Figure(const std::optional<double>& value) {
  if (!value)
    return "    -";
  char text[32];
  std::snprintf(text, sizeof text, "%5.3f", *value);
  return text;
}

LoadFigures RunPhase(unsigned threads, double seconds, double* snapshot_ms) {
  const auto taken = std::chrono::steady_clock::now();
  const LoadSnapshot before = TakeLoadSnapshot("/");
  *snapshot_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - taken).count();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::atomic<uint64_t> total{0};
  std::vector<std::thread> workers;
  for (unsigned i = 0; i < threads; ++i) {
    workers.emplace_back([&] {
      uint64_t count = 0;
      while (std::chrono::steady_clock::now() < deadline) {
        for (int j = 0; j < 1000; ++j)
          count = count * 6364136223846793005u + 1442695040888963407u;
      }
      total += count;
    });
  }
  for (std::thread& worker : workers)
    worker.join();
  const LoadSnapshot after = TakeLoadSnapshot("/");
  return MeasurePhaseLoad(before, after, threads);
}

}  // namespace

int main(int argc, char** argv) {
  const int repeats = argc > 1 ? std::atoi(argv[1]) : 3;
  std::vector<unsigned> counts;
  for (int i = 2; i < argc; ++i)
    counts.push_back(static_cast<unsigned>(std::atoi(argv[i])));
  if (counts.empty())
    counts = {1, std::max(1u, std::thread::hardware_concurrency())};
  for (int r = 0; r < repeats; ++r) {
    for (unsigned threads : counts) {
      double snapshot_ms = 0;
      const LoadFigures load = RunPhase(threads, 1.0, &snapshot_ms);
      const std::string throttle =
          load.throttle_events ? std::to_string(*load.throttle_events) : "-";
      std::printf(
          "threads %u  wall %.3f s  own %s  other %s  steal %s  throttle %s  clock %s"
          "  (snapshot %.2f ms)\n",
          threads, load.wall_seconds, Figure(load.own_share).c_str(),
          Figure(load.other_share).c_str(), Figure(load.steal_share).c_str(), throttle.c_str(),
          Figure(load.clock_drop).c_str(), snapshot_ms);
      const std::string sentence = JudgeLoad(load).Sentence();
      std::printf("  %s\n", sentence.empty() ? "quiet" : sentence.c_str());
    }
  }
  return 0;
}
