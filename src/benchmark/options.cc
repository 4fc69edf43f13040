/*
 * Turns the program's arguments into Options by walking the kOptions table. ParseOptions settles
 * the program name and an optional leading "--argv0 NAME". ParseArguments then looks each "--name"
 * or "--name=value" up with FindOption and hands the value to that row's apply function, stopping
 * at the first error. UsageLine and HelpText print the same table in its own order, so a row added
 * there is parsed, listed and described at once.
 */
#include "benchmark/options.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

namespace pacemeter::benchmark {

namespace {

// Recognised only as args[1], with its value in args[2]; ParseArguments refuses it anywhere later.
constexpr std::string_view kArgv0 = "--argv0";

// What a row's handler may look at besides the options it fills in.
struct Context {
  // The names --workload accepts, in the order its error message lists them.
  std::span<const std::string_view> known_workloads;
};

// Stores the option's value (empty for a flag) in `options`; returns the
// error line, or "" when the value is good.
using Apply = std::string (*)(Options& options, std::string_view value, const Context& context);

struct OptionRow {
  std::string_view name;        // "--output"
  std::string_view value_name;  // "FILE"; empty for a flag
  // Only changes the usage line; a non-repeatable option given twice keeps the value of its last
  // occurrence, since every handler overwrites its field.
  bool repeatable;              // shown as "..." in the usage line
  std::string_view help;
  Apply apply;
};

// Shared by --output and --sysroot: an empty value, as in "--output=" or an empty next argument,
// is refused with a line such as "--output: the file name is empty", and `target` is left as it
// was.
std::string RequireNonEmpty(std::string_view option,
                            std::string_view value,
                            std::string_view what,
                            std::optional<std::string>& target) {
  if (value.empty())
    return fmt::format("{}: the {} is empty", option, what);
  target = std::string(value);
  return "";
}

std::string ApplyThreads(Options& options, std::string_view value, const Context&) {
  unsigned threads = 0;
  // from_chars takes no sign or leading blank and reports out-of-range on overflow, so "+4", " 4"
  // and a 30-digit number all fail; the end check refuses trailing text as in "4x", and the range
  // check refuses "0".
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), threads);
  if (value.empty() || error != std::errc() || end != value.data() + value.size() || threads < 1 ||
      threads > kMaxThreads) {
    return fmt::format("--threads: \"{}\" is not a whole number from 1 to {}", value, kMaxThreads);
  }
  options.threads = threads;
  return "";
}

