// The benchmark program's command line on arbitrary arguments (the input's
// bytes split at NUL into arguments), held to an answer reached another
// way: whatever the parser accepts is written back as a canonical command
// line, every option in its "--name=value" form, and that line must parse
// to the same options. Accepted values must lie within the documented
// bounds; anything refused is one line naming the problem.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "benchmark/program/options.h"
#include "fuzz/fuzz_util.h"

using namespace pacemeter::benchmark;  // NOLINT: a program of its own, not a header
using pacemeter::fuzz::Check;

namespace {

constexpr std::string_view kWorkloads[] = {"sha1", "bzip2", "sqlite", "json", "text", "nbody"};

// The options as "--name=value" arguments, one per option and value.
std::vector<std::string> Canonical(const Options& options) {
  std::vector<std::string> args = {"pacemeter_x86_64", "--argv0", options.program_name};
  const auto flag = [&](bool on, const char* name) {
    if (on)
      args.emplace_back(name);
  };
  const auto value = [&](const char* name, const std::string& text) {
    args.push_back(fmt::format("{}={}", name, text));
  };
  flag(options.sysinfo, "--sysinfo");
  flag(options.all, "--all");
  flag(options.json, "--json");
  flag(options.csv, "--csv");
  flag(options.markdown, "--markdown");
  flag(options.quiet, "--quiet");
  if (options.output)
    value("--output", *options.output);
  for (const std::string& workload : options.workloads)
    value("--workload", workload);
  flag(options.list_workloads, "--list-workloads");
  if (options.threads != 0)
    value("--threads", std::to_string(options.threads));
  flag(options.quick, "--quick");
  if (options.samples != 0)
    value("--samples", std::to_string(options.samples));
  if (options.time)
    value("--time", fmt::format("{}", *options.time));
  if (options.precision)
    value("--precision", fmt::format("{}", *options.precision));
  if (options.label)
    value("--label", *options.label);
  flag(options.scaling, "--scaling");
  if (options.sysroot)
    value("--sysroot", *options.sysroot);
  flag(options.help, "--help");
  flag(options.version, "--version");
  flag(options.no_save, "--no-save");
  if (options.results_db)
    value("--results-db", *options.results_db);
  if (options.history)
    value("--history", std::to_string(*options.history));
  for (const std::string& run : options.compare)
    value("--compare", run);
  for (const std::string& file : options.import)
    value("--import", file);
  if (options.machine)
    value("--machine", *options.machine);
  for (const std::string& run : options.forget)
    value("--forget", run);
  if (options.html)
    value("--html", *options.html);
  for (const std::string& run : options.html_runs)
    value("--html", run);
  return args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args = {"pacemeter_x86_64"};
  std::string current;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  args.push_back(current);

  const ParsedOptions parsed = ParseOptions(args, kWorkloads);
  if (!parsed.error.empty())
    return 0;
  const Options& options = parsed.options;
  Check(options.threads <= kMaxThreads, "a thread count above the limit was accepted");
  Check(options.samples == 0 || (options.samples >= kMinSamples && options.samples <= kMaxSamples),
        "a sample count outside its bounds was accepted");
  Check(!options.time || (*options.time >= kMinRunSeconds && *options.time <= kMaxRunSeconds),
        "a run time outside its bounds was accepted");
  Check(!options.precision || (*options.precision >= kMinPrecisionPercent &&
                               *options.precision <= kMaxPrecisionPercent),
        "a precision outside its bounds was accepted");
  Check(!options.history || *options.history > 0, "a history count below one was accepted");
  Check(options.compare.empty() || options.compare.size() >= 2,
        "--compare of one run was accepted");
  Check(!options.output || !options.output->empty(), "an empty file name was accepted");

  // Values of --time lose nothing as "{}" writes the shortest exact form.
  const ParsedOptions again = ParseOptions(Canonical(options), kWorkloads);
  Check(again.error.empty(), "the canonical form of accepted options was refused");
  Check(again.options == options, "the canonical form parses to other options");
  return 0;
}
