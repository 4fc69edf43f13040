// The run's JSON document, as other programs and other machines hand it to
// us: checked field by field before anything stores or compares it.
//
// The benchmark program writes one document per run (`--json`, `--output`);
// the results store keeps it and `--import` takes it from other machines.
// Reading a document checks every field we use and its type, and stops at
// the first fault with one reason that names the field by its path:
//
//   ReadResultDocument(ParseResultJson(R"({"format": 2, ...})"))
//     -> throws "written by a newer pacemeter (format 2); this one reads format 1"
//   ReadResultDocument(ParseResultJson(R"({"format": 1, "program": {"name": 7}, ...})"))
//     -> throws "program.name: expected a string, found an integer"
//   ParseResultJson("[")
//     -> throws "not JSON: ..." (jansson's reason)
//
// Members this program does not know are ignored, so a document of the same
// format with more members still reads.
#ifndef PACEMETER_BENCHMARK_RESULT_DOCUMENT_H_
#define PACEMETER_BENCHMARK_RESULT_DOCUMENT_H_

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/json.h"
#include "benchmark/run_report.h"

namespace pacemeter::benchmark {

// The document format this program writes and the newest it reads.
inline constexpr int64_t kResultFormat = kDocumentFormat;

// A document that does not have the run document's shape; what() is the
// one-line reason.
class InvalidResultDocument : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ResultPhase {
  int64_t threads = 0;
  int64_t units = 0;
  double amount = 0;
  double seconds = 0;
  double throughput = 0;
  double score = 0;
};

struct ResultWorkload {
  std::string name;
  std::string unit;
  std::optional<std::string> failure;  // absent when the workload passed
  std::optional<ResultPhase> single;   // absent when the phase did not run
  std::optional<ResultPhase> multi;
};

struct ResultSystemEntry {
  int64_t id = 0;
  std::string key;                // "sysinfo_threads"; "" for keys without a name
  std::string label;
  std::optional<int64_t> integer;  // absent when the entry has no integer value
  std::string text;
};

// What the store and the comparison use of one document.
struct ResultDocument {
  int64_t format = 0;
  std::string program_name;
  std::string program_version;
  std::string architecture;
  std::string time;  // "2026-12-13T04:12:33Z"
  bool complete = false;
  int64_t threads = 0;
  std::vector<ResultSystemEntry> system;
  std::string topology;
  std::string machine_identifier;
  std::vector<ResultWorkload> workloads;
  std::optional<double> single_score;
  std::optional<double> multi_score;

  // The processor's name from the system table: the text of
  // "sysinfo_processor", else of "sysinfo_processorbrand", else "".
  [[nodiscard]] std::string ProcessorName() const;
};

// Reads a parsed document; InvalidResultDocument with the first fault.
[[nodiscard]] ResultDocument ReadResultDocument(const JsonObject& document);

// Parses a document's text; InvalidResultDocument when it is not JSON
// ("not JSON: <reason>") or its top level is no object ("not a JSON object").
// The shape is not checked yet: ReadResultDocument does that.
[[nodiscard]] JsonObject ParseResultJson(const std::string& text);

// "" when ReadResultDocument accepts the document, otherwise its reason.
[[nodiscard]] std::string CheckResultDocument(const JsonObject& document);

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_RESULT_DOCUMENT_H_
