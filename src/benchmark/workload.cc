#include "benchmark/workload.h"

#include <array>

#include "benchmark/bzip2_workload.h"
#include "benchmark/json_workload.h"
#include "benchmark/nbody_workload.h"
#include "benchmark/sha1_workload.h"
#include "benchmark/sqlite_workload.h"
#include "benchmark/text_workload.h"

namespace pacemeter::benchmark {

// Reference throughputs. Each workload's figure was measured the same way,
// so that 1000 means "as fast as the reference machine" for every one:
//   machine   the project's build machine, "AMD EPYC" in /proc/cpuinfo,
//             2 logical processors
//   build     GCC 12, -O2 (the RelWithDebInfo build type)
//   method    bench/workload_bench --rounds 5 --seconds 0.8: the workload's
//             single-threaded phase through RunWorkloads, median of 5 rounds
//   date      2026-12-13
// The machine was shared with other builds at the time (load average about
// 13), so the same machine when quiet scores somewhat above 1000. Measure
// again on a quiet machine before comparing scores across releases.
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
