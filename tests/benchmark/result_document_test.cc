/*
 * Checks how a result document's JSON text becomes a ResultDocument: ParseResultJson turns text
 * into a JSON object or throws InvalidResultDocument, ReadResultDocument reads each member into
 * typed fields, and CheckResultDocument reports the same first fault as text, or an empty string
 * when there is none. The fixture's ResultJson and ResultObject supply a valid document. The
 * failure tests rewrite one fragment of that text with ReplaceAll and expect a reason that names
 * the faulty member by its path, such as system[1].integer.
 */
#include "benchmark/result_document.h"

#include <gtest/gtest.h>

#include <string>

#include "base/string_util.h"
#include "tests/benchmark/result_fixture.h"

namespace pacemeter::benchmark {
namespace {

TEST(ResultDocumentTest, ReadsEveryMemberItUses) {
  // The scores passed here come back twice below, in the first workload's multi phase and in the
  // run's summary scores.
  ResultDocument run = ReadResultDocument(test::ResultObject({.single = 1002.5, .multi = 1980.25}));
  EXPECT_EQ(run.format, 1);
  EXPECT_EQ(run.program_name, "pacemeter");
  EXPECT_EQ(run.program_version, "0.1.0");
  EXPECT_EQ(run.architecture, "x86_64");
  EXPECT_EQ(run.time, "2026-12-13T04:12:33Z");
  EXPECT_TRUE(run.complete);
  EXPECT_EQ(run.threads, 2);
  ASSERT_EQ(run.system.size(), 3u);
  EXPECT_EQ(run.system[1].id, 12);
  EXPECT_EQ(run.system[1].key, "sysinfo_threads");
  EXPECT_EQ(run.system[1].integer, 2);
  // A JSON null integer reads as an empty optional, not as zero.
  EXPECT_EQ(run.system[0].integer, std::nullopt);
  EXPECT_EQ(run.topology, "1 Processor, 2 Cores");
  EXPECT_EQ(run.machine_identifier, "5f0c2a");
  ASSERT_EQ(run.workloads.size(), 2u);
  EXPECT_EQ(run.workloads[0].name, "sha1");
  EXPECT_EQ(run.workloads[0].failure, std::nullopt);
  ASSERT_TRUE(run.workloads[0].multi);
  EXPECT_EQ(run.workloads[0].multi->threads, 2);
  EXPECT_EQ(run.workloads[0].multi->units, 1600);
  EXPECT_DOUBLE_EQ(run.workloads[0].multi->score, 1980.25);
  // A score member accepts a JSON integer as well as a real number and still reads into a double.
  EXPECT_DOUBLE_EQ(run.workloads[1].single->score, 2005.0);  // written as an integer
  EXPECT_FALSE(run.workloads[1].multi);
  EXPECT_EQ(run.single_score, 1002.5);
  EXPECT_EQ(run.multi_score, 1980.25);
  EXPECT_EQ(run.ProcessorName(), "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz");
  // A valid document gives an empty reason rather than an exception.
  EXPECT_EQ(CheckResultDocument(test::ResultObject()), "");
}

TEST(ResultDocumentTest, ProcessorNamePrefersTheModelToTheBrand) {
  ResultDocument run;
  // Entry 8 holds the brand and entry 9 the model; the model's text wins whenever it is non-empty.
  run.system = {{8, "sysinfo_processorbrand", "", {}, "brand"}, {9, "sysinfo_processor", "", {}, "model"}};
  EXPECT_EQ(run.ProcessorName(), "model");
  // An empty model text falls back to the brand, and with no entries at all the name is empty.
  run.system[1].text = "";
  EXPECT_EQ(run.ProcessorName(), "brand");
  run.system.clear();
  EXPECT_EQ(run.ProcessorName(), "");
}

TEST(ResultDocumentTest, NullsAndUnknownMembersRead) {
  std::string text = test::ResultJson();
  // Null scores read as empty optionals, and a member the reader does not know is ignored rather
  // than refused.
  text = ReplaceAll(text, R"("scores": {"single": 1000, "multi": 1900})",
                    R"("scores": {"single": null, "multi": null}, "added_later": [1, 2])");
  // A string failure on the second workload is kept as that text.
  text = ReplaceAll(text, R"("name": "nbody", "unit": "steps/s", "failure": null)",
                    R"("name": "nbody", "unit": "steps/s", "failure": "energy drifted by 3 %")");
  ResultDocument run = ReadResultDocument(ParseResultJson(text));
  EXPECT_EQ(run.single_score, std::nullopt);
  EXPECT_EQ(run.multi_score, std::nullopt);
  EXPECT_EQ(run.workloads[1].failure, "energy drifted by 3 %");
}

// Each row changes one piece of a valid document; the reason names the
// first fault by its path.
TEST(ResultDocumentTest, RefusesTheFirstFaultWithItsReason) {
  // Each case gives a fragment of the fixture text, its replacement, and the exact reason expected
  // for the result.
  const struct {
    const char* from;
    const char* to;
    const char* reason;
  } kCases[] = {
      {R"("format": 1)", R"("format": 2)", "written by a newer pacemeter (format 2); this one reads format 1"},
      // The format is read first: a newer document may differ anywhere else.
      {R"("format": 1,
  "program")", R"("format": 7,
  "programme")", "written by a newer pacemeter (format 7); this one reads format 1"},
      {R"("format": 1)", R"("format": "1")", "format: expected an integer, found a string"},
      {R"("format": 1)", R"("format": 0)", "format: expected 1 or more, found 0"},
      {R"("format": 1,)", "", "format: missing"},
      {R"("name": "pacemeter")", R"("name": 7)", "program.name: expected a string, found an integer"},
      {R"("version": "0.1.0", )", "", "program.version: missing"},
      {R"("time": "2026-12-13T04:12:33Z")", R"("time": "2026-12-13 04:12:33")",
       "time: expected a UTC time like 2026-12-13T04:12:33Z, found \"2026-12-13 04:12:33\""},
      {R"("time": "2026-12-13T04:12:33Z")", R"("time": "2026-13-13T04:12:33Z")",
       "time: expected a UTC time like 2026-12-13T04:12:33Z, found \"2026-13-13T04:12:33Z\""},
      {R"("complete": true)", R"("complete": 1)", "complete: expected a boolean, found an integer"},
      {R"("threads": 2,
  "system")", R"("threads": -1,
  "system")", "threads: expected a count, found -1"},
      {R"({"id": 12)", R"({"id": 8)", "system[1].id: 8 appears twice"},
      {R"("integer": 2,)", R"("integer": 2.5,)", "system[1].integer: expected an integer, found a real number"},
      {R"({"id": 35, "key": "", "label": "", "integer": null, "text": ""})", R"("x")",
       "system[2]: expected an object, found a string"},
      {R"("topology": "1 Processor, 2 Cores")", R"("topology": null)", "topology: expected a string, found null"},
      {R"("avx2": false)", R"("avx2": "no")", "features.avx2: expected a boolean, found a string"},
      {R"("machine_identifier": "5f0c2a",)", "", "machine_identifier: missing"},
      {R"("name": "nbody")", R"("name": "sha1")", R"(workloads[1].name: "sha1" appears twice)"},
      {R"("name": "nbody")", R"("name": "")", "workloads[1].name: empty"},
      {R"("unit": "MiB/s", "failure": null)", R"("unit": "MiB/s", "failure": 3)",
       "workloads[0].failure: expected a string, found an integer"},
      {R"("throughput": 2000.0, "score": 1900)", R"("throughput": 2000.0, "score": "1900")",
       "workloads[0].multi.score: expected a number, found a string"},
      {R"("units": 812,)", R"("units": -812,)", "workloads[0].single.units: expected a count, found -812"},
      {R"("multi": null})", R"("multi": []})", "workloads[1].multi: expected an object, found an array"},
      {R"("scores": {"single": 1000, "multi": 1900})", R"("scores": {"single": 1000})", "scores.multi: missing"},
  };
  const std::string valid = test::ResultJson();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.from);
    std::string text = ReplaceAll(valid, c.from, c.to);
    // If the fragment is not in the fixture, the text stays unchanged and the case would test
    // nothing, so this stops at once when the table and the fixture drift apart.
    ASSERT_NE(text, valid) << "the row's text is not in the fixture";
    // ReadResultDocument must throw; reaching ADD_FAILURE means the altered document was accepted.
    try {
      (void)ReadResultDocument(ParseResultJson(text));
      ADD_FAILURE() << "accepted";
    } catch (const InvalidResultDocument& error) {
      EXPECT_EQ(std::string(error.what()), c.reason);
    }
    // The same text parsed with JsonObject::Parse must give CheckResultDocument the exception's
    // reason, so both ways of checking report a fault alike.
    EXPECT_EQ(CheckResultDocument(JsonObject::Parse(text)), c.reason);
  }
}

// These texts fail before any member is read: empty or cut-off text fails in the JSON parser, and
// a well-formed array is refused for not being an object.
TEST(ResultDocumentTest, TextThatIsNoDocumentObject) {
  const struct {
    const char* text;
    const char* reason;
  } kCases[] = {
      {"", "not JSON: '[' or '{' expected near end of file"},
      {"{\"format\": 1", "not JSON: '}' expected near end of file"},
      {"[1, 2]", "not a JSON object"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    // ParseResultJson throws InvalidResultDocument itself, and parse errors carry a "not JSON:"
    // prefix.
    try {
      (void)ParseResultJson(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const InvalidResultDocument& error) {
      EXPECT_EQ(std::string(error.what()), c.reason);
    }
  }
}

}  // namespace
}  // namespace pacemeter::benchmark
