/*
 * These tests cover the reader, which turns run-document text or a parsed object into a
 * RunDocument, and the writer, which turns a RunDocument back into JSON. Reading goes through
 * ParseRunJson and then ReadRunDocument. Writing goes through WriteRunDocument and then DumpJson.
 * Most reader cases start from the fixture's valid text (test::ResultJson), change one exact
 * substring with ReplaceAll, and compare the InvalidRunDocument message. Writer cases dump a built
 * record and parse it back with JsonObject to inspect its keys and values. The round-trip cases
 * check that writing and then reading returns an equal record in both the indented and the compact
 * layout.
 */
#include "benchmark/document/run_document.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <jansson.h>

#include <string>

#include "base/string_util.h"
#include "benchmark/document/json_values.h"
#include "tests/support/result_fixture.h"

namespace pacemeter::benchmark {
namespace {

// Reads the fixture object and checks each member the reader maps, including the fixture's
// defaults: format 4, two workloads and three system entries.
TEST(RunDocumentReaderTest, ReadsEveryMemberItUses) {
  RunDocument run = ReadRunDocument(test::ResultObject({.single = 1002.5, .multi = 1980.25}));
  EXPECT_EQ(run.format, 4);
  EXPECT_EQ(run.label, "laptop");
  EXPECT_EQ(run.results.workloads[0].category, "integer");
  EXPECT_EQ(run.results.workloads[1].category, "floating_point");
  EXPECT_FALSE(run.rescored);
  // RunKind is compared as a whole value, so the check needs its equality operator and sees both
  // the sample count and the seconds per sample.
  EXPECT_EQ(run.kind, (RunKind{.samples = 3, .sample_seconds = 0.25}));
  EXPECT_EQ(run.results.workloads[0].single->samples, (std::vector<double>{1010, 1015, 1020}));
  EXPECT_EQ(run.program.name, "pacemeter");
  EXPECT_EQ(run.program.version, "0.1.0");
  EXPECT_EQ(run.program.architecture, "x86_64");
  EXPECT_EQ(run.time, "2026-12-13T04:12:33Z");
  EXPECT_TRUE(run.results.complete);
  EXPECT_EQ(run.threads, 2);
  ASSERT_EQ(run.system.entries.size(), 3u);
  EXPECT_EQ(run.system.entries[1].id, 12);
  EXPECT_EQ(run.system.entries[1].key, "sysinfo_threads");
  EXPECT_EQ(run.system.entries[1].integer, 2);
  // An entry without an integer reads as an empty optional, not 0, so it stays distinct from an
  // entry whose integer really is zero.
  EXPECT_EQ(run.system.entries[0].integer, std::nullopt);
  EXPECT_EQ(run.system.topology, "1 Processor, 2 Cores");
  EXPECT_EQ(run.system.machine_identifier, "5f0c2a");
  ASSERT_EQ(run.results.workloads.size(), 2u);
  EXPECT_EQ(run.results.workloads[0].name, "sha1");
  EXPECT_EQ(run.results.workloads[0].failure, std::nullopt);
  ASSERT_TRUE(run.results.workloads[0].multi);
  EXPECT_EQ(run.results.workloads[0].multi->threads, 2);
  EXPECT_EQ(run.results.workloads[0].multi->units, 1600);
  EXPECT_DOUBLE_EQ(run.results.workloads[0].multi->score, 1980.25);
  // A score written in the JSON without a decimal point still reads into the double, so the reader
  // accepts integer and real numbers alike there.
  EXPECT_DOUBLE_EQ(run.results.workloads[1].single->score, 2005.0);  // written as an integer
  // The second workload's multi-threaded phase is null in the fixture and reads as an empty
  // optional, not as a phase with zero figures.
  EXPECT_FALSE(run.results.workloads[1].multi);
  EXPECT_EQ(run.results.single_score, 1002.5);
  EXPECT_EQ(run.results.multi_score, 1980.25);
  // ProcessorName derives the name from the system entries; the next test traces which entry wins.
  EXPECT_EQ(run.system.ProcessorName(), "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz");
  // ElementsAre checks order as well as content, so the features keep the order in which the
  // document lists them.
  EXPECT_THAT(run.system.features,
              testing::ElementsAre(std::pair<std::string, bool>("sse2", true),
                                   std::pair<std::string, bool>("avx2", false)));
}

// Documents of format 1 measured each phase once and did not say what kind
// of run they were: they still read, without samples, label or kind.
TEST(RunDocumentReaderTest, FormatOneStillReads) {
  // Only the format number is overridden; the fixture then writes the older shape, without label,
  // kind or per-phase samples.
  const RunDocument run = ReadRunDocument(test::ResultObject({.format = 1}));
  EXPECT_EQ(run.format, 1);
  // A label absent from an older format reads as an empty string. An absent kind reads as nullopt,
  // so a caller can tell a format-1 run from one of zero samples.
  EXPECT_EQ(run.label, "");
  EXPECT_EQ(run.kind, std::nullopt);
  ASSERT_TRUE(run.results.workloads[0].single);
  EXPECT_TRUE(run.results.workloads[0].single->samples.empty());
  // Load figures are absent here and stay absent; they are not filled with zero shares.
  EXPECT_EQ(run.results.workloads[0].single->load, std::nullopt);
  EXPECT_DOUBLE_EQ(run.results.workloads[0].single->score, 1000);
}

// The entry keyed sysinfo_processor wins over sysinfo_processorbrand. An empty text counts as
// absent, so the brand is used then, and with no entries the name is empty.
TEST(RunDocumentReaderTest, ProcessorNamePrefersTheModelToTheBrand) {
  RunDocument run;
  run.system.entries = {{8, "sysinfo_processorbrand", "", {}, "brand"},
                        {9, "sysinfo_processor", "", {}, "model"}};
  EXPECT_EQ(run.system.ProcessorName(), "model");
  // Clearing only the model's text, not removing the entry, is enough to fall back to the brand.
  run.system.entries[1].text = "";
  EXPECT_EQ(run.system.ProcessorName(), "brand");
  run.system.entries.clear();
  EXPECT_EQ(run.system.ProcessorName(), "");
}

// Null overall scores, a null category and an unknown extra member must all be accepted rather
// than refused.
TEST(RunDocumentReaderTest, NullsAndUnknownMembersRead) {
  std::string text = test::ResultJson();
  // ReplaceAll needs the fixture's exact spacing. Besides nulling both scores, it appends
  // "added_later" to show that unknown members are skipped, not refused.
  text = ReplaceAll(text, R"("scores": {"single": 1000, "multi": 1900})",
                    R"("scores": {"single": null, "multi": null}, "added_later": [1, 2])");
  text = ReplaceAll(text, R"("category": "floating_point", "failure": null)",
                    R"("category": null, "failure": "energy drifted by 3 %")");
  // The text path goes through ParseRunJson first, unlike the first tests, which start from an
  // already parsed object.
  RunDocument run = ReadRunDocument(ParseRunJson(text));
  EXPECT_EQ(run.results.single_score, std::nullopt);
  EXPECT_EQ(run.results.multi_score, std::nullopt);
  EXPECT_EQ(run.results.workloads[1].failure, "energy drifted by 3 %");
  // A null category reads as nullopt, though a missing category is refused in format 4 (see the
  // table below): presence is required, a value is not.
  EXPECT_EQ(run.results.workloads[1].category, std::nullopt);
}

// Each row changes one piece of a valid document; the reason names the
// first fault by its path.
TEST(RunDocumentReaderTest, RefusesTheFirstFaultWithItsReason) {
  // Each row holds the exact fixture text to replace, its replacement and the expected message.
  // For example, the row that writes format 7 and also renames "program" still expects the format
  // message, which proves the format is checked before any other member.
  const struct {
    const char* from;
    std::string to;
    const char* reason;
  } kCases[] = {
      {R"("format": 4)", R"("format": 5)",
       "written by a newer pacemeter (format 5); this one reads format 4"},
      // The format is read first: a newer document may differ anywhere else.
      {R"("format": 4,
  "program")",
       R"("format": 7,
  "programme")",
       "written by a newer pacemeter (format 7); this one reads format 4"},
      {R"("format": 4)", R"("format": "4")", "format: expected an integer, found a string"},
      {R"("format": 4)", R"("format": 0)", "format: expected 1 or more, found 0"},
      {R"("format": 4,)", "", "format: missing"},
      // What format 4 added is required there.
      {R"("category": "integer",)", R"("category": "fast",)",
       "workloads[0].category: \"fast\" is not integer or floating_point"},
      {R"("category": "integer",)", "", "workloads[0].category: missing"},
      {R"("rescored": false)", R"("rescored": 0)",
       "rescored: expected a boolean, found an integer"},
      // What format 2 added is required there.
      {R"("label": "laptop",)", "", "label: missing"},
      {R"("label": "laptop",)", "\"label\": \"" + std::string(257, 'x') + "\",",
       "label: longer than 256 bytes"},
      {R"("samples": 3,)", R"("samples": -3,)", "kind.samples: expected a count, found -3"},
      {R"("samples": [1010.0,)", R"("samples": ["1010.0",)",
       "workloads[0].single.samples[0]: expected a number, found a string"},
      {R"("samples": [1990.0,)", R"("samples": [-1990.0,)",
       "workloads[0].multi.samples[0]: -1990 is not a figure from 0 to 1e+15"},
      {R"("load": null)", R"("load": {"own_share": 2})",
       "workloads[0].single.load.other_share: missing"},
      {R"(, "scaling": [])", "", "workloads[0].scaling: missing"},
      {R"("name": "pacemeter")", R"("name": 7)",
       "program.name: expected a string, found an integer"},
      {R"("version": "0.1.0", )", "", "program.version: missing"},
      {R"("time": "2026-12-13T04:12:33Z")", R"("time": "2026-12-13 04:12:33")",
       "time: expected a UTC time like 2026-12-13T04:12:33Z, found \"2026-12-13 04:12:33\""},
      {R"("time": "2026-12-13T04:12:33Z")", R"("time": "2026-13-13T04:12:33Z")",
       "time: expected a UTC time like 2026-12-13T04:12:33Z, found \"2026-13-13T04:12:33Z\""},
      {R"("complete": true)", R"("complete": 1)", "complete: expected a boolean, found an integer"},
      {R"("threads": 2,
  "label")",
       R"("threads": -1,
  "label")",
       "threads: expected a count, found -1"},
      {R"({"id": 12)", R"({"id": 8)", "system[1].id: 8 appears twice"},
      {R"("integer": 2,)", R"("integer": 2.5,)",
       "system[1].integer: expected an integer, found a real number"},
      {R"({"id": 35, "key": "", "label": "", "integer": null, "text": ""})", R"("x")",
       "system[2]: expected an object, found a string"},
      {R"("topology": "1 Processor, 2 Cores")", R"("topology": null)",
       "topology: expected a string, found null"},
      {R"("avx2": false)", R"("avx2": "no")", "features.avx2: expected a boolean, found a string"},
      {R"("machine_identifier": "5f0c2a",)", "", "machine_identifier: missing"},
      {R"("name": "nbody")", R"("name": "sha1")", R"(workloads[1].name: "sha1" appears twice)"},
      {R"("name": "nbody")", R"("name": "")", "workloads[1].name: empty"},
      {R"("category": "integer", "failure": null)", R"("category": "integer", "failure": 3)",
       "workloads[0].failure: expected a string, found an integer"},
      {R"("throughput": 2000.0, "score": 1900)", R"("throughput": 2000.0, "score": "1900")",
       "workloads[0].multi.score: expected a number, found a string"},
      {R"("units": 812,)", R"("units": -812,)",
       "workloads[0].single.units: expected a count, found -812"},
      {R"("multi": null,)", R"("multi": [],)",
       "workloads[1].multi: expected an object, found an array"},
      {R"("scores": {"single": 1000, "multi": 1900})", R"("scores": {"single": 1000})",
       "scores.multi: missing"},
      // Shapes a careless writer makes: wrong kinds where lists and objects
      // belong, a workload without a name.
      {R"("workloads": [
    {)",
       R"("workloads": "sha1", "x": [
    {)",
       "workloads: expected an array, found a string"},
      {R"("system": [)", R"("system": {}, "x": [)", "system: expected an array, found an object"},
      {R"({"id": 12, )", R"({"id": "x", )", "system[1].id: expected an integer, found a string"},
      {R"("scores": {"single": 1000)", R"("scores": {"single": "fast")",
       "scores.single: expected a number, found a string"},
      {R"({"name": "nbody", )", R"({)", "workloads[1].name: missing"},
      {R"("features": {"sse2": true, "avx2": false})", R"("features": [])",
       "features: expected an object, found an array"},
      // Figures no machine measures.
      {R"("scores": {"single": 1000)", R"("scores": {"single": -1000)",
       "scores.single: -1000 is not a figure from 0 to 1e+15"},
      {R"("scores": {"single": 1000)", R"("scores": {"single": -0.0)",
       "scores.single: -0 is not a figure from 0 to 1e+15"},
      {R"("samples": [1990.0,)", R"("samples": [-0.0,)",
       "workloads[0].multi.samples[0]: -0 is not a figure from 0 to 1e+15"},
      {R"("scores": {"single": 1000)", R"("scores": {"single": 1e308)",
       "scores.single: 1e+308 is not a figure from 0 to 1e+15"},
      {R"("throughput": 2000.0,)", R"("throughput": -2000.0,)",
       "workloads[0].multi.throughput: -2000 is not a figure from 0 to 1e+15"},
      {R"("threads": 2,
  "label")",
       R"("threads": 9223372036854775807,
  "label")",
       "threads: 9223372036854775807 is more than 1048576"},
  };
  // The unchanged fixture text every row starts from, so each row tests exactly one change.
  const std::string valid = test::ResultJson();
  for (const auto& c : kCases) {
    // Failures are labelled with the row's from text, since several rows share the same reason
    // prefix.
    SCOPED_TRACE(c.from);
    std::string text = ReplaceAll(valid, c.from, c.to);
    // A row whose from text is absent would leave a valid document that the reader accepts,
    // reported only as "accepted". This check names the real cause instead.
    ASSERT_NE(text, valid) << "the row's text is not in the fixture";
    try {
      (void)ReadRunDocument(ParseRunJson(text));
      // Reached only when neither stage threw, meaning the changed document was taken as valid.
      ADD_FAILURE() << "accepted";
    } catch (const InvalidRunDocument& error) {
      // The message is compared in full, so a reason must name the member's path, such as
      // workloads[0].single.samples[0], exactly as the reader builds it.
      EXPECT_EQ(std::string(error.what()), c.reason);
    }
  }
}

