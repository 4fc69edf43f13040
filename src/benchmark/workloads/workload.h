// The benchmark's workloads: each a fixed unit of work that the harness
// repeats for a time budget, on one thread and then on several.
//
// A workload is described once by a WorkloadDefinition; the harness makes one
// Workload object per thread (each with its own data, from its own seed) and
// calls RunUnit() until the budget is spent, then Verify() once:
//
//   const WorkloadDefinition* sha1 = FindWorkload("sha1");
//   std::unique_ptr<Workload> w = sha1->create(/*seed=*/1);
//   double amount = w->RunUnit();      // 1.0 (MiB hashed)
//   std::string error = w->Verify();   // "" when every digest was right
#ifndef PACEMETER_BENCHMARK_WORKLOADS_WORKLOAD_H_
#define PACEMETER_BENCHMARK_WORKLOADS_WORKLOAD_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace pacemeter::benchmark {

// One thread's copy of a workload, with its own input and output buffers.
// Creating it prepares the input; the time of that is not measured.
class Workload {
 public:
  virtual ~Workload() = default;
  // Runs one fixed unit of work and returns the amount done in the
  // definition's unit (MiB, rows, steps...). Never throws for a wrong result:
  // it records it for Verify().
  virtual double RunUnit() = 0;
  // "" when every unit run so far produced the expected result; otherwise
  // one line saying what was wrong ("digest of buffer 3 is 5e2a..., expected
  // 0b7f...").
  [[nodiscard]] virtual std::string Verify() = 0;
};

// What kind of work a workload mostly is: the integer and floating-point
// sub-scores are each a geometric mean over the workloads of one kind.
enum class WorkloadCategory { kInteger, kFloatingPoint };

// "integer" or "floating_point": the category's name in documents, the
// store, CSV and JSON (document/run_document.h: kCategories).
[[nodiscard]] std::string_view CategoryName(WorkloadCategory category);

struct WorkloadDefinition {
  std::string_view name;         // "sha1": the name --workload takes
  std::string_view description;  // one line for --list-workloads
  std::string_view unit;         // the throughput's unit: "MiB/s", "rows/s"
  WorkloadCategory category;
  // Throughput (in `unit`) of one thread on the reference machine, so that
  // a single-threaded score = throughput / reference_throughput x 1000.
  // Where the figures come from is written in workload.cc.
  double reference_throughput;
  // Throughput of all the reference machine's threads together (2), for the
  // multi-threaded score: the reference machine scores 1000 in both.
  double reference_multi_throughput;
  std::function<std::unique_ptr<Workload>(uint64_t seed)> create;
};

// The day the reference figures above were last taken, "2026-12-14":
// --version names it, so a score can be matched with its references.
[[nodiscard]] std::string_view ReferenceFiguresDate();

// Every workload, in the order runs and reports use.
[[nodiscard]] std::span<const WorkloadDefinition> AllWorkloads();
// The workload of that name, or nullptr.
[[nodiscard]] const WorkloadDefinition* FindWorkload(std::string_view name);

// The score of a throughput: against one reference thread for a phase that
// stands for one thread (`all_threads` false), against all the reference
// machine's threads otherwise. 0 for a throughput of 0.
[[nodiscard]] double ScoreOf(const WorkloadDefinition& workload,
                             double throughput,
                             bool all_threads);

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_WORKLOADS_WORKLOAD_H_
