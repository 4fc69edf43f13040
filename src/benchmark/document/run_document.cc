/*
 * Writes a run's results as a JSON document and reads such a document back, refusing it with
 * InvalidRunDocument and a path-named reason at the first member that is missing, of the wrong
 * kind or out of range. WriteRunDocument builds the tree with the *Json helpers and DumpJson turns
 * it into text; ParseRunJson and ReadRunDocument go the other way through the Fields getters. The
 * format number gates members: format 2 adds label, kind, samples, load, scaling and disturbance,
 * format 3 adds schedule and drift, format 4 adds category and rescored. Intervals and sub-scores
 * are written for other programs but never read, since ScoreSamples, SummaryScore and
 * SummaryInterval work them out again; rounding to the document's digits on both sides keeps a
 * written and reread figure equal.
 */
#include "benchmark/document/run_document.h"

#include <jansson.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string_view>

#include <fmt/format.h>

#include "benchmark/document/json_values.h"
#include "benchmark/document/terminal_text.h"

namespace pacemeter::benchmark {

namespace {

// What a document may claim: more threads than any machine has, or a
// figure past 10^15 (a score a million times the reference machine's), is
// no measurement but a damaged or made-up document.
constexpr int64_t kMaxThreads = 1 << 20;
constexpr double kMaxMeasure = 1e15;
// Scaling steps, workloads named in a kind; samples of a phase are fewer
// (kMaxSamples).
constexpr size_t kMaxElements = 100000;

// ---- Writing ------------------------------------------------------------------

template <typename T, typename Make>
JsonValue OrNull(const std::optional<T>& value, Make make) {
  // Generic form of JsonRealOrNull for other kinds, e.g. OrNull(load->throttle_events,
  // JsonInteger) gives an integer or null.
  return value ? make(*value) : JsonNull();
}

// Every member is written even when it has no value, as null, because the reader's getters refuse
// a member that is missing but accept null.
JsonValue LoadJson(const std::optional<PhaseLoad>& load) {
  if (!load)
    return JsonNull();
  JsonObject object = JsonObject::Create();
  object.Set("own_share", JsonRealOrNull(load->own_share));
  object.Set("other_share", JsonRealOrNull(load->other_share));
  object.Set("steal_share", JsonRealOrNull(load->steal_share));
  object.Set("throttle_events", OrNull(load->throttle_events, JsonInteger));
  object.Set("frequency_drop", JsonRealOrNull(load->frequency_drop));
  object.Set("disturbance", OrNull(load->disturbance, JsonString));
  return JsonValue(object.get());
}

// An interval as other programs read it; the reader ignores it and works
// it out from the samples again.
JsonValue IntervalJson(const std::optional<ConfidenceInterval>& interval) {
  if (!interval)
    return JsonNull();
  JsonObject object = JsonObject::Create();
  object.Set("low", JsonReal(interval->low));
  object.Set("high", JsonReal(interval->high));
  object.Set("coverage", JsonReal(interval->coverage));
  return JsonValue(object.get());
}

// Samples are written as measured throughputs, not scores; ScoreSamples scales them to scores when
// they are read. The interval is derived here from those samples and the reader ignores it.
JsonObject PhaseObject(const PhaseResult& phase) {
  JsonObject object = JsonObject::Create();
  object.Set("threads", JsonInteger(phase.threads));
  object.Set("units", JsonInteger(phase.units));
  object.Set("amount", JsonReal(phase.amount));
  object.Set("seconds", JsonReal(phase.seconds));
  object.Set("throughput", JsonReal(phase.throughput));
  object.Set("score", JsonReal(phase.score));
  JsonArray samples = JsonArray::Create();
  for (const double sample : phase.samples)
    samples.Append(JsonReal(sample));
  object.Set("samples", samples);
  // Null when the phase has fewer than two samples or no positive throughput (IntervalOf,
  // ScoreSamples).
  object.Set("score_interval", IntervalJson(ScoreInterval(phase)));
  object.Set("load", LoadJson(phase.load));
  if (phase.drift) {
    JsonObject drift = JsonObject::Create();
    drift.Set("change", JsonReal(phase.drift->change));
    drift.Set("p_value", JsonReal(phase.drift->p_value));
    object.Set("drift", drift);
  } else {
    // An explicit null rather than no member, so a format 3 reader finds "drift" present.
    object.Set("drift", JsonNull());
  }
  return object;
}

// Null for a phase that did not run; the object otherwise is the same as a scaling step's.
JsonValue PhaseJson(const std::optional<PhaseResult>& phase) {
  if (!phase)
    return JsonNull();
  return JsonValue(PhaseObject(*phase).get());
}

JsonValue KindJson(const std::optional<RunKind>& kind) {
  if (!kind)
    return JsonNull();
  JsonObject object = JsonObject::Create();
  object.Set("quick", JsonBool(kind->quick));
  JsonArray workloads = JsonArray::Create();
  for (const std::string& name : kind->workloads)
    workloads.Append(JsonString(name));
  object.Set("workloads", workloads);
  object.Set("samples", JsonInteger(kind->samples));
  object.Set("sample_seconds", JsonReal(kind->sample_seconds));
  object.Set("scaling", JsonBool(kind->scaling));
  return JsonValue(object.get());
}

JsonValue ScheduleJson(const std::optional<RunSchedule>& schedule) {
  if (!schedule)
    return JsonNull();
  JsonObject object = JsonObject::Create();
  object.Set("rounds", JsonInteger(schedule->rounds));
  object.Set("order_seed", JsonInteger(schedule->order_seed));
  object.Set("precision", JsonReal(schedule->precision));
  object.Set("stop", JsonString(schedule->stop));
  object.Set("pinned", JsonBool(schedule->pinned));
  JsonArray processors = JsonArray::Create();
  for (const int64_t processor : schedule->processors)
    processors.Append(JsonInteger(processor));
  object.Set("processors", processors);
  object.Set("pinning", OrNull(schedule->pinning, JsonString));
  return JsonValue(object.get());
}

// ---- Reading ------------------------------------------------------------------

// "an integer", as the reasons name the kind of value found.
const char* KindName(const json_t* value) {
  switch (json_typeof(value)) {
    case JSON_OBJECT:
      return "an object";
    case JSON_ARRAY:
      return "an array";
    case JSON_STRING:
      return "a string";
    case JSON_INTEGER:
      return "an integer";
    case JSON_REAL:
      return "a real number";
    case JSON_TRUE:
    case JSON_FALSE:
      return "a boolean";
    case JSON_NULL:
      return "null";
  }
  // Reached only if jansson reports a type outside the cases above.
  return "an unknown value";
}

// Every reason has the form "path: what", e.g. "workloads[2].single.seconds: missing".
[[noreturn]] void Refuse(const std::string& path, std::string_view what) {
  throw InvalidRunDocument(fmt::format("{}: {}", path, what));
}

[[noreturn]] void RefuseKind(const std::string& path,
                             std::string_view expected,
                             const json_t* found) {
  Refuse(path, fmt::format("expected {}, found {}", expected, KindName(found)));
}

// Whether a number is a figure a machine measures: from 0 to kMaxMeasure.
// Minus zero is none (no measure gives it, and it would show as "-0.0").
bool IsFigure(double value) {
  // NaN fails both comparisons and is refused; -0.0 passes value >= 0 but not the signbit test, so
  // it is refused too.
  return value >= 0 && !std::signbit(value) && value <= kMaxMeasure;
}

// One object of the document with the path that names it in reasons
// ("workloads[2].single"); each getter checks the member's kind.
class Fields {
 public:
  // An empty path marks the top-level object, whose members are named by their key alone.
  Fields(const json_t* object, std::string path) : object_(object), path_(std::move(path)) {}

