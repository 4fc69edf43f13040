// Entry point of the benchmark program pacemeter_x86_64, which the launcher
// starts as "pacemeter_x86_64 --argv0 NAME ARGS...": reports the machine,
// runs the workloads and prints their scores, as text or as the run's JSON
// document.
//
// Every complete run is saved in the results database (results_store.h)
// unless --no-save is given; --history, --compare and --import work on that
// database and run nothing else.
//
// Exit status: 0 done; 1 a workload failed (the others still ran), the
// document could not be written, the run could not be saved (it is still
// reported), a results command failed, or an error stopped the program; 2 a
// usage error; 130 Ctrl-C stopped the run (what finished is reported).
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/asset_manager.h"
#include "base/gadget/base_system.h"
#include "base/gadget/system_root.h"
#include "base/logging.h"
#include "benchmark/harness.h"
#include "benchmark/json_values.h"
#include "benchmark/options.h"
#include "benchmark/output_file.h"
#include "benchmark/progress.h"
#include "benchmark/results_commands.h"
#include "benchmark/results_store.h"
#include "benchmark/run_report.h"
#include "benchmark/sqlite_workload.h"
#include "benchmark/system_report.h"
#include "benchmark/terminal_text.h"
#include "benchmark/workload.h"

namespace pacemeter::benchmark {

namespace {

constexpr char kArchiveName[] = "pacemeter.qbox";
#if defined(__x86_64__)
constexpr char kArchitecture[] = "x86_64";
#else
constexpr char kArchitecture[] = "x86_32";
#endif

// Seconds each phase of each workload runs: six workloads of two phases
// make about 10 s by default and about 1 s with --quick.
constexpr double kSecondsPerPhase = 0.8;
constexpr double kQuickSecondsPerPhase = 0.08;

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

int UsageError(const std::string& program, const std::string& error) {
  std::cerr << program << ": " << TerminalText(error) << '\n' << UsageLine(program) << '\n';
  return kStatusUsage;
}

std::string WorkloadList() {
  std::string text;
  for (const WorkloadDefinition& workload : AllWorkloads())
    text += fmt::format("{:<8} {} ({})\n", workload.name, workload.description, workload.unit);
  return text;
}

unsigned OnlineProcessors() {
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<unsigned>(online) : 1;
}

bool IsDirectory(const std::string& path) {
  struct stat status = {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The database --results-db names, or the user's own.
std::string ResultsDatabase(const Options& options) {
  return options.results_db ? *options.results_db : DefaultResultsPath();
}

// The results commands' error lines, each under the program's name.
void PrintErrors(const std::string& program, const std::string& lines) {
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);)
    std::cerr << program << ": " << TerminalText(line) << '\n';
}

// Readies what reading the system needs: the archive beside the program
// (the catalog's labels, the device database's processor names), with
// library records below ERROR (a machine without a network folder, say)
// kept out of the output. False when the archive is missing or damaged.
bool LoadProgramAssets() {
  SetMinLogLevel(kLogError);
  return LoadArchive(kArchiveName, AssetManager::Instance());
}

// The identifier of the machine this program runs on, for --html without
// runs (which draws this machine's last two); "" when runs are named, so
// only that case reads the system.
std::string ThisMachine(const Options& options) {
  if (!options.html_runs.empty())
    return "";
  LoadProgramAssets();
  return BaseSystem::Instance()->MachineIdentifier();
}

// --history, --compare, --import or --html; only --html without runs reads
// system information.
int RunResultsCommand(const Options& options, const std::string& program) {
  const std::string database = ResultsDatabase(options);
  std::ostringstream errors;
  int status = 0;
  if (options.history)
    status = RunHistoryCommand(database, *options.history, std::cout, errors);
  else if (!options.compare.empty())
    status = RunCompareCommand(database, options.compare, std::cout, errors);
  else if (options.html)
    status = RunHtmlCommand(database, *options.html, options.html_runs, ThisMachine(options),
                            std::cout, errors);
  else
    status = RunImportCommand(database, options.import, std::cout, errors);
  std::cout.flush();
  PrintErrors(program, errors.str());
  return status;
}

int Run(const Options& options, const std::string& program) {
  if (options.help) {
    std::cout << HelpText(program);
    return 0;
  }
  if (options.version) {
    std::cout << "pacemeter " << PACEMETER_VERSION << " " << kArchitecture << '\n';
    return 0;
  }
  if (options.list_workloads) {
    std::cout << WorkloadList();
    return 0;
  }
  if (options.history || !options.compare.empty() || !options.import.empty() || options.html)
    return RunResultsCommand(options, program);
  // Before anything reads the system: every reader builds its paths from
  // the root.
  if (options.sysroot) {
    if (!IsDirectory(*options.sysroot))
      return UsageError(program,
                        fmt::format("--sysroot: \"{}\" is not a directory", *options.sysroot));
    SetSystemRoot(*options.sysroot);
  }
  if (!options.sysinfo)
    CatchInterrupt();

  if (!LoadProgramAssets())
    std::cerr << program << ": " << kArchiveName << " is missing or damaged beside the program\n";

  RunHeader header{.version = PACEMETER_VERSION,
                   .architecture = kArchitecture,
                   .time = IsoUtcTime(std::time(nullptr))};
  const SystemReport system = CollectSystemReport();
  // The machine is shown while the workloads run, their table after them.
  if (!options.json) {
    std::cout << FormatSystemReport(system);
    std::cout.flush();
  }
  RunResult result;
  if (!options.sysinfo) {
    header.threads = options.threads != 0 ? options.threads : OnlineProcessors();
    RunSettings settings;
    settings.workloads = options.workloads;
    settings.threads = header.threads;
    settings.seconds_per_phase = options.quick ? kQuickSecondsPerPhase : kSecondsPerPhase;
    settings.stop = &g_stop;
    ProgressDisplay display(STDERR_FILENO);
    if (display.active())
      settings.progress = [&display](const Progress& progress) { display.Show(progress); };
    result = RunWorkloads(settings);
    display.Clear();
  }

  // A run of workloads is kept unless the user says not to; a report of the
  // system alone is no run.
  const bool save = !options.sysinfo && !options.no_save;
  JsonObject run_document;
  std::string document;
  if (options.json || options.output || save)
    run_document = RunDocument(header, system, result);
  if (options.json || options.output)
    document = DumpDocument(run_document);
  if (options.json)
    std::cout << document;
  else if (!options.sysinfo)
    std::cout << '\n' << FormatRunReport(result, header.threads);
  std::cout.flush();

  int status = 0;
  for (const WorkloadResult& workload : result.workloads) {
    if (!workload.failure.empty())
      status = kStatusFailed;
  }
  if (std::string error;
      options.output && !WriteFileAtomically(*options.output, document, &error)) {
    std::cerr << program << ": " << TerminalText(error) << '\n';
    status = kStatusFailed;
  }
  // Only a complete run is kept: a stopped one would compare as slow. The
  // result is on the screen already, whatever the database says.
  if (save && result.complete) {
    std::ostringstream errors;
    if (!SaveRun(ResultsDatabase(options), run_document, errors)) {
      PrintErrors(program, errors.str());
      status = kStatusFailed;
    }
  }
  return result.complete ? status : kStatusInterrupted;
}

}  // namespace

int Main(int argc, char** argv) {
  DisableSqliteMemoryStatistics();
  const std::vector<std::string> args(argv, argv + argc);
  std::vector<std::string_view> known;
  for (const WorkloadDefinition& workload : AllWorkloads())
    known.push_back(workload.name);
  const ParsedOptions parsed = ParseOptions(args, known);
  // The name comes from the command line: shown safely like any outside text.
  const std::string program = TerminalText(parsed.options.program_name);
  if (!parsed.error.empty())
    return UsageError(program, parsed.error);
  // Nothing may end the program abnormally: an error is one line and status 1.
  try {
    return Run(parsed.options, program);
  } catch (const LoggedError&) {
    // Its record is on standard error already.
  } catch (const std::exception& error) {
    std::cerr << program << ": " << TerminalText(error.what()) << '\n';
  } catch (...) {
    std::cerr << program << ": unexpected error\n";
  }
  return kStatusFailed;
}

}  // namespace pacemeter::benchmark

int main(int argc, char** argv) {
  return pacemeter::benchmark::Main(argc, argv);
}
