#include "benchmark/workloads/workload.h"

#include <array>

#include "benchmark/workloads/aes_workload.h"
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

// Reference throughputs: 1000 means "as fast as the reference machine" for
// every workload, on one thread and on both of its threads alike.
//   machine   the project's build machine on 2026-12-13: a virtual machine
//             with 2 logical processors whose CPUID brand was "Oxide Virtual
//             Turin-like Processor" ("AMD EPYC" in /proc/cpuinfo), idle;
//             GCC 12, -O2 (the RelWithDebInfo build type)
//   single    of sha1, bzip2, sqlite, json, text and nbody: measured there,
//             5 default runs of pacemeter_x86_64 --json (0.8 s per phase),
//             the median of each workload's single-threaded throughput
//   the rest  every two-thread figure, and both figures of the later
//             workloads, come from one idle sitting on 2026-12-14 on the
//             build machine, whose host then gave it an Intel Xeon (family
//             6, model 167), so it was no longer the reference machine:
//             10 default runs (bench/repeatability_vs.sh build 10), the
//             median of each throughput, divided by that machine's level
//             against the reference machine, the geometric mean over the
//             first six of (its single-threaded median / the reference
//             figure) = 1.0439; four significant figures. So that machine
//             scores on its new workloads, on average, what it scores on the
//             first six, and its two-thread scores stand on the same level.
//   aes       the same machine on 2026-12-14, another idle sitting: the
//             medians of 5 runs of --workload aes alone, divided by 1.0439.
// Documents of format 3 and older were scored against one thread in both
// phases; workloads/scoring.h scores them again.
// Figures change only with a release note: scores are compared across runs
// and machines, and a new reference would make every saved score stale.
// ReferenceFiguresDate moves with them.
std::string_view ReferenceFiguresDate() {
  return "2026-12-14";
}

std::span<const WorkloadDefinition> AllWorkloads() {
  // Built on first use, so no other static object's start-up order matters.
  static const std::array workloads = {
      Sha1WorkloadDefinition(),  Bzip2WorkloadDefinition(), SqliteWorkloadDefinition(),
      JsonWorkloadDefinition(),  TextWorkloadDefinition(),  NBodyWorkloadDefinition(),
      ZstdWorkloadDefinition(),  LuaWorkloadDefinition(),   RegexWorkloadDefinition(),
      RouteWorkloadDefinition(), ImageWorkloadDefinition(), RaytraceWorkloadDefinition(),
      XmlWorkloadDefinition(),   AesWorkloadDefinition(),   NnWorkloadDefinition()};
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