  std::string PathOf(std::string_view key) const {
    // "format" at the top level; "program.name" one level down.
    return path_.empty() ? std::string(key) : fmt::format("{}.{}", path_, key);
  }

  // The member; "missing" when there is none.
  const json_t* Member(const char* key) const {
    // A JSON null is a value here, not nullptr, so "missing" and a present null stay apart.
    const json_t* value = json_object_get(object_, key);
    if (value == nullptr)
      Refuse(PathOf(key), "missing");
    return value;
  }

  std::string String(const char* key) const {
    const json_t* value = Member(key);
    if (!json_is_string(value))
      RefuseKind(PathOf(key), "a string", value);
    // Copies by length so a string holding an escaped NUL byte keeps its bytes after it.
    return std::string(json_string_value(value), json_string_length(value));
  }

  int64_t Integer(const char* key) const {
    const json_t* value = Member(key);
    if (!json_is_integer(value))
      RefuseKind(PathOf(key), "an integer", value);
    return json_integer_value(value);
  }

  int64_t Count(const char* key) const { return CountUpTo(key, INT64_MAX); }

  // With threads capped at kMaxThreads (1 << 20 = 1048576), a value of 2000000 is refused as
  // "2000000 is more than 1048576"; -1 is refused as not a count.
  int64_t CountUpTo(const char* key, int64_t max) const {
    int64_t value = Integer(key);
    if (value < 0)
      Refuse(PathOf(key), fmt::format("expected a count, found {}", value));
    if (value > max)
      Refuse(PathOf(key), fmt::format("{} is more than {}", value, max));
    return value;
  }

