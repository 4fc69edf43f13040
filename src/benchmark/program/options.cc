/*
 * Turns the program's command line into Options from one table, kOptions, whose rows give each
 * option's name, value name, help text and a handler that checks the value and stores it; the same
 * table writes the usage line and the help. ParseOptions takes an optional leading --argv0 NAME as
 * the program name, then ParseArguments reads the rest in order: it maps -h, -V and -q to their
 * long forms, splits --name=value, takes one, an optional or several values as the row says, and
 * stops at the first error. Only when every argument is accepted does CheckCombination judge the
 * options together, so a bad argument is reported before a bad combination. Every error is one
 * line of text, "" when there is none.
 */
#include "benchmark/program/options.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

namespace pacemeter::benchmark {

namespace {

// Accepted only as args[1], followed by the name to show in messages; ParseOptions consumes it
// before ParseArguments starts, which refuses it anywhere else.
constexpr std::string_view kArgv0 = "--argv0";
// Ends the options: what follows are values.
constexpr std::string_view kEndOfOptions = "--";
// Each line of the usage and the help fits a terminal this wide.
constexpr size_t kColumns = 78;

// What a row's handler may look at besides the options it fills in.
struct Context {
  // The names ApplyWorkload checks --workload against; a view, so the caller's array must outlive
  // the parse.
  std::span<const std::string_view> known_workloads;
};

// Stores the option's value (empty for a flag) in `options`; returns the
// error line, or "" when the value is good.
using Apply = std::string (*)(Options& options, std::string_view value, const Context& context);

// How many values an option with a value name takes.
enum class Values {
  kOne,       // the next argument, whatever it is: --output FILE
  kOptional,  // the next argument unless it is an option: --history [N]
  kSeveral,   // every argument up to the next option, at least one: --import FILE...
};

// One row a command-line option; `values` is only looked at when value_name is not empty, and a
// flag's handler is called with an empty value.
struct OptionRow {
  std::string_view name;        // "--output"
  std::string_view value_name;  // "FILE"; empty for a flag
  bool repeatable;              // shown as "..." in the usage line
  std::string_view help;
  Apply apply;
  Values values = Values::kOne;
};

// Refuses an empty value ("--output: the file name is empty"), else stores a copy, replacing any
// earlier one, so a repeated --output keeps the last.
std::string RequireNonEmpty(std::string_view option,
                            std::string_view value,
                            std::string_view what,
                            std::optional<std::string>& target) {
  if (value.empty())
    return fmt::format("{}: the {} is empty", option, what);
  target = std::string(value);
  return "";
}

// One more of an option's several values.
std::string AppendNonEmpty(std::string_view option,
                           std::string_view value,
                           std::string_view what,
                           std::vector<std::string>& target) {
  // Values are appended in the order given and duplicates are kept; only an empty one is refused,
  // e.g. "--compare: a run is empty".
  if (value.empty())
    return fmt::format("{}: {} is empty", option, what);
  target.emplace_back(value);
  return "";
}

// ParsePositiveCount already refuses "0", "-3" and "8x"; only the upper bound is left to check
// here.
std::string ApplyThreads(Options& options, std::string_view value, const Context&) {
  const std::optional<int64_t> threads = ParsePositiveCount(value);
  if (!threads || *threads > kMaxThreads)
    return fmt::format("--threads: \"{}\" is not a whole number from 1 to {}", value, kMaxThreads);
  options.threads = static_cast<unsigned>(*threads);
  return "";
}

// Both bounds are checked because the minimum is above the 1 that ParsePositiveCount allows.
std::string ApplySamples(Options& options, std::string_view value, const Context&) {
  const std::optional<int64_t> samples = ParsePositiveCount(value);
  if (!samples || *samples < kMinSamples || *samples > kMaxSamples) {
    return fmt::format("--samples: \"{}\" is not a whole number from {} to {}", value, kMinSamples,
                       kMaxSamples);
  }
  options.samples = static_cast<unsigned>(*samples);
  return "";
}

std::string ApplyTime(Options& options, std::string_view value, const Context&) {
  double seconds = 0;
  // The whole text must be one number: "1.5s" stops before 's' and is refused, and the negated
  // range test also refuses a NaN, for which both comparisons are false.
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
  if (value.empty() || error != std::errc() || end != value.data() + value.size() ||
      !(seconds >= kMinRunSeconds && seconds <= kMaxRunSeconds)) {
    return fmt::format("--time: \"{}\" is not a number of seconds from {:g} to {:g}", value,
                       kMinRunSeconds, kMaxRunSeconds);
  }
  options.time = seconds;
  return "";
}

// One trailing '%' is dropped, so "0.5%" and "0.5" both give 0.5; "%" alone leaves "", and "5%%"
// leaves "5%", where from_chars stops before the '%'; both are refused.
std::string ApplyPrecision(Options& options, std::string_view value, const Context&) {
  std::string_view number = value;
  if (number.ends_with('%'))
    number.remove_suffix(1);
  double percent = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), percent);
  if (number.empty() || error != std::errc() || end != number.data() + number.size() ||
      !(percent >= kMinPrecisionPercent && percent <= kMaxPrecisionPercent)) {
    return fmt::format("--precision: \"{}\" is not a percentage from {:g} to {:g}", value,
                       kMinPrecisionPercent, kMaxPrecisionPercent);
  }
  options.precision = percent;
  return "";
}

