// The run document's reader on arbitrary bytes (what --import, --compare
// and --html take from other machines), held to its own writer: whatever
// the reader accepts, written again and read back, is the same record, in
// the indented form the user reads and in the compact form the store keeps;
// and every figure it accepts is one a report can draw (finite, not
// negative). Anything it refuses is refused with InvalidRunDocument, never
// another exception or a crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "benchmark/document/run_document.h"
#include "fuzz/fuzz_util.h"

using namespace pacemeter;             // NOLINT: a program of its own, not a header
using namespace pacemeter::benchmark;  // NOLINT
using fuzz::Check;

namespace {

bool Drawable(double value) {
  return std::isfinite(value) && value >= 0;
}

void CheckPhase(const PhaseResult& phase) {
  Check(phase.threads >= 0 && phase.units >= 0, "a negative count was accepted");
  for (const double value : {phase.amount, phase.seconds, phase.throughput, phase.score})
    Check(Drawable(value), "a figure no report can draw was accepted");
  for (const double sample : phase.samples)
    Check(Drawable(sample), "a sample no report can draw was accepted");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  RunDocument read;
  try {
    read = ReadRunDocument(ParseRunJson(text));
  } catch (const InvalidRunDocument&) {
    return 0;
  }
  for (const WorkloadResult& workload : read.results.workloads) {
    for (const auto* phase : {&workload.single, &workload.multi}) {
      if (*phase)
        CheckPhase(**phase);
    }
    for (const PhaseResult& phase : workload.scaling)
      CheckPhase(phase);
  }
  // The writer writes the current format; the record read is re-stamped so
  // a format 1 document compares on what it holds.
  read.format = kRunDocumentFormat;
  const JsonObject written = WriteRunDocument(read);
  for (const JsonLayout layout : {JsonLayout::kIndented, JsonLayout::kCompact}) {
    RunDocument again;
    try {
      again = ReadRunDocument(ParseRunJson(DumpJson(written, layout)));
    } catch (const InvalidRunDocument&) {
      Check(false, "the reader refused what its writer wrote");
    }
    Check(again == read, "a document written and read back is another record");
  }
  return 0;
}
