// Fills a results database with COUNT runs through the results store, for
// the timing of --history on a large database (bench/results_history).
//
//   bench_results_fill DATABASE COUNT [TEMPLATE.json]
//
// Each run is the template document (a real `--json` output when given, a
// built-in document of the same shape otherwise) with its own time, one
// minute after the one before, and its own scores, imported 500 runs per
// transaction.
#include <jansson.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/json.h"
#include "benchmark/document/run_document.h"
#include "benchmark/results/results_store.h"

namespace {

using pacemeter::JsonObject;

// A document shaped like the program's: 6 workloads and a system table of
// 120 entries.
std::string BuiltInTemplate() {
  std::string system;
  for (int id = 1; id <= 120; ++id) {
    system += fmt::format(
        R"({}{{"id": {}, "key": "sysinfo_item{}", "label": "Item {}", "integer": {}, "text": "value of item {} on this machine"}})",
        id == 1 ? "" : ",", id, id, id, id * 7, id);
  }
  std::string workloads;
  const char* names[] = {"sha1", "bzip2", "sqlite", "json", "text", "nbody"};
  for (const char* name : names) {
    workloads += fmt::format(
        R"({}{{"name": "{}", "unit": "MiB/s", "failure": null,
           "single": {{"threads": 1, "units": 812, "amount": 812.0, "seconds": 0.8, "throughput": 1015.0, "score": 1000.0}},
           "multi": {{"threads": 2, "units": 1600, "amount": 1600.0, "seconds": 0.8, "throughput": 2000.0, "score": 1970.0}}}})",
        workloads.empty() ? "" : ",", name);
  }
  return fmt::format(
      R"({{"format": 1, "program": {{"name": "pacemeter", "version": "0.1.0", "architecture": "x86_64"}},
    "time": "2026-01-01T00:00:00Z", "complete": true, "threads": 2, "system": [{}],
    "topology": "1 Processor, 2 Cores", "features": {{"sse2": true, "avx2": true, "sha": false}},
    "machine_identifier": "0123456789abcdef", "workloads": [{}], "scores": {{"single": 1000.0, "multi": 1970.0}}}})",
      system, workloads);
}

void SetReal(json_t* object, const char* key, double value) {
  json_object_set_new(object, key, json_real(value));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: bench_results_fill DATABASE COUNT [TEMPLATE.json]\n";
    return 2;
  }
  std::string text = BuiltInTemplate();
  if (argc == 4) {
    std::ifstream in(argv[3], std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
  }
  int count = std::atoi(argv[2]);
  try {
    pacemeter::benchmark::ResultsStore store(argv[1]);
    std::vector<JsonObject> batch;
    for (int i = 0; i < count; ++i) {
      JsonObject document = pacemeter::benchmark::ParseRunJson(text);
      json_t* root = document.get();
      int minutes = i;
      std::string time =
          fmt::format("2026-{:02}-{:02}T{:02}:{:02}:00Z", minutes / (28 * 1440) % 12 + 1,
                      minutes / 1440 % 28 + 1, minutes / 60 % 24, minutes % 60);
      json_object_set_new(root, "time", json_string(time.c_str()));
      double factor = 0.9 + 0.2 * (i % 100) / 100.0;
      json_t* scores = json_object_get(root, "scores");
      SetReal(scores, "single", 1000.0 * factor);
      SetReal(scores, "multi", 1970.0 * factor);
      batch.push_back(document);
      if (batch.size() == 500 || i + 1 == count) {
        store.Import(batch);
        batch.clear();
      }
    }
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  return 0;
}
