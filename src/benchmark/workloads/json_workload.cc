/*
 * Writes a seeded document of records once, at construction, and has each unit parse it with
 * JsonObject, dump it and compare the dump byte by byte with the stored text. IndentedWriter
 * builds the text in one pass: a stack of per-container flags and a pending-key flag let each
 * value decide whether a comma, a line break and indentation go before it. A unit reports the
 * document's size in MiB either way; a mismatch only adds a note naming the first differing byte.
 */
#include "benchmark/workloads/json_workload.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "benchmark/workloads/checked_workload.h"
#include "benchmark/workloads/seeded_random.h"
#include "benchmark/workloads/workload_fault.h"

namespace pacemeter::benchmark {

namespace {

// Writes JSON in the layout of jansson's json_dumps with JSON_INDENT(2):
// one member or element per line, "key": value, "," at line ends, empty
// containers as {} and [].
class IndentedWriter {
 public:
  // The bracket is placed as a value of the enclosing container; the new flag then marks this
  // container as still empty, so its first child gets no comma.
  void Open(char bracket) {
    BeginValue();
    text_ += bracket;
    empty_.push_back(true);
  }
  // The flag is popped before NewLine so the closing bracket sits one level left of the children:
  // a record closing inside the records array gets four spaces. An empty container closes on the
  // same line, giving {} or [].
  void Close(char bracket) {
    const bool empty = empty_.back();
    empty_.pop_back();
    if (!empty)
      NewLine();
    text_ += bracket;
  }
  void Key(std::string_view key) {
    BeginValue();
    text_ += '"';
    text_ += key;
    text_ += "\": ";
    // Keeps the next value on this line after the colon instead of on a line of its own.
    after_key_ = true;
  }
  // Strings here never need escapes: no quotes, backslashes or controls.
  void String(std::string_view value) {
    BeginValue();
    text_ += '"';
    text_ += value;
    text_ += '"';
  }
  void Integer(int64_t value) { Raw(std::to_string(value)); }
  // jansson's form: "%.17g", with ".0" added when that reads as an integer.
  void Real(double value) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.17g", value);
    std::string text = digits;
    // No point and no exponent means %.17g printed an integer: -3 becomes -3.0, while 1.5 and
    // 1e+20 stay as printed.
    if (text.find_first_of(".e") == std::string::npos)
      text += ".0";
    Raw(text);
  }
  void Raw(std::string_view literal) {
    BeginValue();
    text_ += literal;
  }
  std::string Take() { return std::move(text_); }

 private:
  // A value right after a key gets nothing, and so does the outermost value, with no container
  // open. Any other value gets a comma unless it is its container's first, then a line break: the
  // second record, at depth 2, gets a comma, a line break and four spaces.
  void BeginValue() {
    if (after_key_) {
      after_key_ = false;
      return;
    }
    if (empty_.empty())
      return;
    if (!empty_.back())
      text_ += ',';
    empty_.back() = false;
    NewLine();
  }
  void NewLine() {
    text_ += '\n';
    text_.append(2 * empty_.size(), ' ');
  }

  std::string text_;
  std::vector<bool> empty_;  // per open container: nothing written in it yet
  bool after_key_ = false;
};

constexpr std::string_view kTags[] = {"alpha", "beta", "gamma",  "delta", "épée",
                                      "λ",     "ключ", "データ", "north", "south"};

}  // namespace

namespace internal {

std::string MakeJsonDocument(uint64_t seed) {
  SeededRandom random(seed);
  // Multiples of 1/64: exact in binary, short in decimal.
  auto real = [&random] { return (static_cast<double>(random.Below(200000)) - 100000) / 64; };
  IndentedWriter json;
  json.Open('{');
  json.Key("format");
  json.Integer(1);
  json.Key("seed");
  json.Integer(static_cast<int64_t>(seed % 1000000));
  json.Key("records");
  json.Open('[');
  for (int id = 1; id <= kJsonRecords; ++id) {
    json.Open('{');
    json.Key("id");
    json.Integer(id);
    json.Key("name");
    json.String("record " + std::to_string(random.Next() % 1000000000));
    json.Key("active");
    json.Raw(random.Below(2) ? "true" : "false");
    json.Key("parent");
    // The first record has no earlier one to point at; the others name an earlier id, 1..id-1, for
    // two draws in three.
    if (id > 1 && random.Below(3) != 0) {
      json.Integer(random.Below(id - 1) + 1);
    } else {
      json.Raw("null");
    }
    json.Key("score");
    json.Real(real());
    json.Key("tags");
    json.Open('[');
    // Zero to three tags, so some arrays print as []; history below has one to four entries and is
    // never empty.
    for (uint32_t n = random.Below(4); n > 0; --n)
      json.String(kTags[random.Below(std::size(kTags))]);
    json.Close(']');
    json.Key("position");
    json.Open('{');
    for (const char* axis : {"x", "y", "z"}) {
      json.Key(axis);
      json.Real(real());
    }
    json.Close('}');
    json.Key("history");
    json.Open('[');
    for (uint32_t n = random.Below(4) + 1; n > 0; --n) {
      json.Open('{');
      json.Key("step");
      json.Integer(random.Below(100000));
      json.Key("value");
      json.Real(real());
      json.Close('}');
    }
    json.Close(']');
    json.Close('}');
  }
  json.Close(']');
  json.Close('}');
  return json.Take();
}

}  // namespace internal

namespace {

class JsonWorkload final : public CheckedWorkload {
 public:
  explicit JsonWorkload(uint64_t seed)
      : fault_(internal::WorkloadFaultRequested("json")),
        document_(internal::MakeJsonDocument(seed)),
        mib_(static_cast<double>(document_.size()) / (1 << 20)) {}

  double RunUnit() override {
    const JsonObject parsed = JsonObject::Parse(document_);
    std::string dumped = parsed.Dump();
    // When WorkloadFaultRequested reported true for "json", the lowest bit of the middle byte
    // flips so the comparison must fail.
    if (fault_)
      dumped[dumped.size() / 2] ^= 0x01;
    if (dumped != document_) {
      // The four-iterator mismatch stops at the shorter end, so when one text is a prefix of the
      // other the reported byte is dumped's length.
      const auto at =
          std::mismatch(dumped.begin(), dumped.end(), document_.begin(), document_.end());
      Note("dump differs from the document at byte " + std::to_string(at.first - dumped.begin()) +
           " (" + std::to_string(dumped.size()) + " bytes, expected " +
           std::to_string(document_.size()) + ")");
    }
    return mib_;
  }

 private:
  const bool fault_;
  const std::string document_;
  const double mib_;
};

}  // namespace

WorkloadDefinition JsonWorkloadDefinition() {
  return {
      .name = "json",
      .description = "JSON parse and dump of a document of nested records",
      .unit = "MiB/s",
      .category = WorkloadCategory::kInteger,
      // See workload.cc: the reference machine's single-threaded figure of
      // 2026-12-13; the two-thread one calibrated against the first six.
      .reference_throughput = 42.9,
      .reference_multi_throughput = 77.93,
      .create = MakeWorkload<JsonWorkload>,
  };
}

}  // namespace pacemeter::benchmark
