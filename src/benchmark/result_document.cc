/*
 * Checks a parsed run document member by member and copies what the store and the comparison use
 * into a ResultDocument. It stops at the first fault with an InvalidResultDocument whose text
 * starts with that member's path. Fields pairs one JSON object with its path and offers typed
 * getters that throw through Refuse and RefuseKind. ReadResultDocument walks the document from top
 * to bottom with them, so the order of its reads decides which fault is reported when there are
 * several. ParseResultJson turns text into a document first, and CheckResultDocument runs the
 * reader only for its verdict.
 */
#include "benchmark/result_document.h"

#include <jansson.h>

#include <cctype>
#include <set>
#include <string_view>

#include <fmt/format.h>

namespace pacemeter::benchmark {

namespace {

// "an integer", as the reasons name the kind of value found.
const char* KindName(const json_t* value) {
  // The fallback covers a type value outside the listed cases.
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
  return "an unknown value";
}

[[noreturn]] void Refuse(const std::string& path, std::string_view what) {
  throw InvalidResultDocument(fmt::format("{}: {}", path, what));
}

[[noreturn]] void RefuseKind(const std::string& path, std::string_view expected, const json_t* found) {
  Refuse(path, fmt::format("expected {}, found {}", expected, KindName(found)));
}

// One object of the document with the path that names it in reasons
// ("workloads[2].single"); each getter checks the member's kind.
class Fields {
 public:
  // object_ points into the parsed document without owning it, so that document must outlive every
  // Fields made from it.
  Fields(const json_t* object, std::string path) : object_(object), path_(std::move(path)) {}

  // A top-level member is named by its key alone ("format"); a nested one by path and key
  // ("workloads[2].single").
  std::string PathOf(std::string_view key) const {
    return path_.empty() ? std::string(key) : fmt::format("{}.{}", path_, key);
  }

  // The member; "missing" when there is none.
  const json_t* Member(const char* key) const {
    // Only an absent key counts as missing; a member set to null is returned and left to the
    // getter or to OrNull.
    const json_t* value = json_object_get(object_, key);
    if (value == nullptr)
      Refuse(PathOf(key), "missing");
    return value;
  }

  std::string String(const char* key) const {
    const json_t* value = Member(key);
    if (!json_is_string(value))
      RefuseKind(PathOf(key), "a string", value);
    return std::string(json_string_value(value), json_string_length(value));
  }

  int64_t Integer(const char* key) const {
    const json_t* value = Member(key);
    if (!json_is_integer(value))
      RefuseKind(PathOf(key), "an integer", value);
    return json_integer_value(value);
  }

  // A negative integer is refused with its value: "threads": -3 gives "threads: expected a count,
  // found -3".
  int64_t Count(const char* key) const {
    int64_t value = Integer(key);
    if (value < 0)
      Refuse(PathOf(key), fmt::format("expected a count, found {}", value));
    return value;
  }

  // Integers are accepted as well as reals, so "seconds": 5 reads as 5.0.
  double Number(const char* key) const {
    const json_t* value = Member(key);
    if (!json_is_number(value))
      RefuseKind(PathOf(key), "a number", value);
    return json_number_value(value);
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
    return Fields(value, PathOf(key));
  }

  // Nothing for null, otherwise what the getter reads:
  //   OrNull("failure", &Fields::String)
  template <typename T>
  std::optional<T> OrNull(const char* key, T (Fields::*read)(const char*) const) const {
    // The key must still be present: null gives nothing, an absent key is refused as missing, and
    // any other value must pass the getter's kind check.
    if (json_is_null(Member(key)))
      return std::nullopt;
    return (this->*read)(key);
  }

  // The array's elements, each checked to be an object.
  std::vector<Fields> ObjectArray(const char* key) const {
    const json_t* value = Member(key);
    if (!json_is_array(value))
      RefuseKind(PathOf(key), "an array", value);
    std::vector<Fields> elements;
    // Each element is named by its index, so a bad third workload is reported as "workloads[2]:
    // expected an object, found an array", and its members get paths under that name.
    for (size_t i = 0; i < json_array_size(value); ++i) {
      const json_t* element = json_array_get(value, i);
      std::string path = fmt::format("{}[{}]", PathOf(key), i);
      if (!json_is_object(element))
        RefuseKind(path, "an object", element);
      elements.emplace_back(element, std::move(path));
    }
    return elements;
  }

  const json_t* object() const { return object_; }
  const std::string& path() const { return path_; }