std::string ApplyWorkload(Options& options, std::string_view value, const Context& context) {
  const auto& known = context.known_workloads;
  // The error lists every known workload, joined with ", ", so the user sees what to type.
  if (std::find(known.begin(), known.end(), value) == known.end()) {
    return fmt::format("--workload: unknown workload \"{}\" (known: {})", value,
                       fmt::join(known, ", "));
  }
  // Naming a workload twice runs it once, where it was first named.
  if (std::find(options.workloads.begin(), options.workloads.end(), value) ==
      options.workloads.end()) {
    options.workloads.emplace_back(value);
  }
  return "";
}

// An empty value only arrives when --history was given without a number (the next argument was an
// option, or there was none), since "--history=" is refused in ParseArguments; it means the
// default count.
std::string ApplyHistory(Options& options, std::string_view value, const Context&) {
  if (value.empty()) {
    options.history = kDefaultHistoryCount;
    return "";
  }
  // A value that is not a positive count leaves history empty, but the error returned stops the
  // parse anyway.
  options.history = ParsePositiveCount(value);
  if (!options.history)
    return fmt::format("--history: \"{}\" is not a positive whole number", value);
  return "";
}

// Ids are compared as numbers and stored as first typed: "1" then "01" keeps only "1".
std::string ApplyForget(Options& options, std::string_view value, const Context&) {
  const std::optional<int64_t> id = ParsePositiveCount(value);
  if (!id)
    return fmt::format("--forget: \"{}\" is not a run id (a --history id)", value);
  // The same run named twice ("1", "01") is forgotten once.
  if (std::none_of(options.forget.begin(), options.forget.end(),
                   [&](const std::string& named) { return ParsePositiveCount(named) == id; }))
    options.forget.emplace_back(value);
  return "";
}