// A comparison weighs every sample of one run against every sample of the
// other: a phase may hold as many as a run takes (1000), no more.
TEST(RunDocumentReaderTest, SamplesUpToWhatARunTakes) {
  // The limit is checked at its edge, 1000 accepted and 1001 refused, using the first sample array
  // in the fixture, which belongs to the first workload's single-threaded phase.
  const std::string valid = test::ResultJson();
  // Builds text with `extra` copies of 1000.0 inserted before the first sample, keeping the
  // fixture's own samples after them.
  auto with_samples = [&](size_t extra) {
    std::string samples = R"("samples": [)";
    for (size_t i = 0; i < extra; ++i)
      samples += "1000.0, ";
    return ReplaceAll(valid, R"("samples": [1010.0,)", samples + "1010.0,");
  };
  // Counts the fixture's own samples instead of hard-coding them, so the totals below stay exact
  // if the fixture changes.
  const size_t fixture_samples =
      ReadRunDocument(ParseRunJson(valid)).results.workloads.at(0).single->samples.size();
  // With the fixture's 3 samples this gives 997 extra, for exactly 1000 in the phase.
  const size_t most_extra = 1000 - fixture_samples;
  EXPECT_EQ(ReadRunDocument(ParseRunJson(with_samples(most_extra)))
                .results.workloads.at(0)
                .single->samples.size(),
            1000u);
  try {
    (void)ReadRunDocument(ParseRunJson(with_samples(most_extra + 1)));
    ADD_FAILURE() << "accepted";
  } catch (const InvalidRunDocument& error) {
    EXPECT_EQ(std::string(error.what()), "workloads[0].single.samples: more than 1000 elements");
  }
}

