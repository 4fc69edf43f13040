// The "json" workload: the library's JSON helpers (jansson underneath) parse
// a generated document of nested records and dump it again. One unit is one
// parse and one dump of the whole document (about 100 KiB); amount: its
// size in MiB.
//
// The document is written when the workload is created by a writer of its
// own, in exactly the layout JsonObject::Dump() gives (2-space indent,
// members in order), so every unit's dump must equal the input byte for
// byte:
//   "dump differs from the document at byte 5120"
#ifndef PACEMETER_BENCHMARK_WORKLOADS_JSON_WORKLOAD_H_
#define PACEMETER_BENCHMARK_WORKLOADS_JSON_WORKLOAD_H_

#include <cstdint>
#include <string>

#include "benchmark/workloads/workload.h"

namespace pacemeter::benchmark {

[[nodiscard]] WorkloadDefinition JsonWorkloadDefinition();

namespace internal {

inline constexpr int kJsonRecords = 200;

// The document of the workload created with `seed`: {"format": 1,
// "records": [...]} with kJsonRecords records of numbers, strings
// (some non-ASCII), booleans, null, a nested object and nested arrays.
[[nodiscard]] std::string MakeJsonDocument(uint64_t seed);

}  // namespace internal

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_WORKLOADS_JSON_WORKLOAD_H_
