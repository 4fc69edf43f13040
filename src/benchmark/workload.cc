#include "benchmark/workload.h"

#include <array>

#include "benchmark/bzip2_workload.h"
#include "benchmark/json_workload.h"
#include "benchmark/nbody_workload.h"
#include "benchmark/sha1_workload.h"
#include "benchmark/sqlite_workload.h"
#include "benchmark/text_workload.h"

namespace pacemeter::benchmark {

std::span<const WorkloadDefinition> AllWorkloads() {
  // Built on first use, so no other static object's start-up order matters.
  static const std::array<WorkloadDefinition, 6> workloads = {
      Sha1WorkloadDefinition(), Bzip2WorkloadDefinition(), SqliteWorkloadDefinition(),
      JsonWorkloadDefinition(), TextWorkloadDefinition(),  NBodyWorkloadDefinition()};
  return workloads;
}

const WorkloadDefinition* FindWorkload(std::string_view name) {
  for (const WorkloadDefinition& workload : AllWorkloads()) {
    if (workload.name == name)
      return &workload;
  }
  return nullptr;
}

}  // namespace pacemeter::benchmark
