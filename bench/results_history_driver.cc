// The results commands alone, for timing --history while the benchmark
// program does not take the option yet (bench/results_history):
//
//   results_history_driver --version
//   results_history_driver --results-db DATABASE --history [N]
#include <iostream>
#include <string>

#include "benchmark/program/commands.h"
#include "benchmark/program/options.h"

int main(int argc, char** argv) {
  std::string first = argc > 1 ? argv[1] : "";
  if (first == "--version") {
    std::cout << "pacemeter 0.1.0\n";
    return 0;
  }
  if (argc < 4 || first != "--results-db" || std::string(argv[3]) != "--history")
    return 2;
  int64_t count = pacemeter::benchmark::kDefaultHistoryCount;
  if (argc > 4) {
    std::optional<int64_t> parsed = pacemeter::benchmark::ParsePositiveCount(argv[4]);
    if (!parsed)
      return 2;
    count = *parsed;
  }
  return pacemeter::benchmark::RunHistoryCommand(argv[2], count, std::cout, std::cerr);
}
