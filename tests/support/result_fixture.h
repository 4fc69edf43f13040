// Run documents for the results tests: a valid document, with the members
// the tests vary given as arguments.
//
//   ResultJson({.time = "2026-12-13T04:12:33Z", .single = 1002.5})
//     -> {"format": 4, "program": {...}, "time": "2026-12-13T04:12:33Z", ...}
#ifndef PACEMETER_TESTS_SUPPORT_RESULT_FIXTURE_H_
#define PACEMETER_TESTS_SUPPORT_RESULT_FIXTURE_H_

#include <optional>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "base/json.h"
#include "benchmark/document/run_document.h"

namespace pacemeter::test {

struct ResultFixture {
  std::string time = "2026-12-13T04:12:33Z";
  std::string processor = "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz";
  std::string machine = "5f0c2a";
  double single = 1000.0;  // sha1's single score; nbody's is twice it
  double multi = 1900.0;
  bool complete = true;
  // 1: as the program wrote documents before samples; 2: before rounds; 3:
  // before the multi-threaded references (its scores are worked out again
  // when read, workloads/scoring.h)
  int format = benchmark::kRunDocumentFormat;
  std::string label = "laptop";
};

// The document as JSON text: two workloads (sha1 and nbody), a system table
// of three entries, summary scores from the arguments; from format 2 on,
// a label, the run's kind and three samples a phase; from format 3 on, no
// schedule and no drift; from format 4 on, the workloads' categories.
inline std::string ResultJson(const ResultFixture& fixture = {}) {
  const bool since2 = fixture.format >= 2;
  const bool since3 = fixture.format >= 3;
  const bool since4 = fixture.format >= 4;
  const std::string phase_end = since3 ? R"(, "drift": null)" : "";
  return fmt::format(
      R"({{
  "format": {format},
  "program": {{"name": "pacemeter", "version": "0.1.0", "architecture": "x86_64"}},
  "time": "{time}",
  "complete": {complete},
  "threads": 2,{since2_run}{since3_run}
  "system": [
    {{"id": 8, "key": "sysinfo_processorbrand", "label": "Processor Brand", "integer": null, "text": "{processor}"}},
    {{"id": 12, "key": "sysinfo_threads", "label": "Threads", "integer": 2, "text": "2"}},
    {{"id": 35, "key": "", "label": "", "integer": null, "text": ""}}
  ],
  "topology": "1 Processor, 2 Cores",
  "features": {{"sse2": true, "avx2": false}},
  "machine_identifier": "{machine}",
  "workloads": [
    {{"name": "sha1", "unit": "MiB/s",{sha1_category} "failure": null,
     "single": {{"threads": 1, "units": 812, "amount": 812.0, "seconds": 0.8, "throughput": 1015.0, "score": {single}{since2_single}}},
     "multi": {{"threads": 2, "units": 1600, "amount": 1600.0, "seconds": 0.8, "throughput": 2000.0, "score": {multi}{since2_multi}}}{since2_scaling}}},
    {{"name": "nbody", "unit": "steps/s",{nbody_category} "failure": null,
     "single": {{"threads": 1, "units": 10, "amount": 10, "seconds": 0.8, "throughput": 12.5, "score": {single2}{since2_nbody}}},
     "multi": null{since2_scaling}}}
  ],
  "scores": {{"single": {single}, "multi": {multi}}}{since2_end}{since4_end}
}}
)",
      fmt::arg("format", fixture.format), fmt::arg("time", fixture.time),
      fmt::arg("complete", fixture.complete ? "true" : "false"),
      fmt::arg("processor", fixture.processor), fmt::arg("machine", fixture.machine),
      fmt::arg("single", fixture.single), fmt::arg("multi", fixture.multi),
      fmt::arg("single2", fixture.single * 2),
      fmt::arg("since2_run", since2 ? fmt::format(R"(
  "label": "{}",
  "kind": {{"quick": false, "workloads": [], "samples": 3, "sample_seconds": 0.25, "scaling": false}},)",
                                                  fixture.label)
                                    : ""),
      fmt::arg("since2_single",
               since2 ? R"(, "samples": [1010.0, 1015.0, 1020.0], "load": null)" + phase_end : ""),
      fmt::arg("since2_multi",
               since2 ? R"(, "samples": [1990.0, 2000.0, 2010.0], "load": null)" + phase_end : ""),
      fmt::arg("since2_nbody",
               since2 ? R"(, "samples": [12.5, 12.4, 12.6], "load": null)" + phase_end : ""),
      fmt::arg("since3_run", since3 ? R"(
  "schedule": null,)"
                                    : ""),
      fmt::arg("sha1_category", since4 ? R"( "category": "integer",)" : ""),
      fmt::arg("nbody_category", since4 ? R"( "category": "floating_point",)" : ""),
      fmt::arg("since4_end", since4 ? R"(,
  "rescored": false)"
                                    : ""),
      fmt::arg("since2_scaling", since2 ? R"(, "scaling": [])" : ""),
      fmt::arg("since2_end", since2 ? R"(,
  "disturbance": null)"
                                    : ""));
}

// The results of a run, built in code: a phase, a workload, and a run that
// was stopped with one workload passed, one failed and one not finished.
inline benchmark::PhaseResult Phase(unsigned threads, double throughput, double score) {
  return {.threads = threads,
          .units = 40,
          .amount = throughput * 0.5,
          .seconds = 0.5,
          .throughput = throughput,
          .score = score};
}

inline benchmark::WorkloadResult Workload(std::string name,
                                          std::string unit,
                                          std::optional<benchmark::PhaseResult> single,
                                          std::optional<benchmark::PhaseResult> multi,
                                          std::optional<std::string> failure = std::nullopt) {
  benchmark::WorkloadResult workload;
  workload.name = std::move(name);
  workload.unit = std::move(unit);
  workload.single = single;
  workload.multi = multi;
  workload.failure = std::move(failure);
  return workload;
}

// sha1 passed, bzip2 failed with a reason that holds an escape sequence,
// nbody was stopped before its multi-threaded phase.
inline benchmark::RunResult StoppedRun() {
  benchmark::RunResult result;
  result.workloads = {
      Workload("sha1", "MiB/s", Phase(1, 1015.25, 1002.3), Phase(2, 2010.5, 1980.14)),
      Workload("bzip2", "MiB/s", Phase(1, 20, 990), std::nullopt,
               "round trip differs at byte 12\x1b[2J"),
      Workload("nbody", "steps/s", Phase(1, 300000, 1010), std::nullopt),
  };
  result.single_score = 1006.1;
  result.multi_score = 1980.14;
  result.complete = false;
  return result;
}

inline JsonObject ResultObject(const ResultFixture& fixture = {}) {
  return JsonObject::Parse(ResultJson(fixture));
}

}  // namespace pacemeter::test

#endif  // PACEMETER_TESTS_SUPPORT_RESULT_FIXTURE_H_