// ParseRunJson itself refuses text that is not JSON, prefixing jansson's message with "not JSON:
// ". It also refuses valid JSON whose top level is not an object.
TEST(RunDocumentReaderTest, TextThatIsNoDocumentObject) {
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
    try {
      (void)ParseRunJson(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const InvalidRunDocument& error) {
      EXPECT_EQ(std::string(error.what()), c.reason);
    }
  }
}

using test::Phase;
using test::StoppedRun;
using test::Workload;

// Checks the writer's output through its dumped text: the order of top-level and nested keys, the
// types written, and the sub-scores the writer derives.
TEST(RunDocumentWriterTest, DocumentShape) {
  SystemReport system;
  system.entries = {
      {.id = 12, .key = "sysinfo_threads", .label = "threads", .integer = 2, .text = "2"}};
  system.topology = "1 processor, 2 cores";
  system.features = {{"sse2", true}, {"avx512f", false}};
  system.machine_identifier = "ab";
  RunDocument run;
  run.program = {.name = "pacemeter", .version = "0.1.0", .architecture = "x86_64"};
  run.time = "2026-12-13T04:12:33Z";
  run.threads = 2;
  run.system = system;
  // StoppedRun gives three workloads (sha1, bzip2 and nbody) for a run that did not finish, so
  // "complete" is written false.
  run.results = StoppedRun();
  run.results.workloads[0].category = "integer";
  run.results.workloads[2].category = "floating_point";
  // Dumping and parsing again checks the text a reader will see, not just the object
  // WriteRunDocument built.
  const JsonObject document = JsonObject::Parse(DumpJson(WriteRunDocument(run)));

  // Keys lists members in document order and ElementsAre compares in order, so any reordering by
  // the writer fails here.
  EXPECT_THAT(
      document.Keys(),
      testing::ElementsAre("format", "program", "time", "complete", "threads", "label", "kind",
                           "schedule", "system", "topology", "features", "machine_identifier",
                           "workloads", "scores", "disturbance", "rescored"));
  EXPECT_EQ(document.Get("format").AsInt64(), 4);
  const JsonObject program = document.Get("program").AsObject();
  EXPECT_EQ(program.Get("name").AsString(), "pacemeter");
  EXPECT_EQ(program.Get("version").AsString(), "0.1.0");
  EXPECT_EQ(program.Get("architecture").AsString(), "x86_64");
  EXPECT_EQ(document.Get("time").AsString(), "2026-12-13T04:12:33Z");
  EXPECT_FALSE(document.Get("complete").AsBool());
  EXPECT_EQ(document.Get("threads").AsInt64(), 2);
  // An entry's integer is written as a JSON integer, not a real, since AsInt64 reads it.
  EXPECT_EQ(document.Get("system").AsArray().At(0).AsObject().Get("integer").AsInt64(), 2);

  const JsonArray workloads = document.Get("workloads").AsArray();
  ASSERT_EQ(workloads.size(), 3u);
  const JsonObject sha1 = workloads.At(0).AsObject();
  EXPECT_THAT(sha1.Keys(), testing::ElementsAre("name", "unit", "category", "failure", "single",
                                                "multi", "scaling"));
  EXPECT_EQ(sha1.Get("name").AsString(), "sha1");
  EXPECT_EQ(sha1.Get("unit").AsString(), "MiB/s");
  // A workload that passed still gets a "failure" member, set to null, so the key list stays the
  // same for every workload.
  EXPECT_TRUE(json_is_null(sha1.Get("failure").get()));
  const JsonObject multi = sha1.Get("multi").AsObject();
  // The multi-threaded phase has its own fixed key order, including score_interval, load and drift
  // even when they carry no figure.
  EXPECT_THAT(multi.Keys(),
              testing::ElementsAre("threads", "units", "amount", "seconds", "throughput", "score",
                                   "samples", "score_interval", "load", "drift"));
  EXPECT_EQ(multi.Get("threads").AsInt64(), 2);
  EXPECT_EQ(multi.Get("units").AsInt64(), 40);
  EXPECT_DOUBLE_EQ(multi.Get("amount").AsDouble(), 1005.25);
  EXPECT_DOUBLE_EQ(multi.Get("seconds").AsDouble(), 0.5);
  EXPECT_DOUBLE_EQ(multi.Get("throughput").AsDouble(), 2010.5);
  EXPECT_DOUBLE_EQ(multi.Get("score").AsDouble(), 1980.14);

  const JsonObject bzip2 = workloads.At(1).AsObject();
  // The failure text comes back byte for byte with its escape sequence. Escaping belongs to the
  // dumped encoding, not to the stored value.
  EXPECT_EQ(bzip2.Get("failure").AsString(), "round trip differs at byte 12\x1b[2J");
  EXPECT_TRUE(json_is_null(bzip2.Get("multi").get()));
  const JsonObject scores = document.Get("scores").AsObject();
  // The overall scores the writer puts under "scores"; the per-category sub-scores below come only
  // from workloads that passed.
  EXPECT_DOUBLE_EQ(scores.Get("single").AsDouble(), 1006.1);
  EXPECT_DOUBLE_EQ(scores.Get("multi").AsDouble(), 1980.14);
  // The sub-scores over each category's workloads that passed: bzip2 failed
  // and has none; nbody has no multi-threaded phase.
  const JsonObject integer = scores.Get("integer").AsObject();
  EXPECT_DOUBLE_EQ(integer.Get("single").AsDouble(), 1002.3);
  EXPECT_DOUBLE_EQ(integer.Get("multi").AsDouble(), 1980.14);
  const JsonObject floating_point = scores.Get("floating_point").AsObject();
  EXPECT_DOUBLE_EQ(floating_point.Get("single").AsDouble(), 1010);
  // nbody is the only floating_point workload and has no multi-threaded phase, so this sub-score
  // is null rather than 0.
  EXPECT_TRUE(json_is_null(floating_point.Get("multi").get()));
  EXPECT_EQ(sha1.Get("category").AsString(), "integer");
  EXPECT_TRUE(json_is_null(bzip2.Get("category").get()));
  EXPECT_FALSE(document.Get("rescored").AsBool());
}

