#include "benchmark/program/run_program.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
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
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/asset_manager.h"
#include "base/file_util.h"
#include "base/gadget/base_system.h"
#include "base/gadget/db.h"
#include "base/gadget/system_root.h"
#include "base/logging.h"
#include "benchmark/disturbance/disturbance.h"
#include "benchmark/document/json_values.h"
#include "benchmark/document/run_document.h"
#include "benchmark/document/terminal_text.h"
#include "benchmark/program/collect_system.h"
#include "benchmark/program/commands.h"
#include "benchmark/program/options.h"
#include "benchmark/program/progress.h"
#include "benchmark/program/terminal_style.h"
#include "benchmark/program/version.h"
#include "benchmark/report/run_report.h"
#include "benchmark/report/system_report.h"
#include "benchmark/report/text_table.h"
#include "benchmark/results/results_store.h"
#include "benchmark/schedule/scheduler.h"
#include "benchmark/schedule/worker.h"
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

// --threads takes at most this many threads a logical processor.
constexpr unsigned kThreadsPerProcessor = 4;

constexpr int kStatusFailed = 1;
constexpr int kStatusUsage = 2;
static_assert(kStatusAmbiguous == kStatusUsage);
// A run stopped by signal N ends with 128 + N, as the shell reports a
// program the signal ended.
constexpr int kStatusSignalled = 128;

// The signal that asked the run to stop, 0 while none has; set by the
// handler, read between cells and while a worker runs. A signal handler may
// only touch a lock-free atomic.
std::atomic<int> g_stop{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void StopOnSignal(int signal) {
  g_stop.store(signal, std::memory_order_relaxed);
}

// From here on Ctrl-C, SIGTERM (a cancelled job, kill) and SIGHUP (a closed
// terminal) stop the run: the worker in flight is ended and the program
// reports what finished. A closed standard output is a write error that
// CheckStandardOutput reports, not a SIGPIPE that loses the run.
void CatchSignals() {
  struct sigaction action = {};
  action.sa_handler = StopOnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction previous = {};
    // A signal ignored by whoever started the program (nohup) stays ignored.
    if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
      continue;
    sigaction(signal, &action, nullptr);
  }
  signal(SIGPIPE, SIG_IGN);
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
      entry.Set("category", JsonString(CategoryName(workload.category)));
      list.Append(entry);
    }
    JsonObject document = JsonObject::Create();
    document.Set("workloads", list);
    return DumpJson(document);
  }
  std::string text;
  for (const WorkloadDefinition& workload : AllWorkloads())
    text += fmt::format("{:<8} {:<14} {} ({})\n", workload.name,
                        CategoryLabel(CategoryName(workload.category)), workload.description,
                        workload.unit);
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
  const ListingFormat format = options.json       ? ListingFormat::kJson
                               : options.csv      ? ListingFormat::kCsv
                               : options.markdown ? ListingFormat::kMarkdown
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
  if (status == kStatusAmbiguous)
    std::cerr << TryHelpLine(errors.program()) << '\n';
  return status;
}

// The host name, the label of a run that was given none.
std::string HostName() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0)
    return "";
  return name;
}

// Step "run": the rounds, every cell in a worker process, with the progress
// line on a terminal unless the run is to be quiet.
ScheduledRun RunBenchmark(const RunPlan& plan, bool quiet) {
  const double budget =
      plan.budget_seconds > 0
          ? plan.budget_seconds
          : plan.CellSeconds() * static_cast<double>(plan.cells() * plan.max_rounds);
  ProgressDisplay display(STDERR_FILENO, budget);
  RoundHooks hooks;
  hooks.stop = &g_stop;
  if (display.active() && !quiet)
    hooks.progress = [&display](const Progress& progress) { display.Show(progress); };
  ProcessCellRunner workers(&g_stop);
  ScheduledRun run = RunRounds(plan, workers, hooks);
  display.Clear();
  return run;
}

// Whether the monitor could watch the run: a run without a "Disturbed" line
// had its processors to itself only when the shares were known.
std::string WatchText(const RunResult& results, bool watched) {
  if (!watched)
    return "Not watched: --sysroot describes another machine, so the live one was not read.\n";
  bool any = false, unknown = false;
  for (const WorkloadResult& workload : results.workloads) {
    for (const std::optional<PhaseResult>* phase : {&workload.single, &workload.multi}) {
      if (!*phase)
        continue;
      any = true;
      const std::optional<PhaseLoad>& load = (*phase)->load;
      unknown = unknown || !load || !load->own_share || !load->other_share;
    }
  }
  if (any && unknown) {
    return "Not watched: the processor time of the benchmark and of other processes could not "
           "be read (/proc/stat, the process's clock), so a disturbance would go unseen.\n";
  }
  return "";
}

