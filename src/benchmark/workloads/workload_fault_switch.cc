/*
 * Reads PACEMETER_FAULT_WORKLOAD on each call; returns true only when it exactly equals the
 * workload's name.
 */
#include <cstdlib>

#include "benchmark/workloads/workload_fault.h"

namespace pacemeter::benchmark::internal {

bool WorkloadFaultRequested(std::string_view workload) {
  const char* named = std::getenv("PACEMETER_FAULT_WORKLOAD");
  return named != nullptr && workload == named;
}

}  // namespace pacemeter::benchmark::internal
