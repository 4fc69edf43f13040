#include "benchmark/program/run_program.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/asset_manager.h"
#include "base/file_util.h"
#include "base/gadget/base_system.h"
#include "base/gadget/db.h"
#include "base/gadget/system_root.h"
#include "base/logging.h"
#include "benchmark/document/json_values.h"
#include "benchmark/document/run_document.h"
#include "benchmark/document/terminal_text.h"
#include "benchmark/monitor/monitor.h"
#include "benchmark/program/collect_system.h"
#include "benchmark/program/commands.h"
#include "benchmark/program/options.h"
#include "benchmark/program/progress.h"
#include "benchmark/program/terminal_style.h"
#include "benchmark/report/run_report.h"
#include "benchmark/report/system_report.h"
#include "benchmark/report/text_table.h"
#include "benchmark/results/results_store.h"
#include "benchmark/workloads/harness.h"
#include "benchmark/workloads/workload.h"

namespace pacemeter::benchmark {

namespace {

constexpr char kArchiveName[] = "pacemeter.qbox";
#if defined(__x86_64__)
constexpr char kArchitecture[] = "x86_64";
#else
constexpr char kArchitecture[] = "x86_32";
#endif

// Each phase warms up, then takes timed samples: six workloads of two
// phases make about 19 s by default (6 samples of 0.25 s) and about 1 s with
// --quick (3 samples of 0.02 s, too few to call a difference significant).
constexpr unsigned kSamples = 6;
constexpr double kSampleSeconds = 0.25;
constexpr unsigned kQuickSamples = 3;
constexpr double kQuickSampleSeconds = 0.02;
// --time never makes a sample shorter than this.
constexpr double kShortestSample = 0.001;

// --threads takes at most this many threads a logical processor.
constexpr unsigned kThreadsPerProcessor = 4;

constexpr int kStatusFailed = 1;
constexpr int kStatusUsage = 2;
constexpr int kStatusInterrupted = 130;

// Set by the SIGINT handler, read by the harness between units. A signal
// handler may only touch a lock-free atomic.
std::atomic<bool> g_stop{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void StopOnInterrupt(int) {
  g_stop.store(true, std::memory_order_relaxed);
}

// From here on Ctrl-C asks the run to stop after the units in flight, and
// the program reports what finished.
void CatchInterrupt() {
  struct sigaction action = {};
  action.sa_handler = StopOnInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
}

// The process-wide setup, once, before anything else runs: SQLite's
// settings (before its first use), and library records below ERROR (a
// machine without a network folder, say) kept out of the output.
void StartUp() {
  gadget::ConfigureSqliteProcess();
  SetMinLogLevel(kLogError);
}

// The program's own error and warning lines, each under its name, in
// colour on a terminal that takes it.
class Errors {
 public:
  explicit Errors(std::string program)
      : program_(std::move(program)), colour_(StyleOf(STDERR_FILENO).colour) {}
  const std::string& program() const { return program_; }

  void Line(std::string_view message) const {
    std::cerr << program_ << ": " << Marked(TerminalText(message), Mark::kFailure, colour_) << '\n';
  }
  void Warning(std::string_view message) const {
    std::cerr << program_ << ": "
              << Marked("warning: " + TerminalText(message), Mark::kWarning, colour_) << '\n';
  }
  // Every line a results command wrote.
  void Lines(const std::string& lines) const {
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);)
      Line(line);
  }
  // A usage error: the line that names the problem, and where to look.
  int Usage(std::string_view message) const {
    Line(message);
    std::cerr << TryHelpLine(program_) << '\n';
    return kStatusUsage;
  }