// Every option but "--argv0", which is only accepted first and is not the
// user's to type. The usage and the help list them in this order, the
// launcher's --arch first: the launcher takes it out of the command line,
// so the program sees it only when started directly.
constexpr OptionRow kOptions[] = {
    {"--arch", "64|32", false, "run the 64- or 32-bit program (default: this system's)",
     [](Options&, std::string_view, const Context&) {
       // Refused whatever its value; since it has a value name, the launcher's value is consumed
       // before this error is returned.
       return std::string(
           "--arch is the launcher's: start this program as \"pacemeter --arch 64|32\"");
     }},
    {"--sysinfo", "", false, "report the system only; run no workload",
     [](Options& o, std::string_view, const Context&) {
       // The comma expression sets the flag and yields the empty string that means success; a
       // repeated flag is simply set again.
       return (o.sysinfo = true, std::string());
     }},
    {"--all", "", false, "show every system entry, the empty ones too",
     [](Options& o, std::string_view, const Context&) { return (o.all = true, std::string()); }},
    {"--json", "", false, "print JSON instead of text (runs, lists, comparisons)",
     [](Options& o, std::string_view, const Context&) { return (o.json = true, std::string()); }},
    {"--csv", "", false, "print the table as CSV (a run's, --history, --compare)",
     [](Options& o, std::string_view, const Context&) { return (o.csv = true, std::string()); }},
    {"--markdown", "", false, "tables in Markdown (a run's, --history, --compare)",
     [](Options& o, std::string_view, const Context&) {
       return (o.markdown = true, std::string());
     }},
    {"--quiet", "", false, "the scores only, no system report or progress (-q)",
     [](Options& o, std::string_view, const Context&) { return (o.quiet = true, std::string()); }},
    {"--output", "FILE", false, "also write the JSON document to FILE (-: stdout)",
     [](Options& o, std::string_view v, const Context&) {
       return RequireNonEmpty("--output", v, "file name", o.output);
     }},
    {"--workload", "NAME", true, "run this workload (repeatable; default: all)", ApplyWorkload},
    {"--list-workloads", "", false, "list the workloads and exit",
     [](Options& o, std::string_view, const Context&) {
       return (o.list_workloads = true, std::string());
     }},
    {"--threads", "N", false, "threads, up to 4 a processor (default: 1 a processor)",
     ApplyThreads},
    {"--quick", "", false, "a short run of a few seconds, for smoke tests",
     [](Options& o, std::string_view, const Context&) { return (o.quick = true, std::string()); }},
    {"--samples", "N", false, "samples of a workload a round, 2 to 1000 (default 3)", ApplySamples},
    {"--precision", "PCT", false, "stop when every score is within \u00b1PCT% (default 1)",
     ApplyPrecision},
    {"--time", "SECONDS", false, "the run's time budget in seconds (default 120)", ApplyTime},
    {"--label", "TEXT", false, "the run's name in listings (default: the host name)",
     [](Options& o, std::string_view v, const Context&) {
       // The length is counted in bytes, not characters, and is checked before emptiness.
       if (v.size() > kMaxLabelBytes)
         return fmt::format("--label: longer than {} bytes", kMaxLabelBytes);
       return RequireNonEmpty("--label", v, "label", o.label);
     }},
    {"--scaling", "", false, "run each workload at 1, 2, 4, ... threads",
     [](Options& o, std::string_view, const Context&) {
       return (o.scaling = true, std::string());
     }},
    {"--sysroot", "DIR", false, "read /proc, /sys and /etc from the tree DIR",
     [](Options& o, std::string_view v, const Context&) {
       return RequireNonEmpty("--sysroot", v, "directory name", o.sysroot);
     }},
    {"--no-save", "", false, "do not keep this run in the results database",
     [](Options& o, std::string_view, const Context&) {
       return (o.no_save = true, std::string());
     }},
    {"--results-db", "FILE", false, "the results database to use instead of the default",
     [](Options& o, std::string_view v, const Context&) {
       return RequireNonEmpty("--results-db", v, "file name", o.results_db);
     }},
    {"--history", "N", false, "list the last N saved runs (default 20) and exit", ApplyHistory,
     Values::kOptional},
    {"--machine", "this|ID", false, "with --history: only this machine's runs, or ID's",
     [](Options& o, std::string_view v, const Context&) {
       return RequireNonEmpty("--machine", v, "machine", o.machine);
     }},
    {"--compare", "RUN", false, "compare runs (--history ids or JSON files) and exit",
     [](Options& o, std::string_view v, const Context&) {
       return AppendNonEmpty("--compare", v, "a run", o.compare);
     },
     Values::kSeveral},
    {"--import", "FILE", false, "add --output files to the results database and exit",
     [](Options& o, std::string_view v, const Context&) {
       return AppendNonEmpty("--import", v, "a file name", o.import);
     },
     Values::kSeveral},
    {"--forget", "RUN", false, "delete saved runs (--history ids) and exit", ApplyForget,
     Values::kSeveral},
    {"--html", "FILE [RUN...]", false, "write an HTML report of the runs and exit",
     [](Options& o, std::string_view v, const Context&) {
       // The first value of --html is the file and the rest are runs: "--html a.html 3 4" gives
       // html "a.html" and html_runs {"3", "4"}; a second --html finds html set and appends all
       // its values as runs.
       if (!o.html)
         return RequireNonEmpty("--html", v, "file name", o.html);
       return AppendNonEmpty("--html", v, "a run", o.html_runs);
     },
     Values::kSeveral},
    {"--help", "", false, "show this help and exit (also -h)",
     [](Options& o, std::string_view, const Context&) { return (o.help = true, std::string()); }},
    {"--version", "", false, "show the version and exit (also -V)",
     [](Options& o, std::string_view, const Context&) {
       return (o.version = true, std::string());
     }},
};

// How the usage line and the help spell an option with its value.
std::string Spelled(const OptionRow& row) {
  // A flag is spelled by its bare name, whatever its `values`.
  if (row.value_name.empty())
    return std::string(row.name);
  switch (row.values) {
    case Values::kOptional:
      // E.g. "--history [N]".
      return fmt::format("{} [{}]", row.name, row.value_name);
    case Values::kSeveral:
      // A value name that spells its own repetition ("FILE [RUN...]") is
      // shown as it stands.
      if (row.value_name.ends_with("...]"))
        return fmt::format("{} {}", row.name, row.value_name);
      // E.g. "--import FILE...".
      return fmt::format("{} {}...", row.name, row.value_name);
    case Values::kOne:
      break;
  }
  // E.g. "--output FILE".
  return fmt::format("{} {}", row.name, row.value_name);
}

