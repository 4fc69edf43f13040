// The run document: the one record of a benchmark run, from the moment the
// program measures it to every place that shows, stores or compares it.
//
// Each layer fills its own section: the program the header, the system
// collector the machine (SystemReport), the harness the results
// (RunResult). The document is written as JSON in one place
// (WriteRunDocument, then DumpJson) and read back in one place
// (ReadRunDocument), which checks every field it keeps and stops at the
// first fault with one reason that names the field by its path:
//
//   RunDocument run = ...;                              // filled by the program
//   std::string text = DumpJson(WriteRunDocument(run)); // {"format": 3, ...}
//   ReadRunDocument(ParseRunJson(text))                  // the same record
//
//   ReadRunDocument(ParseRunJson(R"({"format": 5, ...})"))
//     -> throws "written by a newer pacemeter (format 5); this one reads format 4"
//   ReadRunDocument(ParseRunJson(R"({"format": 4, "program": {"name": 7}, ...})"))
//     -> throws "program.name: expected a string, found an integer"
//   ParseRunJson("[")  -> throws "not JSON: ..." (jansson's reason)
//
// Members the reader does not know are ignored, so a document of the same
// format with more members still reads. Reals are kept to 12 significant
// digits (kRealDigits) on both sides, so a score read back, stored or shown
// is exactly the number the text says.
#ifndef PACEMETER_BENCHMARK_DOCUMENT_RUN_DOCUMENT_H_
#define PACEMETER_BENCHMARK_DOCUMENT_RUN_DOCUMENT_H_

#include <cstdint>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/json.h"
#include "benchmark/statistics/statistics.h"

namespace pacemeter::benchmark {

// The shape version this program writes and the newest it reads.
inline constexpr int64_t kRunDocumentFormat = 4;

// Significant digits of every real number in the document.
inline constexpr int kRealDigits = 12;

// The most samples a phase takes (--samples, the harness) and a document may
// hold: a comparison weighs every sample of one run against every sample of
// the other.
inline constexpr unsigned kMaxSamples = 1000;

// The longest label a run may have, in bytes (--label, a document read): a
// name for listings, where a longer one would only flood them.
inline constexpr size_t kMaxLabelBytes = 256;

// ---- The results section (the harness fills it) ----------------------------

// What the machine did besides the phase while it ran (monitor/): each
// figure absent where the machine does not tell.
struct PhaseLoad {
  std::optional<double> own_share = {};  // of the processor time the phase's threads could have had
  std::optional<double> other_share = {};  // taken by other processes of what the threads could use
  std::optional<double> steal_share = {};  // of all processor time, taken by the hypervisor
  std::optional<int64_t> throttle_events = {};
  // Share below the rated clock after the phase (monitor.h).
  std::optional<double> frequency_drop = {};
  // What disturbed the phase, in plain words; absent when nothing did.
  std::optional<std::string> disturbance = {};

  bool operator==(const PhaseLoad&) const = default;
};

// How a phase's rounds moved with time (statistics.h: TrendOf): its change
// from the first round to the last, relative to the score, and the p-value of
// "no trend".
struct PhaseDrift {
  double change = 0;  // -0.08: fell by 8 %
  double p_value = 1;

  bool operator==(const PhaseDrift&) const = default;
};

// What one phase (one thread, or N threads together) measured. From format
// 3 on a phase is a cell measured once in every round, each time in a fresh
// process: its samples are the rounds' values in round order (each the
// median of that round's few samples), so its interval and every comparison
// stand on the variation between processes and rounds.
struct PhaseResult {
  int64_t threads = 0;
  int64_t units = 0;      // measured RunUnit() calls, all threads together
  double amount = 0;      // their summed amounts, in the workload's unit
  double seconds = 0;     // wall time of the measured samples
  double throughput = 0;  // the median of the samples
  double score = 0;       // throughput / reference x 1000
  // The throughput of each timed sample, in order; empty in documents of
  // format 1, which measured a phase once.
  std::vector<double> samples = {};
  std::optional<PhaseLoad> load = {};    // absent where it was not watched; all rounds pooled
  std::optional<PhaseDrift> drift = {};  // from format 3, with three rounds or more

