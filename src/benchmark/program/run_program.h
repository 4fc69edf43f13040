// The benchmark program pacemeter_x86_64 as a function, which main.cc calls
// and the tests' twin of the program calls too. The launcher starts the
// program as "pacemeter_x86_64 --argv0 NAME ARGS..."; it reports the
// machine, runs the workloads and prints their scores, as text or as the
// run's JSON document.
//
// One start-up function does the process-wide setup once (SQLite's settings,
// the log level); then the program goes through named steps:
//
//   options  -> a results command (--history, --compare, --import,
//               --forget, --html) and exit, or:
//   system root (--sysroot) -> output check (can --output's file be
//   written?) -> assets (the archive beside the program)
//   -> machine (the system report) -> run (the rounds, every cell in a
//   worker: this program started again with --worker, schedule/worker.h)
//   -> save (--output, the results store) -> emit (text, JSON or CSV)
//
// A usage error is two lines on standard error, the problem and where to
// look:
//
//   pacemeter: unknown option "--bogus"
//   Try 'pacemeter --help'.
//
// Every complete run is saved in the results database
// (results/results_store.h) unless --no-save is given.
//
// Exit status: 0 done; 1 a workload failed (the others still ran), the
// document or standard output could not be written, the run could not be
// saved (it is still reported), a results command failed, or an error
// stopped the program; 2 a usage error; 128 + N signal N stopped the run
// (130 Ctrl-C, 143 SIGTERM, 129 SIGHUP; what finished is reported).
#ifndef PACEMETER_BENCHMARK_PROGRAM_RUN_PROGRAM_H_
#define PACEMETER_BENCHMARK_PROGRAM_RUN_PROGRAM_H_

namespace pacemeter::benchmark {

// The whole program; returns its exit status.
int ProgramMain(int argc, char** argv);

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_PROGRAM_RUN_PROGRAM_H_