  // A measured figure: a number from 0 to kMaxMeasure.
  double Measure(const char* key) const {
    // The range is checked on the rounded value, the one the program then keeps.
    const double value = Number(key);
    if (!IsFigure(value))
      Refuse(PathOf(key), fmt::format("{} is not a figure from 0 to {:g}", value, kMaxMeasure));
    return value;
  }

  std::optional<double> MeasureOrNull(const char* key) const {
    // Member refuses a missing key before the null test, so null is accepted only when written
    // out.
    if (json_is_null(Member(key)))
      return std::nullopt;
    return Measure(key);
  }

  double Number(const char* key) const {
    const json_t* value = Member(key);
    if (!json_is_number(value))
      RefuseKind(PathOf(key), "a number", value);
    // Integers are accepted as numbers too ("seconds": 3 reads as 3.0). Rounding makes a figure
    // read here equal the figure the writer would put back.
    return RoundToDocumentDigits(json_number_value(value));
  }

  bool Boolean(const char* key) const {
    const json_t* value = Member(key);
    if (!json_is_boolean(value))
      RefuseKind(PathOf(key), "a boolean", value);
    return json_is_true(value);
  }

  Fields Object(const char* key) const {
    const json_t* value = Member(key);
    if (!json_is_object(value))
      RefuseKind(PathOf(key), "an object", value);
    // The nested object's path extends this one, so reasons name the full route.
    return Fields(value, PathOf(key));
  }

  // Nothing for null, otherwise what the getter reads:
  //   OrNull("failure", &Fields::String)
  template <typename T>
  std::optional<T> OrNull(const char* key, T (Fields::*read)(const char*) const) const {
    // The member is looked up again in the getter; the null test here only decides whether to call
    // it.
    if (json_is_null(Member(key)))
      return std::nullopt;
    return (this->*read)(key);
  }

  // One element of an array of scalars, with its path ("samples[3]").
  struct Element {
    const json_t* value;
    std::string path;

    // Same checks as Fields::Measure, for an element named by its index rather than its key.
    double Measure() const {
      if (!json_is_number(value))
        RefuseKind(path, "a number", value);
      const double number = RoundToDocumentDigits(json_number_value(value));
      if (!IsFigure(number))
        Refuse(path, fmt::format("{} is not a figure from 0 to {:g}", number, kMaxMeasure));
      return number;
    }
    int64_t Count() const {
      // A negative integer is reported by kind name ("expected a count, found an integer"), not by
      // value.
      if (!json_is_integer(value) || json_integer_value(value) < 0)
        RefuseKind(path, "a count", value);
      return json_integer_value(value);
    }
    std::string String() const {
      if (!json_is_string(value))
        RefuseKind(path, "a string", value);
      return std::string(json_string_value(value), json_string_length(value));
    }
  };

  // The elements of an array of scalars, at most `most`.
  std::vector<Element> Array(const char* key, size_t most = kMaxElements) const {
    const json_t* value = Member(key);
    if (!json_is_array(value))
      RefuseKind(PathOf(key), "an array", value);
    // The size is checked before any element path is built, so an overlong array costs no
    // per-element work.
    if (json_array_size(value) > most)
      Refuse(PathOf(key), fmt::format("more than {} elements", most));
    std::vector<Element> elements;
    for (size_t i = 0; i < json_array_size(value); ++i)
      elements.push_back({json_array_get(value, i), fmt::format("{}[{}]", PathOf(key), i)});
    return elements;
  }

  // The array's elements, each checked to be an object.
  std::vector<Fields> ObjectArray(const char* key) const {
    const json_t* value = Member(key);
    if (!json_is_array(value))
      RefuseKind(PathOf(key), "an array", value);
    std::vector<Fields> elements;
    for (size_t i = 0; i < json_array_size(value); ++i) {
      const json_t* element = json_array_get(value, i);
      std::string path = fmt::format("{}[{}]", PathOf(key), i);
      if (!json_is_object(element))
        RefuseKind(path, "an object", element);
      elements.emplace_back(element, std::move(path));
    }
    return elements;
  }

