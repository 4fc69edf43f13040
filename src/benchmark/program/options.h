// The benchmark program's command line.
//
// The launcher starts the program as "<dir>/pacemeter_x86_64 --argv0 NAME
// ARGS...", NAME being what the user typed to start it; the program also
// runs when started directly, and then names itself by argv[0]'s base name.
// Options are described once, in a table that gives the parser, the usage
// line and the help text; an option with a value takes it as the next
// argument or after "=":
//
//   {"pacemeter_x86_64", "--argv0", "pm", "--threads=4", "--json"}
//       -> program_name "pm", threads 4, json true
//   {"./pacemeter_x86_64", "--threads", "0"}
//       -> error "--threads: \"0\" is not a whole number from 1 to 1024"
//
// A few options take every argument that follows up to the next "--"
// option (--import FILE..., --compare A B..., --forget RUN...), and
// --history takes its count only when one follows. "--" ends the options:
// what follows it are more values of the option before it, even those that
// begin with "-":
//
//   {"x", "--compare", "3", "b.json", "--results-db", "r.db"}
//       -> compare {"3", "b.json"}, results_db "r.db"
//   {"x", "--history", "--results-db", "r.db"}  -> history 20
//   {"x", "--import", "--", "--odd.json"}        -> import {"--odd.json"}
//   {"x", "-h"} is {"x", "--help"}; {"x", "-V"} is {"x", "--version"};
//   {"x", "-q"} is {"x", "--quiet"}
//
// The parser is pure: it reads the arguments and the workload names it is
// given, and neither prints nor looks at the file system.
#ifndef PACEMETER_BENCHMARK_PROGRAM_OPTIONS_H_
#define PACEMETER_BENCHMARK_PROGRAM_OPTIONS_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "benchmark/document/run_document.h"

namespace pacemeter::benchmark {

struct Options {
  std::string program_name;                 // for the usage and help texts
  bool sysinfo = false;                     // the system report only
  bool all = false;                         // every system entry, the empty ones too
  bool json = false;                        // the JSON document on standard output
  bool csv = false;                         // the table as CSV on standard output
  bool markdown = false;                    // the tables in Markdown on standard output
  bool quiet = false;                       // the scores only: no machine, no progress
  std::optional<std::string> output = {};   // also write the document there; "-": stdout
  std::vector<std::string> workloads = {};  // in the order given, each once; empty: all
  bool list_workloads = false;
  unsigned threads = 0;  // of the multi-threaded phase; 0: one per logical processor
  bool quick = false;
  unsigned samples = 0;                   // a cell's samples a round; 0: the default
  std::optional<double> time = {};        // the whole run's seconds
  std::optional<double> precision = {};   // the ± asked of every score in percent: 1 for ±1%
  std::optional<std::string> label = {};  // the run's name; default: the host name
  bool scaling = false;                   // each workload at 1, 2, 4, ... threads
  std::optional<std::string> sysroot = {};
  bool help = false;
  bool version = false;
  // The results store (commands.h).
  bool no_save = false;                        // keep this run out of the database
  std::optional<std::string> results_db = {};  // instead of the default database
  std::optional<int64_t> history = {};         // --history [N]: the count
  std::optional<std::string> machine = {};     //   of one machine: "this" or its identifier
  std::vector<std::string> compare = {};       // --compare A B...: run ids or files
  std::vector<std::string> import = {};        // --import FILE...
  std::vector<std::string> forget = {};        // --forget RUN...: run ids
  std::optional<std::string> html = {};        // --html FILE [RUN...]: the page
  std::vector<std::string> html_runs = {};     //   and its runs: ids or files

  bool operator==(const Options&) const = default;
};

inline constexpr unsigned kMaxThreads = 1024;
inline constexpr unsigned kMinSamples =
    2;  // --samples: kMinSamples to kMaxSamples (run_document.h)
// --precision: 0.1% to 50%.
inline constexpr double kMinPrecisionPercent = 0.1;
inline constexpr double kMaxPrecisionPercent = 50;
// --time: a run of 1 s to 24 h.
inline constexpr double kMinRunSeconds = 1;
inline constexpr double kMaxRunSeconds = 86400;
// Runs --history lists when no count follows it.
inline constexpr int64_t kDefaultHistoryCount = 20;
// --output names standard output so.
inline constexpr std::string_view kStandardOutput = "-";
// --machine names the machine the program runs on so.
inline constexpr std::string_view kThisMachine = "this";

// What the parser made of the command line: the options, or one line that
// says what is wrong (naming the option or value) when `error` is not empty.
// `options.program_name` is set in both cases, for the usage line.
struct ParsedOptions {
  Options options;
  std::string error;
};

// A positive decimal count ("20"), as options and run ids are written;
// nothing for "0", "-1", "+2", "2x", "" or a number too large.
[[nodiscard]] std::optional<int64_t> ParsePositiveCount(std::string_view text);

// `args` is the whole argument vector, argv[0] included; `known_workloads`
// are the names --workload accepts.
[[nodiscard]] ParsedOptions ParseOptions(std::span<const std::string> args,
                                         std::span<const std::string_view> known_workloads);

// "usage: NAME [--arch 64|32] [--sysinfo] ..." wrapped within 78 columns,
// the lines after the first indented under the first option; each line
// ends in a newline. It lists the launcher's --arch too: the program is
// started through the launcher.
[[nodiscard]] std::string UsageText(std::string_view program_name);

// The second line of a usage error: "Try 'NAME --help'."
[[nodiscard]] std::string TryHelpLine(std::string_view program_name);

// The usage, one line per option ("  --output FILE  text") and the notes,
// each line ending in a newline and none wider than 78 columns.
[[nodiscard]] std::string HelpText(std::string_view program_name);

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_PROGRAM_OPTIONS_H_