// A run with no score (a --sysinfo run, or every workload failed).
TEST(RunDocumentWriterTest, DocumentWithoutWorkloads) {
  // A default record: no workloads, no system entries and no threads. It must still write a full
  // document.
  RunDocument run;
  run.program.version = "0.1.0";
  run.program.architecture = "x86_64";
  run.time = "2026-12-13T04:12:33Z";
  const JsonObject document = JsonObject::Parse(DumpJson(WriteRunDocument(run)));
  // A default RunResult counts as complete, because nothing was stopped.
  EXPECT_TRUE(document.Get("complete").AsBool());
  EXPECT_EQ(document.Get("threads").AsInt64(), 0);
  EXPECT_EQ(document.Get("workloads").AsArray().size(), 0u);
  // With no workload to score, both overall scores are written as null, never as 0.
  EXPECT_TRUE(json_is_null(document.Get("scores").AsObject().Get("single").get()));
  EXPECT_TRUE(json_is_null(document.Get("scores").AsObject().Get("multi").get()));
}

// IsoUtcTime formats a time_t as UTC text with a trailing Z. The cases include the epoch and
// extreme values at both ends of a four-digit year.
TEST(RunDocumentWriterTest, IsoUtcTime) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "1970-01-01T00:00:00Z"},
      {951782400, "2000-02-29T00:00:00Z"},
      {1797135153, "2026-12-13T04:12:33Z"},
      // A broken clock still gives a time the reader takes (where time_t
      // reaches that far: 32-bit builds stop in 2038).
      {253402300800, "9999-12-31T23:59:59Z"},
      {-62167219201, "0000-01-01T00:00:00Z"},
  };
  for (const auto& [time, expected] : cases) {
    // Skips values that do not survive the cast to time_t. With a 32-bit time_t the two extreme
    // cases are not run.
    if (static_cast<std::time_t>(time) == time) {
      EXPECT_EQ(IsoUtcTime(static_cast<std::time_t>(time)), expected) << time;
    }
  }
}

