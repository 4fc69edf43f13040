#include "benchmark/program/options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

namespace pacemeter::benchmark {

void PrintTo(const Options& o, std::ostream* out) {
  *out << "{name " << o.program_name << ", sysinfo " << o.sysinfo << ", json " << o.json
       << ", output " << o.output.value_or("-") << ", workloads " << o.workloads.size() << ", list "
       << o.list_workloads << ", threads " << o.threads << ", quick " << o.quick << ", sysroot "
       << o.sysroot.value_or("-") << ", help " << o.help << ", version " << o.version
       << ", no_save " << o.no_save << ", results_db " << o.results_db.value_or("-") << ", history "
       << (o.history ? std::to_string(*o.history) : "-") << ", compare " << o.compare.size()
       << ", import " << o.import.size() << "}";
}

namespace {

using testing::HasSubstr;
using Args = std::vector<std::string>;

constexpr std::string_view kKnown[] = {"sha1", "bzip2", "nbody"};

ParsedOptions Parse(const Args& args) {
  return ParseOptions(args, kKnown);
}

TEST(OptionsTest, GoodCommandLines) {
  struct Case {
    Args args;
    Options expected;
  };
  const Case cases[] = {
      {{"pacemeter_x86_64"}, {.program_name = "pacemeter_x86_64"}},
      // Started directly: argv[0]'s base name; no argv[0] at all: the product's name.
      {{"/usr/lib/pacemeter/pacemeter_x86_64"}, {.program_name = "pacemeter_x86_64"}},
      {{}, {.program_name = "pacemeter"}},
      // From the launcher: the name as the user typed it.
      {{"x", "--argv0", "./bin/pacemeter"}, {.program_name = "./bin/pacemeter"}},
      {{"x", "--argv0", "pm", "--sysinfo", "--json", "--output", "o.json", "--threads", "4",
        "--quick", "--sysroot", "/srv/box", "--list-workloads", "--help", "--version"},
       {.program_name = "pm",
        .sysinfo = true,
        .json = true,
        .output = "o.json",
        .list_workloads = true,
        .threads = 4,
        .quick = true,
        .sysroot = "/srv/box",
        .help = true,
        .version = true}},
      // "=" spelling; workloads in the order given, each once; the last
      // --threads wins.
      {{"x", "--workload=nbody", "--workload", "sha1", "--workload", "nbody", "--threads=2",
        "--threads=1024", "--output=a=b.json"},
       {.program_name = "x",
        .output = "a=b.json",
        .workloads = {"nbody", "sha1"},
        .threads = 1024}},
      // A value that begins with "--" is written after "=".
      {{"x", "--output=--json"}, {.program_name = "x", .output = "--json"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ParsedOptions parsed = Parse(c.args);
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options, c.expected);
  }
}

TEST(OptionsTest, BadCommandLinesNameTheOptionOrValue) {
  struct Case {
    Args args;
    std::string error;
  };
  const Case cases[] = {
      {{"x", "--bogus"}, "unknown option \"--bogus\""},
      {{"x", "--bogus=1"}, "unknown option \"--bogus\""},
      {{"x", "-j"}, "unexpected argument \"-j\""},
      {{"x", "sysinfo"}, "unexpected argument \"sysinfo\""},
      {{"x", "--json=yes"}, "--json takes no value"},
      {{"x", "--output"}, "--output needs a value (FILE)"},
      {{"x", "--output="}, "--output: the file name is empty"},
      {{"x", "--sysroot", ""}, "--sysroot: the directory name is empty"},
      {{"x", "--workload", "nope"},
       "--workload: unknown workload \"nope\" (known: sha1, bzip2, nbody)"},
      {{"x", "--workload", "SHA1"},
       "--workload: unknown workload \"SHA1\" (known: sha1, bzip2, nbody)"},
      {{"x", "--sysinfo", "--argv0", "pm"}, "\"--argv0\" is only accepted as the first argument"},
      {{"x", "--argv0"}, "--argv0 needs a value (NAME)"},
      // A forgotten value is not taken from the next option.
      {{"x", "--results-db", "--history"},
       "--results-db needs a value (FILE); one that begins with \"--\" is written "
       "--results-db=--history"},
      {{"x", "--output", "--json"},
       "--output needs a value (FILE); one that begins with \"--\" is written --output=--json"},
      {{"x", "--history="}, "--history: the value is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(Parse(c.args).error, c.error);
  }
}

// The results options: --compare and --import take every argument up to the
// next option, --history a count only when one follows.
TEST(OptionsTest, ResultsOptions) {
  struct Case {
    Args args;
    Options expected;
  };
  const Case cases[] = {
      {{"x", "--no-save", "--results-db", "r.db"},
       {.program_name = "x", .no_save = true, .results_db = "r.db"}},
      {{"x", "--history"}, {.program_name = "x", .history = 20}},
      {{"x", "--history", "5", "--results-db=r.db"},
       {.program_name = "x", .results_db = "r.db", .history = 5}},
      {{"x", "--history=7"}, {.program_name = "x", .history = 7}},
      {{"x", "--history", "--results-db", "r.db"},
       {.program_name = "x", .results_db = "r.db", .history = 20}},
      {{"x", "--compare", "3", "b.json", "--results-db", "r.db"},
       {.program_name = "x", .results_db = "r.db", .compare = {"3", "b.json"}}},
      {{"x", "--compare=1", "2", "3"}, {.program_name = "x", .compare = {"1", "2", "3"}}},
      {{"x", "--import", "a.json", "b.json"},
       {.program_name = "x", .import = {"a.json", "b.json"}}},
      {{"x", "--import", "a.json", "--import", "b.json"},
       {.program_name = "x", .import = {"a.json", "b.json"}}},
      {{"x", "--html", "r.html"}, {.program_name = "x", .html = "r.html"}},
      {{"x", "--html=r.html", "3", "b.json"},
       {.program_name = "x", .html = "r.html", .html_runs = {"3", "b.json"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ParsedOptions parsed = Parse(c.args);
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options, c.expected);
  }

  const struct {
    Args args;
    std::string error;
  } errors[] = {
      {{"x", "--history", "0"}, "--history: \"0\" is not a positive whole number"},
      {{"x", "--history", "ten"}, "--history: \"ten\" is not a positive whole number"},
      {{"x", "--history=-3"}, "--history: \"-3\" is not a positive whole number"},
      {{"x", "--import"}, "--import needs a value (FILE...)"},
      {{"x", "--import", "--json"}, "--import needs a value (FILE...)"},
      {{"x", "--html"}, "--html needs a value (FILE [RUN...])"},
      {{"x", "--html", "a.html", "--import", "b.json"},
       "--history, --compare, --import and --html exclude each other"},
      {{"x", "--import="}, "--import: a file name is empty"},
      {{"x", "--compare", "1"}, "--compare needs at least two runs (run ids or JSON files)"},
      {{"x", "--compare", "1", "2", "--import", "a.json"},
       "--history, --compare, --import and --html exclude each other"},
      {{"x", "--results-db="}, "--results-db: the file name is empty"},
  };
  for (const auto& c : errors) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(Parse(c.args).error, c.error);
  }
}

TEST(OptionsTest, ThreadCountsFromOneTo1024) {
  for (const std::string value : {"1", "2", "1024", "0001"}) {
    SCOPED_TRACE(value);
    const ParsedOptions parsed = Parse({"x", "--threads", value});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.threads, std::stoul(value));
  }
  for (const std::string value :
       {"0", "1025", "-1", "+4", "4x", " 4", "", "99999999999999999999"}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(Parse({"x", "--threads=" + value}).error,
              "--threads: \"" + value + "\" is not a whole number from 1 to 1024");
  }
}

// The usage line names the program the way the user started it, even when
// the rest of the command line is wrong.
TEST(OptionsTest, ErrorsKeepTheProgramName) {
  EXPECT_EQ(Parse({"x", "--argv0", "pm", "--bogus"}).options.program_name, "pm");
  EXPECT_EQ(Parse({"/opt/p/pacemeter_x86_64", "--bogus"}).options.program_name, "pacemeter_x86_64");
}

TEST(OptionsTest, UsageAndHelpListEveryOption) {
  const std::string usage = UsageLine("pm");
  EXPECT_THAT(usage, testing::StartsWith("usage: pm "));
  EXPECT_EQ(usage.find('\n'), std::string::npos);
  const std::string help = HelpText("pm");
  EXPECT_THAT(help, testing::StartsWith(usage + "\n"));
  // Below the usage line the help fits a 78-column terminal.
  std::istringstream lines(help.substr(usage.size() + 1));
  for (std::string line; std::getline(lines, line);)
    EXPECT_LE(line.size(), 78u) << line;
  for (const char* option :
       {"--sysinfo", "--json", "--output FILE", "--workload NAME", "--list-workloads",
        "--threads N", "--quick", "--sysroot DIR", "--help", "--version"}) {
    SCOPED_TRACE(option);
    EXPECT_THAT(usage, HasSubstr(std::string("[") + option + "]"));
    // One line of its own in the help.
    EXPECT_THAT(help, HasSubstr(std::string("\n  ") + option + " "));
  }
  EXPECT_THAT(usage, HasSubstr("[--workload NAME]..."));
  for (const char* option : {"--no-save", "--results-db FILE", "--history [N]", "--compare RUN...",
                             "--import FILE..."}) {
    SCOPED_TRACE(option);
    EXPECT_THAT(usage, HasSubstr(std::string("[") + option + "]"));
    EXPECT_THAT(help, HasSubstr(std::string("\n  ") + option + " "));
  }
  EXPECT_THAT(help, HasSubstr("CPUID still"));
}

TEST(OptionsTest, ParsePositiveCount) {
  const struct {
    const char* text;
    std::optional<int64_t> expected;
  } kCases[] = {
      {"20", 20},           {"1", 1},
      {"007", 7},           {"0", std::nullopt},
      {"-1", std::nullopt}, {"+3", std::nullopt},
      {"2x", std::nullopt}, {"", std::nullopt},
      {" 5", std::nullopt}, {"99999999999999999999", std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParsePositiveCount(c.text), c.expected);
  }
}

}  // namespace

}  // namespace pacemeter::benchmark