// What the options ask for together, once all are read: the commands over
// the results database each do one thing and exit.
std::string CheckCombination(const Options& options) {
  // Each command over the results database counts once, however many values it took.
  const int commands = (options.history ? 1 : 0) + (options.compare.empty() ? 0 : 1) +
                       (options.import.empty() ? 0 : 1) + (options.html ? 1 : 0) +
                       (options.forget.empty() ? 0 : 1);
  if (commands > 1)
    return "--history, --compare, --import, --forget and --html exclude each other";
  // A --compare always has at least one value, so a size of 1 is the only short list that can get
  // here.
  if (options.compare.size() == 1)
    return "--compare needs at least two runs (run ids or JSON files)";
  if (options.machine && !options.history)
    return "--machine goes with --history";
  if (options.json && options.csv)
    return "--json and --csv exclude each other";
  if (options.markdown && (options.json || options.csv))
    return fmt::format("--markdown and {} exclude each other", options.json ? "--json" : "--csv");
  // --help and --version answer whatever else is asked.
  if (options.help || options.version)
    return "";
  // The commands for which --json is refused: --import, --forget and --html.
  const bool writes_json = !options.import.empty() || !options.forget.empty() || options.html;
  if (options.json && writes_json)
    return "--json is for a run, --sysinfo, --history, --compare and --list-workloads";
  // A table is printed by --history, --compare, or a plain run, which is neither a command nor
  // --sysinfo nor --list-workloads; so "--csv --sysinfo" is refused.
  const bool table = options.history || !options.compare.empty() ||
                     (commands == 0 && !options.sysinfo && !options.list_workloads);
  if (options.csv && !table)
    return "--csv is for a run's table, --history and --compare";
  // The table and the JSON document would both go to standard output and be mixed.
  if (options.csv && options.output == kStandardOutput)
    return "--csv and --output - both write standard output";
  if (options.markdown && !table)
    return "--markdown is for a run's table, --history and --compare";
  if (options.markdown && options.output == kStandardOutput)
    return "--markdown and --output - both write standard output";
  // --quiet only goes with a plain run.
  if (options.quiet && (commands > 0 || options.sysinfo || options.list_workloads))
    return "--quiet is for a run";
  if (options.all && (commands > 0 || options.list_workloads))
    return "--all goes with --sysinfo or a run";
  return "";
}

// Exact, case-sensitive match over the table; abbreviations such as "--out" are unknown.
const OptionRow* FindOption(std::string_view name) {
  for (const OptionRow& row : kOptions) {
    if (row.name == name)
      return &row;
  }
  return nullptr;
}

