// Scores of runs measured against older references, worked out again.
//
// Up to format 3 a run document scored every phase against one thread of the
// reference machine, so that the reference machine itself scored about 2000
// multi-threaded on its two threads. From format 4 a multi-threaded phase is
// scored against all the reference machine's threads, and every workload
// says its category. The throughputs of the older runs are kept, so their
// scores follow from them:
//
//   RunDocument run = ReadRunDocument(json);  // format 3
//   RescoreRun(run);   // true: run.rescored, scores and categories as today's
#ifndef PACEMETER_BENCHMARK_WORKLOADS_SCORING_H_
#define PACEMETER_BENCHMARK_WORKLOADS_SCORING_H_

#include "benchmark/document/run_document.h"

namespace pacemeter::benchmark {

// Brings a document of format 3 or older to today's references: every phase
// of a workload this program knows is scored again from its throughput
// (ScoreOf; a phase stands for all threads when it is the multi-threaded
// phase or a scaling step above one thread), the summary scores follow, and
// every known workload gets its category. Sets `rescored` and returns true
// when the document has a workload this program knows; a document of
// format 4 or newer, or of none it knows, is left alone.
bool RescoreRun(RunDocument& run);

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_WORKLOADS_SCORING_H_