 private:
  std::string program_;
  bool colour_;
};

// --list-workloads: one workload a line, its name first (the shell's
// completion reads the names from there), or as JSON.
std::string WorkloadList(bool json) {
  if (json) {
    JsonArray list = JsonArray::Create();
    for (const WorkloadDefinition& workload : AllWorkloads()) {
      JsonObject entry = JsonObject::Create();
      entry.Set("name", JsonString(workload.name));
      entry.Set("description", JsonString(workload.description));
      entry.Set("unit", JsonString(workload.unit));
      list.Append(entry);
    }
    JsonObject document = JsonObject::Create();
    document.Set("workloads", list);
    return DumpJson(document);
  }
  std::string text;
  for (const WorkloadDefinition& workload : AllWorkloads())
    text += fmt::format("{:<8} {} ({})\n", workload.name, workload.description, workload.unit);
  return text;
}

// Whether the document goes to standard output: --json or --output -.
bool JsonOnStandardOutput(const Options& options) {
  return options.json || options.output == kStandardOutput;
}

bool IsDirectory(const std::string& path) {
  struct stat status = {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The database --results-db names, or the user's own.
std::string ResultsDatabase(const Options& options) {
  return options.results_db ? *options.results_db : DefaultResultsPath();
}

// Step "assets": the archive beside the program, for the catalog's labels
// and the device database's processor names. Without it the report still
// comes, with less in it.
void LoadProgramAssets(const Errors& errors) {
  if (!LoadArchive(kArchiveName, AssetManager::Instance()))
    errors.Line(fmt::format("{} is missing or damaged beside the program", kArchiveName));
}

// The identifier of the machine this program runs on, for --html without
// runs (which draws this machine's last two); "" when runs are named, so
// only that case reads the system.
std::string ThisMachine(const Options& options) {
  if (!options.html_runs.empty())
    return "";
  LoadArchive(kArchiveName, AssetManager::Instance());
  return BaseSystem::Instance()->MachineIdentifier();
}

bool IsResultsCommand(const Options& options) {
  return options.history || !options.compare.empty() || !options.import.empty() ||
         !options.forget.empty() || options.html;
}

// The machine --machine names: this one, or an identifier as given.
std::string NamedMachine(const std::string& machine) {
  if (machine != kThisMachine)
    return machine;
  LoadArchive(kArchiveName, AssetManager::Instance());
  return BaseSystem::Instance()->MachineIdentifier();
}

// Step "commands": --history, --compare, --import, --forget or --html, and
// exit.
int RunResultsCommand(const Options& options, const Errors& errors) {
  const std::string database = ResultsDatabase(options);
  const ListingFormat format = options.json  ? ListingFormat::kJson
                               : options.csv ? ListingFormat::kCsv
                                             : ListingFormat::kText;
  std::ostringstream lines;
  int status = 0;
  if (options.history) {
    std::optional<std::string> machine;
    if (options.machine)
      machine = NamedMachine(*options.machine);
    status = RunHistoryCommand(database, *options.history, std::cout, lines, format, machine);
  } else if (!options.compare.empty()) {
    status = RunCompareCommand(database, options.compare, std::cout, lines, format);
  } else if (!options.forget.empty()) {
    status = RunForgetCommand(database, options.forget, std::cout, lines);
  } else if (options.html) {
    status = RunHtmlCommand(database, *options.html, options.html_runs, ThisMachine(options),
                            std::cout, lines);
  } else {
    status = RunImportCommand(database, options.import, std::cout, lines);
  }
  std::cout.flush();
  errors.Lines(lines.str());
  return status;
}

// The load of every phase, read from the live machine around it.
class LoadWatch : public PhaseWatch {
 public:
  void Started() override { before_ = TakeLoadSnapshot("/"); }
  std::optional<PhaseLoad> Ended(unsigned threads) override {
    const LoadFigures figures = MeasurePhaseLoad(before_, TakeLoadSnapshot("/"), threads);
    return LoadRecord(figures, JudgeLoad(figures));
  }

 private:
  LoadSnapshot before_;
};

// What the options ask of the harness: the samples and their length, the
// thread counts.
RunSettings Settings(const Options& options, unsigned threads) {
  RunSettings settings;
  settings.workloads = options.workloads;
  settings.threads = threads;
  settings.scaling = options.scaling;
  settings.samples = options.samples != 0 ? options.samples
                     : options.quick      ? kQuickSamples
                                          : kSamples;
  settings.sample_seconds = options.quick ? kQuickSampleSeconds : kSampleSeconds;
  if (options.time) {
    const size_t workloads =
        options.workloads.empty() ? AllWorkloads().size() : options.workloads.size();
    const size_t steps = options.scaling ? ScalingCounts(threads).size() : 2;
    const double samples_per_phase = settings.samples + kWarmupShare;
    settings.sample_seconds =
        std::max(kShortestSample,
                 *options.time / (static_cast<double>(workloads * steps) * samples_per_phase));
  }
  return settings;
}

// What kind of run the settings make, for the document.
RunKind KindOf(const Options& options, const RunSettings& settings) {
  return RunKind{.quick = options.quick,
                 .workloads = options.workloads,
                 .samples = settings.samples,
                 .sample_seconds = settings.sample_seconds,
                 .scaling = options.scaling};
}

// The host name, the label of a run that was given none.
std::string HostName() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0)
    return "";
  return name;
}

// Step "run": the workloads, with the progress line on a terminal, each
// phase watched on the live machine (under --sysroot the machine is another
// one, so nothing is watched).
RunResult RunBenchmark(RunSettings settings, bool watch) {
  settings.stop = &g_stop;
  LoadWatch load_watch;
  if (watch)
    settings.watch = &load_watch;
  // The plan: every phase's warm-up and samples.
  const size_t workloads =
      settings.workloads.empty() ? AllWorkloads().size() : settings.workloads.size();
  const size_t steps = settings.scaling ? ScalingCounts(settings.threads).size() : 2;
  const double budget = static_cast<double>(workloads * steps) * (settings.samples + kWarmupShare) *
                        settings.sample_seconds;
  ProgressDisplay display(STDERR_FILENO, budget);
  if (display.active())
    settings.progress = [&display](const Progress& progress) { display.Show(progress); };
  RunResult result = RunWorkloads(settings);
  display.Clear();
  return result;
}

// Steps "emit" and "save": the text or the JSON document, the --output
// file and the results store. Returns the status they leave.
int EmitAndSave(const Options& options, const RunDocument& run, const Errors& errors) {
  // A run of workloads is kept unless the user says not to; a report of the
  // system alone is no run, and a run under --sysroot would pair another
  // tree's machine with this processor's scores.
  const bool save = !options.sysinfo && !options.no_save && !options.sysroot;
  const bool json_out = JsonOnStandardOutput(options);
  JsonObject json;
  std::string text;
  if (json_out || options.output || save)
    json = WriteRunDocument(run);
  if (json_out || options.output)
    text = DumpJson(json);
  if (json_out) {
    std::cout << text;
  } else if (options.csv) {
    std::cout << FormatRunCsv(run.results, run.threads);
  } else if (!options.sysinfo) {
    std::cout << '\n' << FormatRunReport(run.results, run.threads, StyleOf(STDOUT_FILENO).colour);
  }
  std::cout.flush();

  int status = 0;
  for (const WorkloadResult& workload : run.results.workloads) {
    if (workload.failure)
      status = kStatusFailed;
  }
  // --output naming standard output itself beside --json: printed once.
  const bool output_file = options.output && options.output != kStandardOutput &&
                           !(json_out && NamesSameFile(*options.output, "/dev/stdout"));
  if (std::string error; output_file && !WriteFileAtomically(*options.output, text, &error)) {
    errors.Line(error);
    status = kStatusFailed;
  }
  // Only a complete run is kept: a stopped one would compare as slow. The
  // result is on the screen already, whatever the database says.
  if (save && run.results.complete) {
    std::ostringstream lines;
    if (!SaveRun(ResultsDatabase(options), json, lines)) {
      errors.Lines(lines.str());
      status = kStatusFailed;
    }
  }
  return status;
}

int Run(const Options& options, const Errors& errors) {
  if (options.help) {
    std::cout << HelpText(errors.program());
    return 0;
  }
  if (options.version) {
    std::cout << "pacemeter " << PACEMETER_VERSION << " " << kArchitecture << '\n';
    return 0;
  }
  if (options.list_workloads) {
    std::cout << WorkloadList(options.json);
    return 0;
  }
  if (IsResultsCommand(options))
    return RunResultsCommand(options, errors);

  // Step "system root", before anything reads the system: every reader
  // builds its paths from the root.
  if (options.sysroot) {
    if (!IsDirectory(*options.sysroot))
      return errors.Usage(fmt::format("--sysroot: \"{}\" is not a directory", *options.sysroot));
    SetSystemRoot(*options.sysroot);
  }
  // Step "output check": a file that cannot be written is said before the
  // run, not after it.
  if (options.output && options.output != kStandardOutput) {
    // The writer's own answer (base/file_util.h), asked without writing;
    // the results database is no file to write a document over.
    std::string problem = WhyOutputWouldReplaceDatabase(*options.output, ResultsDatabase(options));
    if (problem.empty())
      problem = WhyFileCannotBeWritten(*options.output);
    if (!problem.empty()) {
      errors.Line(problem);
      return kStatusFailed;
    }
  }
  if (!options.sysinfo) {
    // Every thread holds its own copy of a workload's data (a few MB), so
    // their number is bounded by the machine rather than by the parser alone.
    const unsigned processors = ResolveThreadCount(0);
    const unsigned most = kThreadsPerProcessor * processors;
    if (options.threads > most) {
      return errors.Usage(
          fmt::format("--threads: {} is more than {} a logical processor, {} on this machine",
                      options.threads, kThreadsPerProcessor, most));
    }
    if (options.threads > processors) {
      errors.Warning(fmt::format(
          "--threads {} is more than the {} logical processor{} here: threads will share them",
          options.threads, processors, processors == 1 ? "" : "s"));
    }
    CatchInterrupt();
  }
  LoadProgramAssets(errors);

  // Step "machine": shown while the workloads run, their table after them.
  RunDocument run;
  run.program.version = PACEMETER_VERSION;
  run.program.architecture = kArchitecture;
  run.time = IsoUtcTime(std::time(nullptr));
  run.system = CollectSystemReport();
  if (!JsonOnStandardOutput(options) && !options.csv) {
    std::cout << FormatSystemReport(
        run.system, options.all ? SystemReportDetail::kAll : SystemReportDetail::kInformative);
    std::cout.flush();
  }
  run.label = options.label ? *options.label : HostName();
  if (!options.sysinfo) {
    const unsigned threads = ResolveThreadCount(options.threads);
    const RunSettings settings = Settings(options, threads);
    run.threads = threads;
    run.kind = KindOf(options, settings);
    run.results = RunBenchmark(settings, /*watch=*/!options.sysroot);
    if (const std::string summary = JudgeRun(run.results).Summary(); !summary.empty())
      run.disturbance = summary;
  }
  const int status = EmitAndSave(options, run, errors);
  return run.results.complete ? status : kStatusInterrupted;
}

// Standard output is checked once at the end: a full disk or a closed pipe
// must not pass for a report written.
int CheckStandardOutput(int status, const Errors& errors) {
  std::cout.flush();
  if (std::cout && std::fflush(stdout) == 0 && !std::ferror(stdout))
    return status;
  // The stream keeps no reason; one more byte asks the file for it (the
  // output is lost already, so the byte costs nothing).
  int code = 0;
  if (write(STDOUT_FILENO, "\n", 1) < 0)
    code = errno;
  errors.Line(fmt::format("cannot write standard output: {}",
                          code != 0 ? std::strerror(code) : "write error"));
  return status == 0 ? kStatusFailed : status;
}

}  // namespace

int ProgramMain(int argc, char** argv) {
  StartUp();
  const std::vector<std::string> args(argv, argv + argc);
  std::vector<std::string_view> known;
  for (const WorkloadDefinition& workload : AllWorkloads())
    known.push_back(workload.name);
  const ParsedOptions parsed = ParseOptions(args, known);
  // The name comes from the command line: shown safely like any outside text.
  const Errors errors(TerminalText(parsed.options.program_name));
  if (!parsed.error.empty())
    return errors.Usage(parsed.error);
  int status = kStatusFailed;
  // Nothing may end the program abnormally: an error is one line and status 1.
  try {
    status = Run(parsed.options, errors);
  } catch (const LoggedError&) {
    // Its record is on standard error already.
  } catch (const std::exception& error) {
    errors.Line(error.what());
  } catch (...) {
    errors.Line("unexpected error");
  }
  return CheckStandardOutput(status, errors);
}

}  // namespace pacemeter::benchmark