std::string ApplyWorkload(Options& options, std::string_view value, const Context& context) {
  const auto& known = context.known_workloads;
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

// Every option but "--argv0", which is only accepted first and is not the
// user's to type. The usage line and the help list them in this order.
constexpr OptionRow kOptions[] = {
    {"--sysinfo", "", false, "report the system only; run no workload",
     [](Options& o, std::string_view, const Context&) {
       // The comma operator sets the flag and yields an empty string, the no-error result; every
       // flag row works this way.
       return (o.sysinfo = true, std::string());
     }},
    {"--json", "", false, "print one JSON document instead of text",
     [](Options& o, std::string_view, const Context&) { return (o.json = true, std::string()); }},
    {"--output", "FILE", false, "also write the JSON document to FILE (replaced atomically)",
     [](Options& o, std::string_view v, const Context&) {
       return RequireNonEmpty("--output", v, "file name", o.output);
     }},
    {"--workload", "NAME", true, "run this workload (repeatable; default: all)", ApplyWorkload},
    {"--list-workloads", "", false, "list the workloads and exit",
     [](Options& o, std::string_view, const Context&) {
       return (o.list_workloads = true, std::string());
     }},
    {"--threads", "N", false, "threads of the multi-threaded run, 1 to 1024 (default: all)",
     ApplyThreads},
    {"--quick", "", false, "a short run of about one second, for smoke tests",
     [](Options& o, std::string_view, const Context&) { return (o.quick = true, std::string()); }},
    {"--sysroot", "DIR", false, "read /proc, /sys and /etc from the tree DIR",
     [](Options& o, std::string_view v, const Context&) {
       return RequireNonEmpty("--sysroot", v, "directory name", o.sysroot);
     }},
    {"--help", "", false, "show this help and exit",
     [](Options& o, std::string_view, const Context&) { return (o.help = true, std::string()); }},
    {"--version", "", false, "show the version and exit",
     [](Options& o, std::string_view, const Context&) {
       return (o.version = true, std::string());
     }},
};

// Linear search over the table; the name passed in is the text before any '=', so "--output=x"
// finds "--output".
const OptionRow* FindOption(std::string_view name) {
  for (const OptionRow& row : kOptions) {
    if (row.name == name)
      return &row;
  }
  return nullptr;
}

std::string BaseName(std::string_view path) {
  // Only the last '/' counts: "/usr/bin/pacemeter" gives "pacemeter", and a name without a slash
  // is kept whole.
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Parses the arguments from `first` on into `options`; the first error.
std::string ParseArguments(std::span<const std::string> args,
                           size_t first,
                           Options& options,
                           const Context& context) {
  for (size_t i = first; i < args.size(); ++i) {
    const std::string_view argument = args[i];
    if (argument == kArgv0)
      return fmt::format("\"{}\" is only accepted as the first argument", kArgv0);
    if (!argument.starts_with("--"))
      return fmt::format("unexpected argument \"{}\"", argument);

    // With no '=', substr(0, npos) keeps the whole argument as the name; with one, the value is
    // everything after the first '=', so "--output=a=b" stores "a=b".
    const size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const OptionRow* row = FindOption(name);
    if (row == nullptr)
      return fmt::format("unknown option \"{}\"", name);

    std::string_view value;
    // A flag refuses "=value" even when the value is empty, as in "--json=".
    if (row->value_name.empty()) {
      if (equals != std::string_view::npos)
        return fmt::format("{} takes no value", name);
    } else if (equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      // Whatever follows is the value, even when it begins with "--".
      value = args[++i];
    } else {
      // A valued option as the last argument, as in "--threads" alone, ends parsing here.
      return fmt::format("{} needs a value ({})", name, row->value_name);
    }
    // Options take effect as they are read, so fields set before an error stay set in the Options
    // returned with that error.
    if (std::string error = row->apply(options, value, context); !error.empty())
      return error;
  }
  return "";
}

}  // namespace

ParsedOptions ParseOptions(std::span<const std::string> args,
                           std::span<const std::string_view> known_workloads) {
  ParsedOptions parsed;
  Options& options = parsed.options;
  // An empty argument list or an empty argv[0] falls back to "pacemeter"; otherwise only the file
  // name of argv[0] is kept.
  options.program_name = args.empty() || args[0].empty() ? "pacemeter" : BaseName(args[0]);

  size_t first = 1;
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
  return parsed;
}

std::string UsageLine(std::string_view program_name) {
  std::string line = fmt::format("usage: {}", program_name);
  for (const OptionRow& row : kOptions) {
    // Builds, for example, "usage: pacemeter [--sysinfo] [--json] [--output FILE] [--workload
    // NAME]... [--list-workloads] ...", one bracket per row in table order.
    line += row.value_name.empty() ? fmt::format(" [{}]", row.name)
                                   : fmt::format(" [{} {}]", row.name, row.value_name);
    if (row.repeatable)
      line += "...";
  }
  return line;
}

std::string HelpText(std::string_view program_name) {
  std::string text = UsageLine(program_name) + "\n\n";
  text +=
      "Reports this machine and runs the processor workloads, each on one thread and\n"
      "then on several, with a score per workload and their geometric means.\n\n";
  // The column width is the longest spelled option, "--list-workloads" at 16 characters against
  // "--workload NAME" at 15, so every help text starts in the same column.
  size_t width = 0;
  for (const OptionRow& row : kOptions)
    width =
        std::max(width, row.name.size() + (row.value_name.empty() ? 0 : row.value_name.size() + 1));
  for (const OptionRow& row : kOptions) {
    const std::string spelled = row.value_name.empty()
                                    ? std::string(row.name)
                                    : fmt::format("{} {}", row.name, row.value_name);
    text += fmt::format("  {:<{}}  {}\n", spelled, width, row.help);
  }
  text +=
      "\n--sysroot reads /proc, /sys and /etc from the saved tree, but CPUID still\n"
      "describes the processor this program runs on. Options with a value also take\n"
      "it as --option=value. Exit status: 0 done, 1 a workload or the output failed,\n"
      "2 a usage error, 130 stopped by Ctrl-C.\n";
  return text;
}

}  // namespace pacemeter::benchmark