  bool operator==(const PhaseResult&) const = default;
};

// The kinds of work the sub-scores are taken over, as documents, the
// store, CSV and JSON name them.
inline constexpr std::string_view kIntegerCategory = "integer";
inline constexpr std::string_view kFloatingPointCategory = "floating_point";
inline constexpr std::string_view kCategories[] = {kIntegerCategory, kFloatingPointCategory};

// A category as text says it: "integer", "floating point".
[[nodiscard]] std::string CategoryLabel(std::string_view category);

struct WorkloadResult {
  std::string name = {};
  std::string unit = {};
  // One of kCategories (from format 4; filled in by RescoreRun for the
  // workloads of older documents); absent for a workload this program does
  // not know.
  std::optional<std::string> category = {};
  // The reason of a failed workload; absent when it passed. A failed
  // workload's scores are not counted in the summary.
  std::optional<std::string> failure = {};
  std::optional<PhaseResult> single = {};  // absent when not run (stopped, failed)
  std::optional<PhaseResult> multi = {};
  // A scaling run's phases at 1, 2, 4, ... threads; empty otherwise.
  std::vector<PhaseResult> scaling = {};

  bool operator==(const WorkloadResult&) const = default;
};

struct RunResult {
  std::vector<WorkloadResult> workloads = {};
  // Geometric means over the workloads that passed; absent when none did.
  std::optional<double> single_score = {};
  std::optional<double> multi_score = {};
  bool complete = true;  // false when the run was stopped early

  // The workload of that name, or nullptr.
  [[nodiscard]] const WorkloadResult* Find(std::string_view name) const;

  bool operator==(const RunResult&) const = default;
};

// ---- The machine section (the system collector fills it) -------------------

struct SystemEntry {
  int64_t id = 0;
  std::string key = {};                 // "sysinfo_threads"; "" for an unnamed key
  std::string label = {};               // the catalog's text of `key`
  std::optional<int64_t> integer = {};  // absent when the entry has no integer value
  std::string text = {};

  bool operator==(const SystemEntry&) const = default;
};

struct SystemReport {
  std::vector<SystemEntry> entries = {};  // ascending id
  std::string topology = {};
  // Processor feature flags by name, in the order of the feature record.
  std::vector<std::pair<std::string, bool>> features = {};
  std::string machine_identifier = {};

  // The processor's name: the text of "sysinfo_processor", else of
  // "sysinfo_processorbrand", else "".
  [[nodiscard]] std::string ProcessorName() const;

  bool operator==(const SystemReport&) const = default;
};

// ---- The whole document -----------------------------------------------------

struct ProgramInfo {
  std::string name = "pacemeter";
  std::string version = {};       // "0.1.0"
  std::string architecture = {};  // the program's own: "x86_64" or "x86_32"

  bool operator==(const ProgramInfo&) const = default;
};

// What kind of run it was, so that only runs of one kind are compared as
// alike.
struct RunKind {
  bool quick = false;
  std::vector<std::string> workloads = {};  // as named; empty: all of them
  int64_t samples = 0;                      // per phase
  double sample_seconds = 0;
  bool scaling = false;

  bool operator==(const RunKind&) const = default;
};

// How the rounds of a run were scheduled (format 3 on). A round runs every
// cell (a workload at one thread count) once, in a fresh process, in an order
// shuffled from `order_seed` and the round's number (ShuffledOrder in
// schedule/); the rounds go on until every score is as sure as `precision`
// asks, the time budget is spent or the most rounds have run.
struct RunSchedule {
  int64_t rounds = 0;      // that every cell still running completed
  int64_t order_seed = 0;  // 0 to 2^63 - 1
  double precision = 0;    // the ± asked of every score, 0.01 for 1 %
  // Why the rounds ended: "precision" (every score as sure as asked),
  // "budget" (the time ran out), "rounds" (the most rounds ran), "stopped"
  // (a signal), "failed" (every workload failed).
  std::string stop = {};
  // Whether every cell ran pinned: a single-threaded cell to one processor,
  // round r to processors[r mod n], a multi-threaded cell's thread i to
  // processors[i mod n]. Unpinned, `pinning` says why.
  bool pinned = false;
  std::vector<int64_t> processors = {};
  std::optional<std::string> pinning = {};

