/*
 * A workload corrupts its own result only in builds with PACEMETER_WORKLOAD_FAULTS nonzero, and
 * only when PACEMETER_FAULT_WORKLOAD names exactly that workload.
 */
#include "benchmark/workload_fault.h"

#include <cstdlib>

namespace pacemeter::benchmark::internal {

#if defined(PACEMETER_WORKLOAD_FAULTS) && PACEMETER_WORKLOAD_FAULTS
bool WorkloadFaultRequested(std::string_view workload) {
  const char* named = std::getenv("PACEMETER_FAULT_WORKLOAD");
  return named != nullptr && workload == named;
}
#else
bool WorkloadFaultRequested(std::string_view) {
  return false;
}
#endif

}  // namespace pacemeter::benchmark::internal