// How the rounds ended, in one or two lines: how many, and which scores fell
// short of the precision when the budget or the most rounds ended them.
std::string ScheduleText(const RunDocument& run, bool watched) {
  if (!run.schedule || run.schedule->rounds == 0)
    return "";
  const RunSchedule& schedule = *run.schedule;
  std::string text =
      fmt::format("Measured in {} round{}, each workload in a fresh process{}, in shuffled order",
                  schedule.rounds, schedule.rounds == 1 ? "" : "s",
                  schedule.pinned ? " pinned to its processors" : "");
  const std::string target = fmt::format("\u00b1{:g}%", schedule.precision * 100);
  if (schedule.stop == "precision") {
    text += fmt::format("; every score within {}.\n", target);
  } else if ((schedule.stop == "budget" || schedule.stop == "rounds") && !IsQuickRun(run)) {
    std::vector<std::string> short_of = ShortOfPrecision(run.results, schedule.precision);
    // The widest few name the problem; a long list would hide it.
    constexpr size_t kNamed = 3;
    if (short_of.size() > kNamed + 1) {
      const size_t others = short_of.size() - kNamed;
      short_of.resize(kNamed);
      short_of.push_back(fmt::format("{} other scores", others));
    }
    text += fmt::format(
        "; {} before every score was within {}",
        schedule.stop == "budget" ? "the time budget ran out" : "the most rounds ran", target);
    if (!short_of.empty())
      text += fmt::format(": {} {} short", fmt::join(short_of, ", "),
                          short_of.size() == 1 ? "is" : "are");
    text += ".\n";
  } else {
    text += ".\n";
  }
  if (!schedule.pinned && schedule.pinning)
    text += "Not pinned: " + TerminalText(*schedule.pinning) + ".\n";
  text += WatchText(run.results, watched);
  return text;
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
  // A disturbed run printed for a program (JSON, CSV) also says so on
  // standard error, where a CI job's log shows it.
  if ((json_out || options.csv) && run.disturbance)
    errors.Warning("the run was disturbed: " + *run.disturbance);
  // Printed after the run is kept: a reader that went away (a pipe into
  // head) costs the output, never the run.
  if (json_out) {
    std::cout << text;
  } else if (options.csv) {
    std::cout << FormatRunCsv(run.results, run.threads);
  } else if (!options.sysinfo) {
    if (!options.quiet)
      std::cout << '\n';
    std::cout << FormatRunReport(
        run.results, run.threads, StyleOf(STDOUT_FILENO).colour,
        options.markdown ? TableLayout::kMarkdown : TableLayout::kTerminal);
    if (!options.quiet)
      std::cout << ScheduleText(run, !options.sysroot);
  }
  std::cout.flush();
  return status;
}

int Run(const Options& options, const Errors& errors) {
  if (options.help) {
    std::cout << HelpText(errors.program());
    return 0;
  }
  if (options.version) {
    std::cout << VersionText(kArchitecture);
    return 0;
  }
  if (options.list_workloads) {
    std::cout << WorkloadList(options.json);
    return 0;
  }
  if (IsResultsCommand(options))
    return RunResultsCommand(options, errors);
  // --sysinfo runs no workload: what would shape the run is said to do
  // nothing rather than dropped in silence.
  if (options.sysinfo) {
    const std::pair<bool, const char*> ignored[] = {{!options.workloads.empty(), "--workload"},
                                                    {options.threads != 0, "--threads"},
                                                    {options.samples != 0, "--samples"},
                                                    {options.time.has_value(), "--time"},
                                                    {options.precision.has_value(), "--precision"},
                                                    {options.quick, "--quick"},
                                                    {options.scaling, "--scaling"}};
    for (const auto& [given, name] : ignored) {
      if (given)
        errors.Warning(
            fmt::format("{} has no effect with --sysinfo, which runs no workload", name));
    }
  }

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
  std::optional<RunPlan> plan;
  if (!options.sysinfo) {
    try {
      plan = PlanRun(PlanRequest{.workloads = options.workloads,
                                 .threads = options.threads,
                                 .scaling = options.scaling,
                                 .quick = options.quick,
                                 .samples = options.samples,
                                 .time = options.time,
                                 .precision = options.precision
                                                  ? std::optional<double>(*options.precision / 100)
                                                  : std::nullopt,
                                 .order_seed = std::nullopt,
                                 // Under --sysroot the machine is another one: nothing is watched.
                                 .watch = !options.sysroot,
                                 .pin = true});
    } catch (const std::invalid_argument& error) {
      return errors.Usage(options.time ? fmt::format("--time: {}", error.what()) : error.what());
    }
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
    CatchSignals();
  }
  LoadProgramAssets(errors);

  // Step "machine": shown while the workloads run, their table after them.
  RunDocument run;
  run.program.version = PACEMETER_VERSION;
  run.program.architecture = kArchitecture;
  run.time = IsoUtcTime(std::time(nullptr));
  run.system = CollectSystemReport();
  if (!JsonOnStandardOutput(options) && !options.csv && !options.quiet) {
    const std::string report = FormatSystemReport(
        run.system, options.all ? SystemReportDetail::kAll : SystemReportDetail::kInformative);
    // In Markdown the machine's lines keep their layout in a block of their own.
    std::cout << (options.markdown ? "```text\n" + report + "```\n" : report);
    std::cout.flush();
  }
  run.label = options.label ? *options.label : HostName();
  if (plan) {
    run.threads = plan->thread_counts.back();
    run.kind = KindOf(*plan, options.workloads);
    ScheduledRun measured = RunBenchmark(*plan, options.quiet);
    run.results = std::move(measured.results);
    run.schedule = std::move(measured.schedule);
    // The run is judged once, here; everything after reads the judgement.
    if (const std::string summary = JudgeRun(run.results).Summary(); !summary.empty())
      run.disturbance = summary;
  }
  const int status = EmitAndSave(options, run, errors);
  if (run.results.complete)
    return status;
  const int signal = g_stop.load();
  return kStatusSignalled + (signal != 0 ? signal : SIGINT);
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
  // A cell of a run, started by the run's own program (schedule/worker.h).
  if (args.size() > 1 && args[1] == kWorkerFlag)
    return WorkerMain(std::vector<std::string>(args.begin() + 2, args.end()));
  // Started by the launcher, the program ends with it: a launcher killed
  // outright (a CI job's timeout) leaves no benchmark running on, and the
  // SIGTERM it gets stops the run as a user's would.
  if (args.size() > 1 && args[1] == "--argv0")
    prctl(PR_SET_PDEATHSIG, SIGTERM);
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
