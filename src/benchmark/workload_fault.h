// The fault switch that proves each workload's verification works: in the
// test variant of the workloads library (pacemeter_workloads_with_faults,
// built with PACEMETER_WORKLOAD_FAULTS=1), the environment variable
// PACEMETER_FAULT_WORKLOAD=<name> makes that workload corrupt its own
// computed result, so that its real check must catch it:
//
//   PACEMETER_FAULT_WORKLOAD=sha1 -> sha1's RunUnit flips a digest byte,
//                                    its Verify() reports the mismatch
//
// The shipped library is built without the definition: there the answer is
// always false and the variable is never read, so no setting of a user's
// environment can make a correct run report a failure.
#ifndef PACEMETER_BENCHMARK_WORKLOAD_FAULT_H_
#define PACEMETER_BENCHMARK_WORKLOAD_FAULT_H_

#include <string_view>

namespace pacemeter::benchmark::internal {

// True when this build has the switch and it names the workload. Workloads
// ask once, when they are created, never in the measured loop.
[[nodiscard]] bool WorkloadFaultRequested(std::string_view workload);

}  // namespace pacemeter::benchmark::internal

#endif  // PACEMETER_BENCHMARK_WORKLOAD_FAULT_H_
