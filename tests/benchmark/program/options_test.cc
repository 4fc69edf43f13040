/*
 * Tests command-line parsing by feeding argument lists to ParseOptions, through the Parse wrapper
 * with a fixed list of known workloads. Each case checks the returned ParsedOptions: its error
 * string, and on success its Options against an expected value built with designated initializers.
 * Further tests check TryHelpLine, UsageText and HelpText for their layout and for the presence of
 * every option, and check ParsePositiveCount on its own. PrintTo lets gtest show a readable
 * Options value when an EXPECT_EQ on options fails.
 */
#include "benchmark/program/options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

namespace pacemeter::benchmark {

// gtest finds this overload by argument-dependent lookup, because it sits in the namespace of
// Options. Without it, a failed comparison of two Options would print raw bytes. Optional fields
// print "-" when empty, and the vector fields print only their sizes.
void PrintTo(const Options& o, std::ostream* out) {
  *out << "{name " << o.program_name << ", sysinfo " << o.sysinfo << ", json " << o.json
       << ", output " << o.output.value_or("-") << ", workloads " << o.workloads.size() << ", list "
       << o.list_workloads << ", threads " << o.threads << ", quick " << o.quick << ", sysroot "
       << o.sysroot.value_or("-") << ", help " << o.help << ", version " << o.version
       << ", no_save " << o.no_save << ", results_db " << o.results_db.value_or("-") << ", history "
       << (o.history ? std::to_string(*o.history) : "-") << ", compare " << o.compare.size()
       << ", import " << o.import.size() << ", all " << o.all << ", csv " << o.csv << ", machine "
       << o.machine.value_or("-") << ", forget " << o.forget.size() << "}";
}

namespace {

using testing::HasSubstr;
using Args = std::vector<std::string>;

// These are the only names --workload accepts, and the match is case-sensitive ("SHA1" is
// rejected). The "unknown workload" error lists them in this same order: "sha1, bzip2, nbody".
constexpr std::string_view kKnown[] = {"sha1", "bzip2", "nbody"};

// Fixes the known-workload list so that each case below states only its arguments.
ParsedOptions Parse(const Args& args) {
  return ParseOptions(args, kKnown);
}

TEST(OptionsTest, GoodCommandLines) {
  struct Case {
    Args args;
    Options expected;
  };
  // The first argument stands for argv[0]. Every field a case leaves out keeps its default, so the
  // equality check also proves that no other option was set by accident.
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
      {{"x", "-q", "--markdown", "--quick"},
       {.program_name = "x", .markdown = true, .quiet = true, .quick = true}},
      {{"x", "--history", "--markdown"},
       {.program_name = "x", .markdown = true, .history = kDefaultHistoryCount}},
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
      // Short forms of --help and --version; "-" is a value like any other.
      {{"x", "-h"}, {.program_name = "x", .help = true}},
      {{"x", "-V"}, {.program_name = "x", .version = true}},
      {{"x", "--output", "-", "--all"}, {.program_name = "x", .all = true, .output = "-"}},
      // Help answers whatever else is asked.
      {{"x", "--json", "--import", "a.json", "--help"},
       {.program_name = "x", .json = true, .help = true, .import = {"a.json"}}},
      // "--" at the end ends nothing more.
      {{"x", "--quick", "--"}, {.program_name = "x", .quick = true}},
  };
  for (const Case& c : cases) {
    // Many cases share one test, so each failure is labelled with the argument list that produced
    // it.
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ParsedOptions parsed = Parse(c.args);
    // An empty error means success. It is checked first so that a wrongly rejected case shows its
    // message before the diff of the options.
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options, c.expected);
  }
}

