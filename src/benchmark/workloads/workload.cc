#include "benchmark/workloads/workload.h"

#include <array>

#include "benchmark/workloads/bzip2_workload.h"
#include "benchmark/workloads/image_workload.h"
#include "benchmark/workloads/json_workload.h"
#include "benchmark/workloads/lua_workload.h"
#include "benchmark/workloads/nbody_workload.h"
#include "benchmark/workloads/nn_workload.h"
#include "benchmark/workloads/raytrace_workload.h"
#include "benchmark/workloads/regex_workload.h"
#include "benchmark/workloads/route_workload.h"
#include "benchmark/workloads/sha1_workload.h"
#include "benchmark/workloads/sqlite_workload.h"
#include "benchmark/workloads/text_workload.h"
#include "benchmark/workloads/xml_workload.h"
#include "benchmark/workloads/zstd_workload.h"

namespace pacemeter::benchmark {

// Reference throughputs. Every workload's two figures were measured the same
// way, so that 1000 means "as fast as the reference machine" for every one,
// on one thread and on all of its threads alike:
//   machine   the project's build machine: a virtual machine with 2 logical
//             processors whose CPUID brand is "Oxide Virtual Turin-like
//             Processor" ("AMD EPYC" in /proc/cpuinfo), otherwise idle
//   build     GCC 12, -O2 (the RelWithDebInfo build type)
//   method    10 default runs of pacemeter_x86_64 --json (rounds of fresh
//             worker processes, bench/repeatability_vs.sh build 10, beside
//             7-Zip's and sysbench's benchmarks); the median over the runs
//             of each workload's throughput on one thread and on two,
//             rounded to four significant figures
//   date      2026-12-14
// Documents of format 3 and older were scored against earlier figures (one
// thread for both phases); workloads/scoring.h scores them again.
// Figures change only with a release note: scores are compared across runs
// and machines, and a new reference would make every saved score stale.
std::span<const WorkloadDefinition> AllWorkloads() {
  // Built on first use, so no other static object's start-up order matters.
  static const std::array workloads = {
      Sha1WorkloadDefinition(),  Bzip2WorkloadDefinition(), SqliteWorkloadDefinition(),
      JsonWorkloadDefinition(),  TextWorkloadDefinition(),  NBodyWorkloadDefinition(),
      ZstdWorkloadDefinition(),  LuaWorkloadDefinition(),   RegexWorkloadDefinition(),
      RouteWorkloadDefinition(), ImageWorkloadDefinition(), RaytraceWorkloadDefinition(),
      XmlWorkloadDefinition(),   NnWorkloadDefinition()};
  return workloads;
}

std::string_view CategoryName(WorkloadCategory category) {
  return category == WorkloadCategory::kFloatingPoint ? "floating_point" : "integer";
}

double ScoreOf(const WorkloadDefinition& workload, double throughput, bool all_threads) {
  const double reference =
      all_threads ? workload.reference_multi_throughput : workload.reference_throughput;
  return reference > 0 ? throughput / reference * 1000 : 0;
}

const WorkloadDefinition* FindWorkload(std::string_view name) {
  for (const WorkloadDefinition& workload : AllWorkloads()) {
    if (workload.name == name)
      return &workload;
  }
  return nullptr;
}

}  // namespace pacemeter::benchmark