  bool operator==(const RunSchedule&) const = default;
};

struct RunDocument {
  int64_t format = kRunDocumentFormat;
  ProgramInfo program;
  std::string time = {};             // UTC start of the run, IsoUtcTime: "2026-12-13T04:12:33Z"
  int64_t threads = 0;               // of the multi-threaded phase; 0 when no workload runs
  std::string label = {};            // the run's name, the host name by default; "" in format 1
  std::optional<RunKind> kind = {};  // absent in format 1, which did not say
  SystemReport system = {};
  RunResult results = {};
  std::optional<RunSchedule> schedule = {};  // absent before format 3 and without workloads
  // What disturbed the run, in one line (monitor.h: RunDisturbance::Summary);
  // absent when nothing did or nothing was watched, and in format 1.
  std::optional<std::string> disturbance = {};
  // Whether the scores were worked out again from the throughputs, against
  // references newer than those the run was measured with (RescoreRun in
  // workloads/).
  bool rescored = false;

  bool operator==(const RunDocument&) const = default;
};

// A text that does not read as a run document; what() is the one-line reason.
class InvalidRunDocument : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "2026-12-13T04:12:33Z". A clock outside the years 0000 to 9999 (a broken
// one) gives the nearest time that has this layout.
[[nodiscard]] std::string IsoUtcTime(std::time_t time);

// The document as JSON: "format", "program", "time", "complete", "threads",
// "label", "kind", "schedule", "system", "topology", "features",
// "machine_identifier", "workloads", "scores", "disturbance", "rescored", in that order. Texts are
// made valid UTF-8 (JsonText).
[[nodiscard]] JsonObject WriteRunDocument(const RunDocument& document);

// Parses a document's text; InvalidRunDocument when it is not JSON
// ("not JSON: <reason>") or its top level is no object ("not a JSON object").
// The shape is ReadRunDocument's to check.
[[nodiscard]] JsonObject ParseRunJson(const std::string& text);

// Reads a parsed document; InvalidRunDocument with the first fault.
[[nodiscard]] RunDocument ReadRunDocument(const JsonObject& document);

// How DumpJson lays the text out.
enum class JsonLayout {
  kIndented,  // indented by 2, a newline at the end: what the user reads
  kCompact,   // one line, no newline: what the results store keeps
};

// A document as text: members in their order, reals to kRealDigits
// significant digits. The indented form has no raw control character
// (JsonWithEscapedControls), so printing it to a terminal is safe.
[[nodiscard]] std::string DumpJson(const JsonObject& document,
                                   JsonLayout layout = JsonLayout::kIndented);

// ---- Figures that follow from the record -------------------------------------
// (statistics/statistics.h has the methods.)

// The phase's samples as scores (the throughput samples in the score's
// scale); empty in documents of format 1.
[[nodiscard]] std::vector<double> ScoreSamples(const PhaseResult& phase);

// The 95 % interval of the phase's score: the distribution-free interval of
// the median of its samples. Absent for fewer than two samples.
[[nodiscard]] std::optional<ConfidenceInterval> ScoreInterval(const PhaseResult& phase);

// The samples of a summary score: per sample, the geometric mean over the
// workloads that passed of their score samples (SummarySamples). `multi`
// picks the multi-threaded phases; a `category` (one of kCategories), only
// the workloads of that kind.
[[nodiscard]] std::vector<double> SummaryScoreSamples(
    const RunResult& results,
    bool multi,
    std::optional<std::string_view> category = {});

// The 95 % interval of a summary score, from its samples; absent for fewer
// than two.
[[nodiscard]] std::optional<ConfidenceInterval> SummaryInterval(
    const RunResult& results,
    bool multi,
    std::optional<std::string_view> category = {});

// A summary score: the geometric mean of the scores of the workloads that
// passed with a score above zero, all of them or those of one category;
// absent when there are none.
[[nodiscard]] std::optional<double> SummaryScore(const RunResult& results,
                                                 bool multi,
                                                 std::optional<std::string_view> category = {});

// The names of the workloads the run ran, sorted. The names, not the kind's
// list as asked: a run of every workload by an older program lacks the
// newer ones, and runs are alike only when they ran the same ones. A
// workload a stopped run never reached (no phase, no failure) did not run.
[[nodiscard]] std::vector<std::string_view> WorkloadsRun(const RunDocument& document);

// Whether the run was a quick one, or a scaling one; runs of format 1 said
// neither, and were neither.
[[nodiscard]] bool IsQuickRun(const RunDocument& document);
[[nodiscard]] bool IsScalingRun(const RunDocument& document);

// `value` to kRealDigits significant digits, as the document's text gives it.
[[nodiscard]] double RoundToDocumentDigits(double value);

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_DOCUMENT_RUN_DOCUMENT_H_
