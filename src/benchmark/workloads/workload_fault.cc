#include "benchmark/workloads/workload_fault.h"

namespace pacemeter::benchmark::internal {

// The shipped answer; the test twin links workload_fault_switch.cc instead.
bool WorkloadFaultRequested(std::string_view) {
  return false;
}

}  // namespace pacemeter::benchmark::internal
