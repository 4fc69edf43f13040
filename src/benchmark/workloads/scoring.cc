#include "benchmark/workloads/scoring.h"

#include <optional>

#include "benchmark/workloads/workload.h"

namespace pacemeter::benchmark {

bool RescoreRun(RunDocument& run) {
  if (run.format >= 4)
    return false;
  // To the digits the document keeps, as every score read from one.
  const auto rescore = [](const WorkloadDefinition& definition, PhaseResult& phase,
                          bool all_threads) {
    phase.score = RoundToDocumentDigits(ScoreOf(definition, phase.throughput, all_threads));
  };
  bool known = false;  // a document of no workload this program knows is left alone
  for (WorkloadResult& workload : run.results.workloads) {
    const WorkloadDefinition* definition = FindWorkload(workload.name);
    if (definition == nullptr)
      continue;
    known = true;
    workload.category = std::string(CategoryName(definition->category));
    if (workload.single)
      rescore(*definition, *workload.single, false);
    if (workload.multi)
      rescore(*definition, *workload.multi, true);
    for (PhaseResult& step : workload.scaling)
      rescore(*definition, step, step.threads > 1);
  }
  if (!known)
    return false;
  run.results.single_score = SummaryScore(run.results, false);
  run.results.multi_score = SummaryScore(run.results, true);
  run.rescored = true;
  return true;
}

}  // namespace pacemeter::benchmark