// Only the error text is compared. It names the offending option or value exactly as typed:
// "--bogus=1" reports "--bogus", and "-hV" is not split into -h and -V.
TEST(OptionsTest, BadCommandLinesNameTheOptionOrValue) {
  struct Case {
    Args args;
    std::string error;
  };
  // The exclusion errors name the pair in a fixed order whatever the order on the command line:
  // "--csv --markdown" and "--markdown --json" both report --markdown first. The ranges are tested
  // at their edges: --samples 2 to 1000, --time 1 to 86400 seconds, and --precision 0.1 to 50,
  // with or without a trailing "%".
  const Case cases[] = {
      {{"x", "--bogus"}, "unknown option \"--bogus\""},
      {{"x", "--bogus=1"}, "unknown option \"--bogus\""},
      {{"x", "-j"}, "unknown option \"-j\""},
      {{"x", "-hV"}, "unknown option \"-hV\""},
      {{"x", "-"}, "unexpected argument \"-\""},
      // After "--" only the values of an option that takes several.
      {{"x", "--quick", "--", "--json"}, "unexpected argument \"--json\""},
      {{"x", "--history", "--", "5"}, "unexpected argument \"5\""},
      {{"x", "--arch", "32"},
       "--arch is the launcher's: start this program as \"pacemeter --arch 64|32\""},
      {{"x", "--json", "--csv"}, "--json and --csv exclude each other"},
      {{"x", "--csv", "--markdown"}, "--markdown and --csv exclude each other"},
      {{"x", "--markdown", "--json"}, "--markdown and --json exclude each other"},
      {{"x", "--sysinfo", "--markdown"},
       "--markdown is for a run's table, --history and --compare"},
      {{"x", "--markdown", "--output", "-"},
       "--markdown and --output - both write standard output"},
      {{"x", "--quiet", "--history"}, "--quiet is for a run"},
      {{"x", "-q", "--sysinfo"}, "--quiet is for a run"},
      {{"x", "-qq"}, "unknown option \"-qq\""},
      {{"x", "--sysinfo", "--csv"}, "--csv is for a run's table, --history and --compare"},
      {{"x", "--list-workloads", "--csv"}, "--csv is for a run's table, --history and --compare"},
      {{"x", "--csv", "--output", "-"}, "--csv and --output - both write standard output"},
      {{"x", "--all", "--history"}, "--all goes with --sysinfo or a run"},
      {{"x", "sysinfo"}, "unexpected argument \"sysinfo\""},
      {{"x", "--json=yes"}, "--json takes no value"},
      // The run's length, at both ends of its ranges.
      {{"x", "--samples", "1"}, "--samples: \"1\" is not a whole number from 2 to 1000"},
      {{"x", "--samples", "1001"}, "--samples: \"1001\" is not a whole number from 2 to 1000"},
      {{"x", "--samples", "6.5"}, "--samples: \"6.5\" is not a whole number from 2 to 1000"},
      {{"x", "--time", "0.5"}, "--time: \"0.5\" is not a number of seconds from 1 to 86400"},
      {{"x", "--time", "86401"}, "--time: \"86401\" is not a number of seconds from 1 to 86400"},
      {{"x", "--time", "nan"}, "--time: \"nan\" is not a number of seconds from 1 to 86400"},
      {{"x", "--time", "20s"}, "--time: \"20s\" is not a number of seconds from 1 to 86400"},
      {{"x", "--precision", "0"}, "--precision: \"0\" is not a percentage from 0.1 to 50"},
      {{"x", "--precision", "51%"}, "--precision: \"51%\" is not a percentage from 0.1 to 50"},
      {{"x", "--precision", "%"}, "--precision: \"%\" is not a percentage from 0.1 to 50"},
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
      {{"x", "--label", std::string(257, 'a')}, "--label: longer than 256 bytes"},
  };
  // Options are not compared here, since after an error only the error text is meant to be relied
  // on.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(Parse(c.args).error, c.error);
  }
}