// The text after the last '/': "/usr/bin/pacemeter" gives "pacemeter", a name without '/' is
// returned whole.
std::string BaseName(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Parses the arguments from `first` on into `options`; the first error.
std::string ParseArguments(std::span<const std::string> args,
                           size_t first,
                           Options& options,
                           const Context& context) {
  // `i` also advances inside the loop body as an option takes its values, so each argument is read
  // once.
  for (size_t i = first; i < args.size(); ++i) {
    std::string_view argument = args[i];
    if (argument == kArgv0)
      return fmt::format("\"{}\" is only accepted as the first argument", kArgv0);
    // A "--" after values of an option that takes several was consumed with them; one that reaches
    // here is accepted only as the last argument.
    if (argument == kEndOfOptions) {
      // Only the values of an option that takes several may follow, and
      // they came right after that option.
      if (i + 1 < args.size())
        return fmt::format("unexpected argument \"{}\"", args[i + 1]);
      break;
    }
    if (argument == "-h")
      argument = "--help";
    else if (argument == "-V")
      argument = "--version";
    else if (argument == "-q")
      argument = "--quiet";
    // A single dash with anything but the three short forms above is an unknown option; "-" alone
    // falls through to "unexpected argument".
    if (argument.size() > 1 && argument[0] == '-' && argument[1] != '-')
      return fmt::format("unknown option \"{}\"", argument);
    if (!argument.starts_with("--"))
      return fmt::format("unexpected argument \"{}\"", argument);

    // Split at the first '=': "--output=a=b" is the name "--output" with the value "a=b"; an
    // unknown "--x=1" is reported as "--x".
    const size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const OptionRow* row = FindOption(name);
    if (row == nullptr)
      return fmt::format("unknown option \"{}\"", name);

    std::string_view value;
    // Values come from "=value", then from every next argument not starting with "--" (so "-x" is
    // a value), then, after a "--", from all the rest: "--import a.json -- --b.json" gives two
    // files.
    if (row->values == Values::kSeveral) {
      // The values up to the next option, each applied in turn.
      std::vector<std::string_view> values;
      if (equals != std::string_view::npos)
        values.push_back(argument.substr(equals + 1));
      while (i + 1 < args.size() && !args[i + 1].starts_with("--"))
        values.emplace_back(args[++i]);
      if (i + 1 < args.size() && args[i + 1] == kEndOfOptions) {
        // This consumes every remaining argument, so the outer loop ends after this option.
        for (++i; i + 1 < args.size();)
          values.emplace_back(args[++i]);
      }
      if (values.empty())
        return fmt::format("{} needs a value ({})", name, Spelled(*row).substr(name.size() + 1));
      for (std::string_view each : values) {
        // Values are applied in order and the first refused one ends the parse, the earlier ones
        // already stored.
        if (std::string error = row->apply(options, each, context); !error.empty())
          return error;
      }
      // The several-values case is done; the single-value rules below do not apply to it.
      continue;
    }
    if (row->value_name.empty()) {
      // A flag with "=" is refused, even "--quiet=".
      if (equals != std::string_view::npos)
        return fmt::format("{} takes no value", name);
    } else if (equals != std::string_view::npos) {
      // For a row with one value, "--output=" reaches the handler with "" and is refused there.
      value = argument.substr(equals + 1);
      // "--history=" says a value and gives none: an empty value, refused
      // like every other.
      if (value.empty() && row->values == Values::kOptional)
        return fmt::format("{}: the value is empty", name);
    } else if (row->values == Values::kOptional) {
      // An optional value is the next argument unless it begins with "--": "--history 5" gives 5,
      // "--history --json" gives the default.
      if (i + 1 < args.size() && !args[i + 1].starts_with("--"))
        value = args[++i];
    } else if (i + 1 < args.size() && args[i + 1].starts_with("--")) {
      // "--results-db --history" is a forgotten value, not a database named
      // "--history"; such a value is written "--results-db=--history".
      return fmt::format("{} needs a value ({}); one that begins with \"--\" is written {}={}",
                         name, row->value_name, name, args[i + 1]);
    } else if (i + 1 < args.size()) {
      // A value that begins with a single dash ("-5") is taken as the value here and judged by the
      // handler.
      value = args[++i];
    } else {
      // The option was the last argument.
      return fmt::format("{} needs a value ({})", name, row->value_name);
    }
    // A flag's handler gets the empty value.
    if (std::string error = row->apply(options, value, context); !error.empty())
      return error;
  }
  return "";
}

}  // namespace

// The whole text must be decimal digits, with at most a leading '-' that from_chars takes; no '+'
// or spaces. "01" gives 1; "0", "-1" and a number too large for int64_t (a range error) give
// nothing.
std::optional<int64_t> ParsePositiveCount(std::string_view text) {
  int64_t count = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || count <= 0)
    return std::nullopt;
  return count;
}

ParsedOptions ParseOptions(std::span<const std::string> args,
                           std::span<const std::string_view> known_workloads) {
  ParsedOptions parsed;
  Options& options = parsed.options;
  // Without an argv[0] the name falls back to "pacemeter"; else it is argv[0] without its
  // directory.
  options.program_name = args.empty() || args[0].empty() ? "pacemeter" : BaseName(args[0]);

  size_t first = 1;
  // --argv0 counts only right after argv[0]; its value is args[2], taken verbatim even if it
  // begins with "--".
  if (args.size() > 1 && args[1] == kArgv0) {
    if (args.size() < 3) {
      parsed.error = fmt::format("{} needs a value (NAME)", kArgv0);
      return parsed;
    }
    // As the user typed it, path and all: that is what they would type again.
    options.program_name = args[2];
    first = 3;
  }
  parsed.error = ParseArguments(args, first, options, Context{known_workloads});
  // The combination is only judged when every argument parsed, so one error is reported, the
  // first.
  if (parsed.error.empty())
    parsed.error = CheckCombination(options);
  return parsed;
}