// Whatever the writer writes, the reader reads back as the same record:
// edge times, text that is not ASCII, failed and absent phases, a run with
// no workloads, reals that need all their digits.
TEST(RunDocumentTest, WriterAndReaderRoundTrip) {
  // Each case is named for SCOPED_TRACE and holds the record the round trip must reproduce.
  std::vector<std::pair<std::string, RunDocument>> cases;
  RunDocument base;
  base.program = {.name = "pacemeter", .version = "0.1.0", .architecture = "x86_64"};
  base.time = "2026-12-13T04:12:33Z";
  base.threads = 2;
  // A brand with non-ASCII text and an entry with an empty key and label and a negative integer
  // test how text and integers survive the trip.
  base.system.entries = {
      {.id = 8,
       .key = "sysinfo_processorbrand",
       .label = "Processor Brand",
       .integer = std::nullopt,
       .text = "Größe 東京 Core\u2122"},
      {.id = 12, .key = "sysinfo_threads", .label = "threads", .integer = 2, .text = "2"},
      {.id = 35, .key = "", .label = "", .integer = -1, .text = ""}};
  base.system.topology = "1 processor, 2 cores";
  base.system.features = {{"sse2", true}, {"avx2", false}};
  base.system.machine_identifier = "5f0c2a";
  base.results = StoppedRun();
  cases.emplace_back("a stopped run with a failed workload", base);

  // Copies the base and adds load figures to both phases of the first workload, one with a
  // disturbance message and one left quiet.
  RunDocument disturbed = base;
  disturbed.results.workloads[0].multi->load =
      PhaseLoad{.own_share = 0.58,
                .other_share = 0.41,
                .steal_share = 0,
                .throttle_events = 3,
                .frequency_drop = std::nullopt,
                .disturbance = "other processes took 41% of the processor time"};
  disturbed.disturbance =
      "1 of 1 multi-threaded phases: other processes took 41% of the processor time";
  // Only the two shares are set. The other PhaseLoad members keep their defaults, which must read
  // back the same.
  disturbed.results.workloads[0].single->load = PhaseLoad{.own_share = 1, .other_share = 0};
  cases.emplace_back("a disturbed phase beside a quiet one", disturbed);

  RunDocument times = base;
  // Times from the writer's own formatter, including one second before the epoch and values far
  // from the present.
  for (const int64_t time : {int64_t{0}, int64_t{-1}, int64_t{951782400}, int64_t{253402300800},
                             int64_t{-70000000000}}) {
    // A time that narrowing to time_t would change is skipped rather than formatted wrong.
    if (static_cast<std::time_t>(time) != time)
      continue;  // beyond a 32-bit time_t
    times.time = IsoUtcTime(static_cast<std::time_t>(time));
    cases.emplace_back("time " + times.time, times);
  }
  // Hand-written times the reader must still take: a seconds field of 60 and a fractional second.
  times.time = "2016-12-31T23:59:60Z";
  cases.emplace_back("a leap second", times);
  times.time = "2026-12-13T04:12:33.125Z";
  cases.emplace_back("a fraction of a second", times);

  // A run with no threads, no system report and no workloads still round-trips.
  RunDocument empty = base;
  empty.threads = 0;
  empty.system = SystemReport();
  empty.results = RunResult();
  cases.emplace_back("no workloads, no system", empty);

  // Each of these values already fits twelve significant digits, so the written text keeps them
  // exactly. For example, 0.000123456789012 has twelve significant digits.
  RunDocument digits = base;
  digits.results.workloads[0].single->score = 1002.3;
  digits.results.workloads[0].single->throughput = 0.000123456789012;
  digits.results.single_score = 123456789012.0;
  digits.results.multi_score = 1e-300;
  cases.emplace_back("reals of twelve digits", digits);

  for (const auto& [name, document] : cases) {
    SCOPED_TRACE(name);
    const std::string text = DumpJson(WriteRunDocument(document));
    RunDocument read;
    // Wrapping the assignment in ASSERT_NO_THROW stops this case on a reader error and prints the
    // written text.
    ASSERT_NO_THROW(read = ReadRunDocument(ParseRunJson(text))) << text;
    // RunDocument equality compares the whole record, so any member that is lost or changed on the
    // way fails here.
    EXPECT_EQ(read, document);
    // And the stored, compact form reads as the same record too.
    EXPECT_EQ(
        ReadRunDocument(ParseRunJson(DumpJson(WriteRunDocument(document), JsonLayout::kCompact))),
        document);
  }
}

// Reals carry the document's twelve digits from the start, so a record
// read back from the text is the record that was written.
TEST(RunDocumentTest, RealsAreKeptToTwelveDigits) {
  // RoundToDocumentDigits rounds to twelve significant digits. For example, 1.0 / 3.0 becomes
  // 0.333333333333, twelve threes.
  EXPECT_EQ(RoundToDocumentDigits(1002.2999999999999), 1002.3);
  EXPECT_EQ(RoundToDocumentDigits(1.0 / 3.0), 0.333333333333);
  EXPECT_EQ(RoundToDocumentDigits(0), 0);
  RunDocument run;
  run.time = "2026-12-13T04:12:33Z";
  // The score is set unrounded, as 0.666… with full double precision. The writer must round it
  // when writing.
  run.results.single_score = 2.0 / 3.0;
  EXPECT_THAT(DumpJson(WriteRunDocument(run)), testing::HasSubstr("\"single\": 0.666666666667"));
  // Reading the written object directly, without text, still gives the rounded value, so the
  // rounding happens in WriteRunDocument and not in DumpJson.
  EXPECT_EQ(ReadRunDocument(WriteRunDocument(run)).results.single_score, 0.666666666667);
}

}  // namespace
}  // namespace pacemeter::benchmark