// The results options: --compare and --import take every argument up to the
// next option, --history a count only when one follows.
TEST(OptionsTest, ResultsOptions) {
  // --history takes a count only when the next argument is not an option. A bare --history gives
  // 20, and so does "--history --results-db r.db". --forget drops duplicates by numeric value and
  // keeps the first spelling: "1 01 001" leaves {"1"}. --html takes its first value as the file
  // and the rest as html_runs.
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
      // "--" ends the options: the rest are values, even those that look like options.
      {{"x", "--import", "a.json", "--", "--b.json", "-h"},
       {.program_name = "x", .import = {"a.json", "--b.json", "-h"}}},
      {{"x", "--import", "--", "--b.json"}, {.program_name = "x", .import = {"--b.json"}}},
      {{"x", "--forget", "3", "12", "3"}, {.program_name = "x", .forget = {"3", "12"}}},
      {{"x", "--forget", "1", "01", "001"}, {.program_name = "x", .forget = {"1"}}},
      {{"x", "--history", "--machine", "this", "--csv"},
       {.program_name = "x", .csv = true, .history = 20, .machine = "this"}},
      {{"x", "--compare", "1", "2", "--json"},
       {.program_name = "x", .json = true, .compare = {"1", "2"}}},
      {{"x", "--list-workloads", "--json"},
       {.program_name = "x", .json = true, .list_workloads = true}},
      {{"x", "--samples", "2", "--time", "1"}, {.program_name = "x", .samples = 2, .time = 1.0}},
      {{"x", "--precision", "2.5%"}, {.program_name = "x", .precision = 2.5}},
      {{"x", "--precision=0.5"}, {.program_name = "x", .precision = 0.5}},
      {{"x", "--samples=1000", "--time=86400"},
       {.program_name = "x", .samples = 1000, .time = 86400.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ParsedOptions parsed = Parse(c.args);
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options, c.expected);
  }

  // Two groups of errors are checked. The count after --history must be a positive whole number,
  // so "--history 0" is taken as a count and then rejected. --history, --compare, --import,
  // --forget and --html exclude one another; the whole group is named whichever two of them meet.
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
       "--history, --compare, --import, --forget and --html exclude each other"},
      {{"x", "--forget", "1", "--history"},
       "--history, --compare, --import, --forget and --html exclude each other"},
      {{"x", "--forget", "a.json"}, "--forget: \"a.json\" is not a run id (a --history id)"},
      {{"x", "--forget", "0"}, "--forget: \"0\" is not a run id (a --history id)"},
      {{"x", "--forget"}, "--forget needs a value (RUN...)"},
      {{"x", "--machine", "this"}, "--machine goes with --history"},
      {{"x", "--history", "--machine="}, "--machine: the machine is empty"},
      {{"x", "--import", "a.json", "--json"},
       "--json is for a run, --sysinfo, --history, --compare and --list-workloads"},
      {{"x", "--forget", "1", "--csv"}, "--csv is for a run's table, --history and --compare"},
      {{"x", "--import="}, "--import: a file name is empty"},
      {{"x", "--compare", "1"}, "--compare needs at least two runs (run ids or JSON files)"},
      {{"x", "--compare", "1", "2", "--import", "a.json"},
       "--history, --compare, --import, --forget and --html exclude each other"},
      {{"x", "--results-db="}, "--results-db: the file name is empty"},
  };
  // These are the error cases of the results options, reported the same way as in the test above.
  for (const auto& c : errors) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(Parse(c.args).error, c.error);
  }
}

TEST(OptionsTest, ThreadCountsFromOneTo1024) {
  // Leading zeros are accepted: "0001" parses as 1.
  for (const std::string value : {"1", "2", "1024", "0001"}) {
    SCOPED_TRACE(value);
    const ParsedOptions parsed = Parse({"x", "--threads", value});
    EXPECT_EQ(parsed.error, "");
    // The expected value is recomputed from the text, so "0001" is compared with 1.
    EXPECT_EQ(parsed.options.threads, std::stoul(value));
  }
  // Signs, surrounding spaces, suffixes, the empty string and a value too large for any integer
  // type are all rejected. Each must give the same range message.
  for (const std::string value :
       {"0", "1025", "-1", "+4", "4x", " 4", "", "99999999999999999999"}) {
    SCOPED_TRACE(value);
    // The "=" spelling is used so that the empty value reaches the number check as "". Written as
    // a separate argument, it would instead hit the missing-value path.
    EXPECT_EQ(Parse({"x", "--threads=" + value}).error,
              "--threads: \"" + value + "\" is not a whole number from 1 to 1024");
  }
}