std::string UsageText(std::string_view program_name) {
  std::string text = fmt::format("usage: {}", program_name);
  // Later lines start under the first option, or a little indented when
  // the program's name is long (a path).
  const size_t indent = std::min(text.size() + 1, size_t{20});
  size_t line_start = 0;
  for (const OptionRow& row : kOptions) {
    std::string item = fmt::format("[{}]", Spelled(row));
    // A repeatable option's brackets are followed by "...": "[--workload NAME]...".
    if (row.repeatable)
      item += "...";
    // The line so far, measured from line_start, plus a space and the item: past kColumns the item
    // starts a new line; an item wider than a whole line still goes on one line of its own, longer
    // than kColumns.
    if (text.size() - line_start + 1 + item.size() > kColumns) {
      text += '\n';
      line_start = text.size();
      // The indent is one less than its width because every item is preceded by a space.
      text += std::string(indent - 1, ' ');
    }
    text += ' ' + item;
  }
  return text + '\n';
}

std::string TryHelpLine(std::string_view program_name) {
  return fmt::format("Try '{} --help'.", program_name);
}

std::string HelpText(std::string_view program_name) {
  std::string text = UsageText(program_name) + "\n";
  text +=
      "Reports this machine and runs the processor workloads, each on one thread and\n"
      "then on several, with a score per workload and their geometric means: over\n"
      "all of them, and over the integer and the floating-point ones. 1000 is the\n"
      "reference machine, on one thread and on both its threads alike.\n\n";
  // The widest spelling sets the column where every help text starts.
  size_t width = 0;
  for (const OptionRow& row : kOptions)
    width = std::max(width, Spelled(row).size());
  for (const OptionRow& row : kOptions)
    text += fmt::format("  {:<{}}  {}\n", Spelled(row), width, row.help);
  text +=
      "\n--sysroot reads /proc, /sys and /etc from the saved tree, but CPUID still\n"
      "describes the processor this program runs on. Options with a value also take\n"
      "it as --option=value, the only way to give a value that begins with \"--\";\n"
      "\"--\" ends the options: what follows it are more values of --import,\n"
      "--compare, --forget or --html.\n"
      "Every complete run is saved in the results database,\n"
      "$XDG_DATA_HOME/pacemeter/results.db (~/.local/share/pacemeter/results.db when\n"
      "XDG_DATA_HOME is unset), unless --no-save or --sysroot is given; a run that\n"
      "cannot be saved is still reported. --html without runs draws this machine's\n"
      "runs of the kind of its latest: more than two over time, else side by side.\n"
      "--machine this lists the runs of the machine the program runs on; any other\n"
      "ID is a machine identifier as --sysinfo shows it, or its start when no other\n"
      "saved machine's begins so (--history shows 8 digits). --csv writes RFC 4180\n"
      "CSV with CRLF line ends. On a terminal warnings and failures are in colour,\n"
      "unless NO_COLOR is set or TERM is dumb.\n"
      "A run is a number of rounds: each round runs every workload once single- and\n"
      "once multi-threaded, each in a fresh process pinned to its processors, in an\n"
      "order shuffled every round. After 6 rounds the run stops as soon as every\n"
      "score is within \u00b11% (--precision), else when the next round would pass the\n"
      "time budget (120 s, --time) or after 20 rounds, and says which scores fell\n"
      "short; --quick runs 3 short rounds. A score is the median of its rounds, and\n"
      "its \"\u00b1 x%\" the 95% interval of that median (from the order statistics of\n"
      "the rounds). Scores that rose or fell from round to round (a rank\n"
      "correlation, all of a run's scores tested together at 1%, by more than\n"
      "their interval) mark the run as drifted.\n"
      "--compare gives each run's ratio to the first as the middle of all ratios of\n"
      "their rounds (Hodges-Lehmann) with its 95% interval, the p-value and the\n"
      "rounds of each side, and says \"faster\" or \"slower\" only where a two-sided\n"
      "Mann-Whitney test at 5% tells the rounds apart, the interval lies more than\n"
      "1% from equal and neither run was disturbed, else \"no significant\n"
      "difference\"; summaries of runs of other kinds (quick,\n"
      "other workloads) are left out, saying why.\n"
      "Exit status: 0 done, 1 a workload, the output, saving the run or a results\n"
      "command failed, 2 a usage error, 128+N stopped by signal N (130 Ctrl-C,\n"
      "143 SIGTERM, 129 SIGHUP).\n";
  return text;
}

}  // namespace pacemeter::benchmark