 private:
  const json_t* object_;
  std::string path_;
};

// "2026-12-13T04:12:33Z", optionally with a fraction of the second: the
// store sorts runs by this text, so it must be UTC in this one layout.
bool IsUtcTimestamp(const std::string& text) {
  // The fixed part is 19 characters, and the trailing Z makes 20 the shortest text; between them
  // an optional fraction needs a dot and at least one digit, so "33.Z" is refused and "33.5Z"
  // accepted.
  constexpr std::string_view kLayout = "dddd-dd-ddTdd:dd:dd";
  if (text.size() < kLayout.size() + 1 || text.back() != 'Z')
    return false;
  for (size_t i = 0; i < kLayout.size(); ++i) {
    bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    if (kLayout[i] == 'd' ? !digit : text[i] != kLayout[i])
      return false;
  }
  std::string_view rest(text.data() + kLayout.size(), text.size() - kLayout.size() - 1);
  if (!rest.empty()) {
    if (rest.size() < 2 || rest[0] != '.')
      return false;
    for (char c : rest.substr(1)) {
      if (!std::isdigit(static_cast<unsigned char>(c)))
        return false;
    }
  }
  // Every position is already known to be a digit, so each two-digit field is read directly; the
  // ranges are checked field by field, with the day up to 31 in every month, the second up to 60
  // and the year not at all.
  auto field = [&](size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
  int month = field(5), day = field(8), hour = field(11), minute = field(14), second = field(17);
  return month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour <= 23 && minute <= 59 &&
         second <= 60;
}

// Members are read in this order, so the first one that is missing or of the wrong kind is the one
// reported.
ResultPhase ReadPhase(const Fields& phase) {
  ResultPhase result;
  result.threads = phase.Count("threads");
  result.units = phase.Count("units");
  result.amount = phase.Number("amount");
  result.seconds = phase.Number("seconds");
  result.throughput = phase.Number("throughput");
  result.score = phase.Number("score");
  return result;
}

}  // namespace

std::string ResultDocument::ProcessorName() const {
  std::string brand;
  // A non-empty processor text is returned at once; an empty one falls through to the brand, and
  // if the brand key repeats, the last one seen is kept.
  for (const ResultSystemEntry& entry : system) {
    if (entry.key == "sysinfo_processor" && !entry.text.empty())
      return entry.text;
    if (entry.key == "sysinfo_processorbrand")
      brand = entry.text;
  }
  return brand;
}

ResultDocument ReadResultDocument(const JsonObject& document) {
  if (!json_is_object(document.get()))
    throw InvalidResultDocument("not a JSON object");
  Fields top(document.get(), "");
  ResultDocument result;

  // The format comes first: a newer document may differ in any other member.
  result.format = top.Integer("format");
  // A newer format is refused with a reason that names no path; a format of zero or less is
  // refused as "format: expected 1 or more, found 0".
  if (result.format > kResultFormat) {
    throw InvalidResultDocument(fmt::format(
        "written by a newer pacemeter (format {}); this one reads format {}", result.format,
        kResultFormat));
  }
  if (result.format < 1)
    Refuse("format", fmt::format("expected 1 or more, found {}", result.format));

  Fields program = top.Object("program");
  result.program_name = program.String("name");
  result.program_version = program.String("version");
  result.architecture = program.String("architecture");

  result.time = top.String("time");
  if (!IsUtcTimestamp(result.time))
    Refuse("time", fmt::format("expected a UTC time like 2026-12-13T04:12:33Z, found \"{}\"", result.time));
  result.complete = top.Boolean("complete");
  result.threads = top.Count("threads");

  // Ids must be unique within the system array, and a repeat is reported at its second entry, e.g.
  // "system[3].id: 5 appears twice"; of an entry's members only integer may be null.
  std::set<int64_t> ids;
  for (const Fields& entry : top.ObjectArray("system")) {
    ResultSystemEntry& row = result.system.emplace_back();
    row.id = entry.Integer("id");
    if (!ids.insert(row.id).second)
      Refuse(entry.PathOf("id"), fmt::format("{} appears twice", row.id));
    row.key = entry.String("key");
    row.label = entry.String("label");
    row.integer = entry.OrNull("integer", &Fields::Integer);
    row.text = entry.String("text");
  }

  result.topology = top.String("topology");
  Fields features = top.Object("features");
  const char* name = nullptr;
  const json_t* flag = nullptr;
  // Every feature value must be a boolean, though none is kept; the cast only satisfies jansson's
  // iteration macro, which reads the object here.
  json_object_foreach(const_cast<json_t*>(features.object()), name, flag) {
    if (!json_is_boolean(flag))
      RefuseKind(features.PathOf(name), "a boolean", flag);
  }
  result.machine_identifier = top.String("machine_identifier");

  std::set<std::string> names;
  // Names must be non-empty and unique; failure is null or a string, and single and multi are each
  // null or an object read by ReadPhase.
  for (const Fields& entry : top.ObjectArray("workloads")) {
    ResultWorkload& workload = result.workloads.emplace_back();
    workload.name = entry.String("name");
    if (workload.name.empty())
      Refuse(entry.PathOf("name"), "empty");
    if (!names.insert(workload.name).second)
      Refuse(entry.PathOf("name"), fmt::format("\"{}\" appears twice", workload.name));
    workload.unit = entry.String("unit");
    workload.failure = entry.OrNull("failure", &Fields::String);
    if (std::optional<Fields> single = entry.OrNull("single", &Fields::Object))
      workload.single = ReadPhase(*single);
    if (std::optional<Fields> multi = entry.OrNull("multi", &Fields::Object))
      workload.multi = ReadPhase(*multi);
  }

  // The scores object must hold both members, each a number or null.
  Fields scores = top.Object("scores");
  result.single_score = scores.OrNull("single", &Fields::Number);
  result.multi_score = scores.OrNull("multi", &Fields::Number);
  return result;
}

JsonObject ParseResultJson(const std::string& text) {
  JsonObject parsed;
  try {
    parsed = JsonObject::Parse(text);
  } catch (const std::runtime_error& error) {
    // jansson's reason follows the helper's own prefix.
    std::string_view reason = error.what();
    constexpr std::string_view kPrefix = "json_loads() error: ";
    // A message without the prefix is passed on whole.
    if (reason.substr(0, kPrefix.size()) == kPrefix)
      reason.remove_prefix(kPrefix.size());
    throw InvalidResultDocument(fmt::format("not JSON: {}", reason));
  }
  // An array or scalar at the top is refused here already, with the same reason ReadResultDocument
  // gives.
  if (!json_is_object(parsed.get()))
    throw InvalidResultDocument("not a JSON object");
  return parsed;
}

// Only InvalidResultDocument becomes a reason; the document that was read is dropped, and any
// other exception reaches the caller.
std::string CheckResultDocument(const JsonObject& document) {
  try {
    (void)ReadResultDocument(document);
  } catch (const InvalidResultDocument& error) {
    return error.what();
  }
  return std::string();
}

}  // namespace pacemeter::benchmark
