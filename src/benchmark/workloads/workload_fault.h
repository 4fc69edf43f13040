// The fault switch that proves each workload's verification works: in the
// benchmark program's test twin, and in the tests, the environment variable
// PACEMETER_FAULT_WORKLOAD=<name> makes that workload corrupt its own
// computed result, so that its real check must catch it:
//
//   PACEMETER_FAULT_WORKLOAD=sha1 -> sha1's RunUnit flips a digest byte,
//                                    its Verify() reports the mismatch
//
// The workloads library defines the answer as always false
// (workload_fault.cc). The switch itself is one small file,
// workload_fault_switch.cc, built as an object library that only the test
// twin and the tests link: its definition, linked as an object, comes
// before the library's, so the linker never takes the library's. The
// shipped program does not contain it, so no setting of a user's
// environment can make a correct run report a failure.
#ifndef PACEMETER_BENCHMARK_WORKLOADS_WORKLOAD_FAULT_H_
#define PACEMETER_BENCHMARK_WORKLOADS_WORKLOAD_FAULT_H_

#include <string_view>

namespace pacemeter::benchmark::internal {

// True when this program has the switch and it names the workload.
// Workloads ask once, when they are created, never in the measured loop.
[[nodiscard]] bool WorkloadFaultRequested(std::string_view workload);

}  // namespace pacemeter::benchmark::internal

#endif  // PACEMETER_BENCHMARK_WORKLOADS_WORKLOAD_FAULT_H_
