// Every cell of a round in a process of its own: the program starts itself
// again (exec of its own file, so the heap, the allocator's arenas, the
// page state and the address-space layout are new each time) as a worker
// that measures one cell and hands it back as a run document on its
// standard output:
//
//   pacemeter_x86_64 --worker --workload sha1 --threads 2 --samples 3
//       --sample-seconds 0.1 --processors 0,1 --watch 1 --parent 4711
//   -> {"format": 3, ..., "schedule": {..., "pinned": true, ...},
//       "workloads": [{"name": "sha1", ..., "single": {the cell's phase}}]}
//
// The worker makes its input from the workload's fixed seed (not timed),
// warms up, takes its samples with the monitor's readings around them, and
// verifies. It dies with the program that started it (PR_SET_PDEATHSIG),
// and Ctrl-C at the terminal ends it with the rest of the foreground group.
//
// The parent side (ProcessCellRunner) reads the document and waits; a worker
// that crashes or is killed by a signal, ends without a readable document,
// or runs past its deadline (it is killed then) becomes the cell's failure
// with that reason.
#ifndef PACEMETER_BENCHMARK_SCHEDULE_WORKER_H_
#define PACEMETER_BENCHMARK_SCHEDULE_WORKER_H_

#include <atomic>
#include <string>
#include <vector>

#include "benchmark/schedule/scheduler.h"

namespace pacemeter::benchmark {

// The first argument that makes the program a worker.
inline constexpr char kWorkerFlag[] = "--worker";

// The arguments that start a worker for `request` (after the program's own
// name), given the parent's process id.
[[nodiscard]] std::vector<std::string> WorkerArguments(const CellRequest& request, int parent);

// The worker: `args` are the program's arguments after kWorkerFlag. Writes
// the document to standard output; returns the exit status (0 when the
// document was written, whatever the cell's outcome; 2 for arguments it
// cannot read).
int WorkerMain(const std::vector<std::string>& args);

class ProcessCellRunner : public CellRunner {
 public:
  // Workers are `program` started with `prefix` and then WorkerArguments:
  // by default the running program's own file (/proc/self/exe) and no
  // prefix. `stop` (non-zero: stop) ends a worker in flight.
  explicit ProcessCellRunner(const std::atomic<int>* stop = nullptr,
                             std::string program = "/proc/self/exe",
                             std::vector<std::string> prefix = {});

  CellReply Run(const CellRequest& request) override;

  // Workers started so far.
  [[nodiscard]] int started() const { return started_; }

 private:
  const std::atomic<int>* stop_;
  std::string program_;
  std::vector<std::string> prefix_;
  int started_ = 0;
};

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_SCHEDULE_WORKER_H_
