#include "benchmark/workloads/scoring.h"

#include <optional>

#include "benchmark/workloads/workload.h"

namespace pacemeter::benchmark {

bool RescoreRun(RunDocument& run) {
  if (run.format >= 4)
    return false;
  bool changed = false;
  const auto rescore = [&changed](const WorkloadDefinition& definition, PhaseResult& phase,
                                  bool all_threads) {
    // To the digits the document keeps, as every score read from one.
    const double score = RoundToDocumentDigits(ScoreOf(definition, phase.throughput, all_threads));
    changed = changed || score != phase.score;
    phase.score = score;
  };
  for (WorkloadResult& workload : run.results.workloads) {
    const WorkloadDefinition* definition = FindWorkload(workload.name);
    if (definition == nullptr)
      continue;
    workload.category = std::string(CategoryName(definition->category));
    changed = true;
    if (workload.single)
      rescore(*definition, *workload.single, false);
    if (workload.multi)
      rescore(*definition, *workload.multi, true);
    for (PhaseResult& step : workload.scaling)
      rescore(*definition, step, step.threads > 1);
  }
  if (!changed)
    return false;
  run.results.single_score = SummaryScore(run.results, false);
  run.results.multi_score = SummaryScore(run.results, true);
  run.rescored = true;
  return true;
}

}  // namespace pacemeter::benchmark
