// Run documents for the results tests: a valid document, with the members
// the tests vary given as arguments.
//
//   ResultJson({.time = "2026-12-13T04:12:33Z", .single = 1002.5})
//     -> {"format": 1, "program": {...}, "time": "2026-12-13T04:12:33Z", ...}
#ifndef PACEMETER_TESTS_SUPPORT_RESULT_FIXTURE_H_
#define PACEMETER_TESTS_SUPPORT_RESULT_FIXTURE_H_

#include <string>

#include <fmt/format.h>

#include "base/json.h"

namespace pacemeter::test {

struct ResultFixture {
  std::string time = "2026-12-13T04:12:33Z";
  std::string processor = "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz";
  std::string machine = "5f0c2a";
  double single = 1000.0;  // sha1's single score; nbody's is twice it
  double multi = 1900.0;
  bool complete = true;
  int format = 2;  // 1: as the program wrote documents before samples
  std::string label = "laptop";
};

// The document as JSON text: two workloads (sha1 and nbody), a system table
// of three entries, summary scores from the arguments; from format 2 on,
// a label, the run's kind and three samples a phase.
inline std::string ResultJson(const ResultFixture& fixture = {}) {
  const bool since2 = fixture.format >= 2;
  return fmt::format(
      R"({{
  "format": {format},
  "program": {{"name": "pacemeter", "version": "0.1.0", "architecture": "x86_64"}},
  "time": "{time}",
  "complete": {complete},
  "threads": 2,{since2_run}
  "system": [
    {{"id": 8, "key": "sysinfo_processorbrand", "label": "Processor Brand", "integer": null, "text": "{processor}"}},
    {{"id": 12, "key": "sysinfo_threads", "label": "Threads", "integer": 2, "text": "2"}},
    {{"id": 35, "key": "", "label": "", "integer": null, "text": ""}}
  ],
  "topology": "1 Processor, 2 Cores",
  "features": {{"sse2": true, "avx2": false}},
  "machine_identifier": "{machine}",
  "workloads": [
    {{"name": "sha1", "unit": "MiB/s", "failure": null,
     "single": {{"threads": 1, "units": 812, "amount": 812.0, "seconds": 0.8, "throughput": 1015.0, "score": {single}{since2_single}}},
     "multi": {{"threads": 2, "units": 1600, "amount": 1600.0, "seconds": 0.8, "throughput": 2000.0, "score": {multi}{since2_multi}}}{since2_scaling}}},
    {{"name": "nbody", "unit": "steps/s", "failure": null,
     "single": {{"threads": 1, "units": 10, "amount": 10, "seconds": 0.8, "throughput": 12.5, "score": {single2}{since2_nbody}}},
     "multi": null{since2_scaling}}}
  ],
  "scores": {{"single": {single}, "multi": {multi}}}{since2_end}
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
               since2 ? R"(, "samples": [1010.0, 1015.0, 1020.0], "load": null)" : ""),
      fmt::arg("since2_multi",
               since2 ? R"(, "samples": [1990.0, 2000.0, 2010.0], "load": null)" : ""),
      fmt::arg("since2_nbody", since2 ? R"(, "samples": [12.5, 12.4, 12.6], "load": null)" : ""),
      fmt::arg("since2_scaling", since2 ? R"(, "scaling": [])" : ""),
      fmt::arg("since2_end", since2 ? R"(,
  "disturbance": null)"
                                    : ""));
}

inline JsonObject ResultObject(const ResultFixture& fixture = {}) {
  return JsonObject::Parse(ResultJson(fixture));
}

}  // namespace pacemeter::test

#endif  // PACEMETER_TESTS_SUPPORT_RESULT_FIXTURE_H_