// The usage line names the program the way the user started it, even when
// the rest of the command line is wrong.
TEST(OptionsTest, ErrorsKeepTheProgramName) {
  // program_name is filled in even though parsing failed, because the caller still needs it for
  // the "Try ... --help" line.
  EXPECT_EQ(Parse({"x", "--argv0", "pm", "--bogus"}).options.program_name, "pm");
  // Without --argv0, the name is the base name of argv[0]: "/opt/p/pacemeter_x86_64" gives
  // "pacemeter_x86_64".
  EXPECT_EQ(Parse({"/opt/p/pacemeter_x86_64", "--bogus"}).options.program_name, "pacemeter_x86_64");
}

TEST(OptionsTest, UsageAndHelpListEveryOption) {
  // The hint line quotes the name inside single quotes, with no trailing newline.
  EXPECT_EQ(TryHelpLine("pm"), "Try 'pm --help'.");
  // A long name (a path) still wraps within 78 columns.
  for (const std::string& name :
       {std::string("pm"), std::string("pacemeter"), std::string(60, 'p')}) {
    SCOPED_TRACE(name);
    const std::string usage = UsageText(name);
    EXPECT_THAT(usage, testing::StartsWith("usage: " + name));
    EXPECT_THAT(usage, HasSubstr(" [--arch 64|32] [--sysinfo] "));
    const std::string help = HelpText(name);
    // The help repeats the full usage text, followed by a newline, before anything else.
    EXPECT_THAT(help, testing::StartsWith(usage + "\n"));
    // Every line fits a 78-column terminal, but the first when the name
    // alone is wider; the items are whole on their lines.
    std::istringstream lines(help);
    // The line index is used only to exempt the first line.
    size_t number = 0;
    for (std::string line; std::getline(lines, line); ++number) {
      // Only the first line may exceed 78 columns, and only when the name is 50 or more characters
      // long. The lines after it must fit in every case.
      if (number > 0 || name.size() < 50) {
        EXPECT_LE(line.size(), 78u) << line;
      }
    }
    // No line ends inside a "[...]" item. A "[" followed by non-"]" characters up to a newline
    // would mean an item was split across lines.
    EXPECT_THAT(usage, testing::Not(testing::ContainsRegex("\\[[^]]*\n")));
  }
  // The per-option checks use the short name "pm".
  const std::string usage = UsageText("pm");
  const std::string help = HelpText("pm");
  // Each option once in the usage and on a line of its own in the help,
  // "  --option VALUE  text", as the shell's completion and help2man read it.
  for (const char* option : {"--arch 64|32",
                             "--sysinfo",
                             "--all",
                             "--json",
                             "--csv",
                             "--output FILE",
                             "--workload NAME",
                             "--list-workloads",
                             "--threads N",
                             "--quick",
                             "--samples N",
                             "--time SECONDS",
                             "--precision PCT",
                             "--label TEXT",
                             "--scaling",
                             "--sysroot DIR",
                             "--no-save",
                             "--results-db FILE",
                             "--history [N]",
                             "--machine this|ID",
                             "--compare RUN...",
                             "--import FILE...",
                             "--forget RUN...",
                             "--html FILE [RUN...]",
                             "--help",
                             "--version"}) {
    SCOPED_TRACE(option);
    // Each option, together with its value placeholder, appears bracketed in the usage.
    EXPECT_THAT(usage, HasSubstr(std::string("[") + option + "]"));
    // Each option starts a help line, indented two spaces and followed by two spaces before its
    // text. This is the layout the shell's completion and help2man read.
    EXPECT_THAT(help, HasSubstr(std::string("\n  ") + option + "  "));
  }
  // --workload can repeat, which the usage shows with a trailing "...".
  EXPECT_THAT(usage, HasSubstr("[--workload NAME]..."));
  EXPECT_THAT(help, HasSubstr("(also -h)"));
  EXPECT_THAT(help, HasSubstr("(also -V)"));
  EXPECT_THAT(help, HasSubstr("CPUID still"));
}

// ParsePositiveCount follows the same rules as the --threads check, but without an upper bound.
// Leading zeros are accepted. Zero, signs, spaces, trailing text, the empty string and values
// beyond int64_t give std::nullopt.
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
    // std::optional compares by value, and nullopt equals only nullopt, so one assertion covers
    // both the accepted and the rejected cases.
    EXPECT_EQ(ParsePositiveCount(c.text), c.expected);
  }
}

}  // namespace

}  // namespace pacemeter::benchmark