  // The raw object, for walking members whose keys are not known in advance (features).
  const json_t* object() const { return object_; }

 private:
  const json_t* object_;
  std::string path_;
};

// "2026-12-13T04:12:33Z", optionally with a fraction of the second: the
// store sorts runs by this text, so it must be UTC in this one layout.
bool IsUtcTimestamp(const std::string& text) {
  // 'd' stands for any digit; every other character must match as written.
  constexpr std::string_view kLayout = "dddd-dd-ddTdd:dd:dd";
  // At least the layout plus the closing 'Z'; a trailing "+00:00" offset is refused.
  if (text.size() < kLayout.size() + 1 || text.back() != 'Z')
    return false;
  for (size_t i = 0; i < kLayout.size(); ++i) {
    bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    if (kLayout[i] == 'd' ? !digit : text[i] != kLayout[i])
      return false;
  }
  // What lies between the seconds and the 'Z': empty, or a dot with one or more digits (".123"); a
  // bare "." is refused by the size test.
  std::string_view rest(text.data() + kLayout.size(), text.size() - kLayout.size() - 1);
  if (!rest.empty()) {
    if (rest.size() < 2 || rest[0] != '.')
      return false;
    for (char c : rest.substr(1)) {
      if (!std::isdigit(static_cast<unsigned char>(c)))
        return false;
    }
  }
  // Two digits at an offset: in "2026-12-13T04:12:33Z" month is at 5 ("12"), day at 8 ("13"), hour
  // at 11 ("04"), minute at 14 ("12"), second at 17 ("33"). A second of 60 is allowed for a leap
  // second.
  auto field = [&](size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
  int month = field(5), day = field(8), hour = field(11), minute = field(14), second = field(17);
  return month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour <= 23 && minute <= 59 &&
         second <= 60;
}

// Members that format 2 (and 3) added: read there, absent before.
struct Since2 {
  // Set for format 2 and later; format3 for format 3 and later.
  bool present;
  bool format3 = false;
};

// Each member must be present; null means the figure was not taken.
PhaseLoad ReadLoad(const Fields& load) {
  PhaseLoad result;
  result.own_share = load.MeasureOrNull("own_share");
  result.other_share = load.MeasureOrNull("other_share");
  result.steal_share = load.MeasureOrNull("steal_share");
  result.throttle_events = load.OrNull("throttle_events", &Fields::Count);
  result.frequency_drop = load.MeasureOrNull("frequency_drop");
  result.disturbance = load.OrNull("disturbance", &Fields::String);
  return result;
}

// A format 1 phase has only its scalar figures; samples and load are read from format 2, drift
// from format 3, and left empty before.
PhaseResult ReadPhase(const Fields& phase, Since2 since2) {
  PhaseResult result;
  result.threads = phase.CountUpTo("threads", kMaxThreads);
  result.units = phase.Count("units");
  result.amount = phase.Measure("amount");
  result.seconds = phase.Measure("seconds");
  result.throughput = phase.Measure("throughput");
  result.score = phase.Measure("score");
  if (since2.present) {
    // Limited to kMaxSamples rather than the general kMaxElements.
    for (const Fields::Element& sample : phase.Array("samples", kMaxSamples))
      result.samples.push_back(sample.Measure());
    if (std::optional<Fields> load = phase.OrNull("load", &Fields::Object))
      result.load = ReadLoad(*load);
  }
  if (since2.format3) {
    if (std::optional<Fields> drift = phase.OrNull("drift", &Fields::Object)) {
      PhaseDrift& read = result.drift.emplace();
      read.change = drift->Number("change");
      read.p_value = drift->Number("p_value");
      // Written as negated ranges so that any value not strictly inside -1e6..1e6, or not inside
      // 0..1 for the p-value, is refused.
      if (!(read.change > -1e6 && read.change < 1e6))
        Refuse(drift->PathOf("change"), "not a relative change");
      if (!(read.p_value >= 0 && read.p_value <= 1))
        Refuse(drift->PathOf("p_value"), "not a probability");
    }
  }
  return result;
}

}  // namespace

// Linear search returning the first match or nullptr; a document read by ReadRunDocument has
// unique names, so there is at most one.
const WorkloadResult* RunResult::Find(std::string_view name) const {
  for (const WorkloadResult& workload : workloads) {
    if (workload.name == name)
      return &workload;
  }
  return nullptr;
}

// A non-empty "sysinfo_processor" entry wins at once; otherwise the last "sysinfo_processorbrand"
// seen, or an empty string when neither appears.
std::string SystemReport::ProcessorName() const {
  std::string brand;
  for (const SystemEntry& entry : entries) {
    if (entry.key == "sysinfo_processor" && !entry.text.empty())
      return entry.text;
    if (entry.key == "sysinfo_processorbrand")
      brand = entry.text;
  }
  return brand;
}

// The result has the layout IsUtcTimestamp accepts, without a fraction of the second.
std::string IsoUtcTime(std::time_t time) {
  // 0000-01-01T00:00:00Z and 9999-12-31T23:59:59Z.
  constexpr int64_t kEarliest = -62167219200;
  constexpr int64_t kLatest = 253402300799;
  // Clamping keeps the year at four digits: a time of 300000000000 becomes kLatest and gives
  // "9999-12-31T23:59:59Z".
  time = static_cast<std::time_t>(std::clamp<int64_t>(time, kEarliest, kLatest));
  std::tm utc{};
  gmtime_r(&time, &utc);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                     utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

JsonObject WriteRunDocument(const RunDocument& run) {
  JsonObject document = JsonObject::Create();
  document.Set("format", JsonInteger(run.format));
  JsonObject program = JsonObject::Create();
  program.Set("name", JsonString(run.program.name));
  program.Set("version", JsonString(run.program.version));
  program.Set("architecture", JsonString(run.program.architecture));
  document.Set("program", program);
  document.Set("time", JsonString(run.time));
  // The result's completeness is stored at the top level of the document, beside the format and
  // time.
  document.Set("complete", JsonBool(run.results.complete));
  document.Set("threads", JsonInteger(run.threads));
  document.Set("label", JsonString(run.label));
  document.Set("kind", KindJson(run.kind));
  document.Set("schedule", ScheduleJson(run.schedule));

  JsonArray system = JsonArray::Create();
  for (const SystemEntry& entry : run.system.entries) {
    JsonObject item = JsonObject::Create();
    item.Set("id", JsonInteger(entry.id));
    item.Set("key", JsonString(entry.key));
    item.Set("label", JsonString(entry.label));
    // Null for an entry without an integer; the reader takes it back with OrNull.
    item.Set("integer", entry.integer ? JsonInteger(*entry.integer) : JsonNull());
    item.Set("text", JsonString(entry.text));
    system.Append(item);
  }
  document.Set("system", system);
  document.Set("topology", JsonString(run.system.topology));
  JsonObject features = JsonObject::Create();
  for (const auto& [name, present] : run.system.features)
    features.Set(name, JsonBool(present));
  document.Set("features", features);
  document.Set("machine_identifier", JsonString(run.system.machine_identifier));

  JsonArray workloads = JsonArray::Create();
  for (const WorkloadResult& workload : run.results.workloads) {
    JsonObject item = JsonObject::Create();
    item.Set("name", JsonString(workload.name));
    item.Set("unit", JsonString(workload.unit));
    item.Set("category", OrNull(workload.category, JsonString));
    item.Set("failure", workload.failure ? JsonString(*workload.failure) : JsonNull());
    item.Set("single", PhaseJson(workload.single));
    item.Set("multi", PhaseJson(workload.multi));
    JsonArray scaling = JsonArray::Create();
    for (const PhaseResult& phase : workload.scaling)
      scaling.Append(PhaseObject(phase));
    item.Set("scaling", scaling);
    workloads.Append(item);
  }
  document.Set("workloads", workloads);
  JsonObject scores = JsonObject::Create();
  scores.Set("single", JsonRealOrNull(run.results.single_score));
  scores.Set("multi", JsonRealOrNull(run.results.multi_score));
  // The false/true argument picks the single- or multi-threaded phase of each workload.
  scores.Set("single_interval", IntervalJson(SummaryInterval(run.results, false)));
  scores.Set("multi_interval", IntervalJson(SummaryInterval(run.results, true)));
  // The sub-scores follow from the workloads' scores and categories; the
  // reader works them out again.
  for (const std::string_view category : kCategories) {
    JsonObject sub = JsonObject::Create();
    sub.Set("single", JsonRealOrNull(SummaryScore(run.results, false, category)));
    sub.Set("multi", JsonRealOrNull(SummaryScore(run.results, true, category)));
    sub.Set("single_interval", IntervalJson(SummaryInterval(run.results, false, category)));
    sub.Set("multi_interval", IntervalJson(SummaryInterval(run.results, true, category)));
    scores.Set(std::string(category), sub);
  }
  document.Set("scores", scores);
  document.Set("disturbance", run.disturbance ? JsonString(*run.disturbance) : JsonNull());
  document.Set("rescored", JsonBool(run.rescored));
  return document;
}

// Turns any parse failure, and any top-level value that is not an object, into InvalidRunDocument,
// so callers catch one kind of error.
JsonObject ParseRunJson(const std::string& text) {
  JsonObject parsed;
  try {
    parsed = JsonObject::Parse(text);
  } catch (const std::runtime_error& error) {
    // jansson's reason follows the helper's own prefix.
    std::string_view reason = error.what();
    constexpr std::string_view kPrefix = "json_loads() error: ";
    // The prefix is removed only when it is there; any other message is kept whole.
    if (reason.substr(0, kPrefix.size()) == kPrefix)
      reason.remove_prefix(kPrefix.size());
    throw InvalidRunDocument(fmt::format("not JSON: {}", reason));
  }
  if (!json_is_object(parsed.get()))
    throw InvalidRunDocument("not a JSON object");
  return parsed;
}

// Reads in document order and throws at the first problem, so no partly read run is ever returned.
RunDocument ReadRunDocument(const JsonObject& document) {
  if (!json_is_object(document.get()))
    throw InvalidRunDocument("not a JSON object");
  Fields top(document.get(), "");
  RunDocument run;

  // The format comes first: a newer document may differ in any other member.
  run.format = top.Integer("format");
  // Checked before any other member, so a newer document is refused for its format rather than for
  // a member this reader does not know.
  if (run.format > kRunDocumentFormat) {
    throw InvalidRunDocument(
        fmt::format("written by a newer pacemeter (format {}); this one reads format {}",
                    run.format, kRunDocumentFormat));
  }
  // Zero and negative formats are refused with the usual "format: ..." reason.
  if (run.format < 1)
    Refuse("format", fmt::format("expected 1 or more, found {}", run.format));

  Fields program = top.Object("program");
  run.program.name = program.String("name");
  run.program.version = program.String("version");
  run.program.architecture = program.String("architecture");

  run.time = top.String("time");
  if (!IsUtcTimestamp(run.time))
    Refuse("time",
           fmt::format("expected a UTC time like 2026-12-13T04:12:33Z, found \"{}\"", run.time));
  run.results.complete = top.Boolean("complete");
  run.threads = top.CountUpTo("threads", kMaxThreads);
  // Computed once and passed to ReadPhase so phases and the top level agree on which members to
  // expect.
  const Since2 since2{run.format >= 2, run.format >= 3};
  if (since2.present) {
    run.label = top.String("label");
    // The limit counts bytes, not characters.
    if (run.label.size() > kMaxLabelBytes)
      Refuse("label", fmt::format("longer than {} bytes", kMaxLabelBytes));
    // A kind object may be null even in format 2 and later; run.kind then stays empty.
    if (std::optional<Fields> kind = top.OrNull("kind", &Fields::Object)) {
      RunKind& read = run.kind.emplace();
      read.quick = kind->Boolean("quick");
      for (const Fields::Element& name : kind->Array("workloads"))
        read.workloads.push_back(name.String());
      read.samples = kind->Count("samples");
      read.sample_seconds = kind->Measure("sample_seconds");
      read.scaling = kind->Boolean("scaling");
    }
  }
  if (since2.format3) {
    if (std::optional<Fields> schedule = top.OrNull("schedule", &Fields::Object)) {
      RunSchedule& read = run.schedule.emplace();
      // Rounds share the samples' limit.
      read.rounds = schedule->CountUpTo("rounds", kMaxSamples);
      read.order_seed = schedule->Count("order_seed");
      read.precision = schedule->Measure("precision");
      read.stop = schedule->String("stop");
      read.pinned = schedule->Boolean("pinned");
      for (const Fields::Element& processor : schedule->Array("processors"))
        read.processors.push_back(processor.Count());
      read.pinning = schedule->OrNull("pinning", &Fields::String);
    }
  }

  // Ids must be unique: a second entry with id 7 is refused as "system[1].id: 7 appears twice".
  std::set<int64_t> ids;
  for (const Fields& entry : top.ObjectArray("system")) {
    SystemEntry& row = run.system.entries.emplace_back();
    row.id = entry.Integer("id");
    if (!ids.insert(row.id).second)
      Refuse(entry.PathOf("id"), fmt::format("{} appears twice", row.id));
    row.key = entry.String("key");
    row.label = entry.String("label");
    row.integer = entry.OrNull("integer", &Fields::Integer);
    row.text = entry.String("text");
  }

  run.system.topology = top.String("topology");
  Fields features = top.Object("features");
  const char* name = nullptr;
  const json_t* flag = nullptr;
  // The cast only satisfies the jansson macro's signature; the loop reads the flags and changes
  // nothing.
  json_object_foreach(const_cast<json_t*>(features.object()), name, flag) {
    if (!json_is_boolean(flag))
      RefuseKind(features.PathOf(name), "a boolean", flag);
    run.system.features.emplace_back(name, json_is_true(flag));
  }
  run.system.machine_identifier = top.String("machine_identifier");

  // std::less<> allows lookup by other string types; here it guards against duplicate names, after
  // empty names are refused.
  std::set<std::string, std::less<>> names;
  for (const Fields& entry : top.ObjectArray("workloads")) {
    WorkloadResult& workload = run.results.workloads.emplace_back();
    workload.name = entry.String("name");
    if (workload.name.empty())
      Refuse(entry.PathOf("name"), "empty");
    if (!names.insert(workload.name).second)
      Refuse(entry.PathOf("name"), fmt::format("\"{}\" appears twice", workload.name));
    workload.unit = entry.String("unit");
    // Before format 4 the category stays empty, so such a workload counts only in the overall
    // summaries.
    if (run.format >= 4) {
      workload.category = entry.OrNull("category", &Fields::String);
      // A category other than those in kCategories is refused; null means uncategorised.
      if (workload.category && std::find(std::begin(kCategories), std::end(kCategories),
                                         *workload.category) == std::end(kCategories))
        Refuse(entry.PathOf("category"),
               fmt::format("\"{}\" is not integer or floating_point", *workload.category));
    }
    workload.failure = entry.OrNull("failure", &Fields::String);
    if (std::optional<Fields> single = entry.OrNull("single", &Fields::Object))
      workload.single = ReadPhase(*single, since2);
    if (std::optional<Fields> multi = entry.OrNull("multi", &Fields::Object))
      workload.multi = ReadPhase(*multi, since2);
    // From format 2 the scaling array must be present, though it may be empty.
    if (since2.present) {
      for (const Fields& phase : entry.ObjectArray("scaling"))
        workload.scaling.push_back(ReadPhase(phase, since2));
    }
  }

  // Only the overall scores are read; intervals and sub-scores are derived again from the
  // workloads.
  Fields scores = top.Object("scores");
  run.results.single_score = scores.MeasureOrNull("single");
  run.results.multi_score = scores.MeasureOrNull("multi");
  if (since2.present)
    run.disturbance = top.OrNull("disturbance", &Fields::String);
  if (run.format >= 4)
    run.rescored = top.Boolean("rescored");
  return run;
}

// JSON_PRESERVE_ORDER keeps members in the order they were set; the indented layout uses two
// spaces per level.
std::string DumpJson(const JsonObject& document, JsonLayout layout) {
  // jansson's default of 17 digits writes a score such as 1002.3 as
  // "1002.2999999999999"; at 12 it is "1002.3".
  const size_t flags = JSON_PRESERVE_ORDER | JSON_REAL_PRECISION(kRealDigits) |
                       (layout == JsonLayout::kIndented ? JSON_INDENT(2) : JSON_COMPACT);
  // json_dumps hands back malloc'd text, released with std::free when the pointer goes out of
  // scope.
  const std::unique_ptr<char, decltype(&std::free)> text(json_dumps(document.get(), flags),
                                                         &std::free);
  if (!text)
    throw std::logic_error("Error: json_dumps() returned nullptr");
  // The stored form keeps the characters as jansson writes them: stored
  // documents are recognised again by that text.
  if (layout == JsonLayout::kCompact)
    return text.get();
  // The indented form gets control characters escaped and a trailing newline.
  return JsonWithEscapedControls(text.get()) + "\n";
}

// Samples are throughputs; each is scaled by score / throughput. With score 1200, throughput 600
// and samples {590, 610}, the scores are {1180, 1220}. A throughput that is zero, negative or NaN
// gives no samples.
std::vector<double> ScoreSamples(const PhaseResult& phase) {
  std::vector<double> scores;
  if (!(phase.throughput > 0))
    return scores;
  const double scale = phase.score / phase.throughput;
  for (const double sample : phase.samples)
    scores.push_back(sample * scale);
  return scores;
}

namespace {

std::optional<ConfidenceInterval> IntervalOf(const std::vector<double>& samples) {
  // Fewer than two samples give no interval.
  if (samples.size() < 2)
    return std::nullopt;
  return MedianInterval(samples);
}

}  // namespace

std::optional<ConfidenceInterval> ScoreInterval(const PhaseResult& phase) {
  return IntervalOf(ScoreSamples(phase));
}

namespace {

// Every workload when `category` is absent, else those of that category.
bool InCategory(const WorkloadResult& workload, std::optional<std::string_view> category) {
  // A workload without a category never matches a given category, since an empty optional compares
  // unequal to any value.
  return !category || workload.category == *category;
}

}  // namespace

// Skips failed workloads, missing phases and other categories. If any remaining workload has no
// score samples or one that is not positive, the whole summary has none; otherwise SummarySamples
// combines the per-workload lists.
std::vector<double> SummaryScoreSamples(const RunResult& results,
                                        bool multi,
                                        std::optional<std::string_view> category) {
  std::vector<std::vector<double>> per_workload;
  for (const WorkloadResult& workload : results.workloads) {
    const std::optional<PhaseResult>& phase = multi ? workload.multi : workload.single;
    if (workload.failure || !phase || !InCategory(workload, category))
      continue;
    std::vector<double> scores = ScoreSamples(*phase);
    // A sample of zero (a workload that did nothing in it) has no place on
    // a log scale: such a summary has no samples.
    if (scores.empty() ||
        std::any_of(scores.begin(), scores.end(), [](double x) { return !(x > 0); }))
      return {};
    per_workload.push_back(std::move(scores));
  }
  return SummarySamples(per_workload);
}

// Geometric mean of the positive scores of the workloads that ran: scores 100 and 400 give 200.
// None when no workload qualifies.
std::optional<double> SummaryScore(const RunResult& results,
                                   bool multi,
                                   std::optional<std::string_view> category) {
  std::vector<double> scores;
  for (const WorkloadResult& workload : results.workloads) {
    const std::optional<PhaseResult>& phase = multi ? workload.multi : workload.single;
    if (!workload.failure && phase && phase->score > 0 && InCategory(workload, category))
      scores.push_back(phase->score);
  }
  if (scores.empty())
    return std::nullopt;
  // To the document's digits, so that a summary of one workload is that
  // workload's score and a summary written and read back is the same.
  return RoundToDocumentDigits(GeometricMean(scores));
}

std::optional<ConfidenceInterval> SummaryInterval(const RunResult& results,
                                                  bool multi,
                                                  std::optional<std::string_view> category) {
  return IntervalOf(SummaryScoreSamples(results, multi, category));
}

// "floating_point" becomes "floating point".
std::string CategoryLabel(std::string_view category) {
  std::string label(category);
  std::replace(label.begin(), label.end(), '_', ' ');
  return label;
}

// Prints with kRealDigits significant digits and parses the text back, so 1002.2999999999999
// becomes 1002.3. Infinities and NaN are returned unchanged.
double RoundToDocumentDigits(double value) {
  if (!std::isfinite(value))
    return value;
  char text[64];
  std::snprintf(text, sizeof text, "%.*g", kRealDigits, value);
  return std::strtod(text, nullptr);
}

// Names of workloads with any outcome, a failure or any phase, sorted. The views point into the
// document, which must outlive the result.
std::vector<std::string_view> WorkloadsRun(const RunDocument& document) {
  std::vector<std::string_view> names;
  for (const WorkloadResult& workload : document.results.workloads) {
    if (workload.failure || workload.single || workload.multi || !workload.scaling.empty())
      names.push_back(workload.name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// False when the document has no kind, as in format 1 or a null kind.
bool IsQuickRun(const RunDocument& document) {
  return document.kind && document.kind->quick;
}

// False likewise when the kind is absent.
bool IsScalingRun(const RunDocument& document) {
  return document.kind && document.kind->scaling;
}

}  // namespace pacemeter::benchmark
