/*
 * Runs one cell of the schedule in a child process of this same program and reads its result back.
 * ProcessCellRunner::Run encodes the CellRequest with WorkerArguments and launches the program
 * with a pipe for its output. It reads until the worker closes the pipe, a stop flag rises, the
 * deadline passes or the text exceeds kMostReply, then reaps the process and turns its exit and
 * JSON run document into a CellReply. In the child, WorkerMain parses the same arguments, measures
 * the phase (with a LoadWatch when asked to) and writes a one-workload document to standard
 * output.
 */
#include "benchmark/schedule/worker.h"

#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>

#include "base/process_posix.h"
#include "benchmark/monitor/monitor.h"
#include "benchmark/workloads/harness.h"
#include "benchmark/workloads/workload.h"

namespace pacemeter::benchmark {

namespace {

// A worker's document is a few kilobytes; more is no document.
constexpr size_t kMostReply = 1 << 20;

// The load of the cell, read from the live machine around it.
class LoadWatch : public PhaseWatch {
 public:
  // Snapshot of the whole machine's load as the measured phase starts; Ended compares it with a
  // second one.
  void Started() override { before_ = TakeLoadSnapshot("/"); }
  // The share the threads got is of the processors they could use: more
  // threads than this process may run on share them, by the user's choice,
  // and that is no disturbance.
  std::optional<PhaseLoad> Ended(unsigned threads) override {
    // Example: eight threads on a process allowed four processors are judged as four; a count of 0
    // leaves threads as asked.
    const size_t usable = UsableProcessors().size();
    if (usable > 0 && usable < threads)
      threads = static_cast<unsigned>(usable);
    const LoadFigures figures = MeasurePhaseLoad(before_, TakeLoadSnapshot("/"), threads);
    return LoadRecord(figures, JudgeLoad(figures));
  }

 private:
  LoadSnapshot before_;
};

// Gives "2,3" for {2, 3}, and an empty string for no processors, which Processors reads back as
// unpinned.
std::string JoinProcessors(const std::vector<int>& processors) {
  std::string text;
  for (const int processor : processors)
    text += (text.empty() ? "" : ",") + std::to_string(processor);
  return text;
}

template <typename T>
T Number(const std::string& text, const char* name) {
  T value{};
  // The whole text must parse, so "12x" or an empty string throws, naming the flag.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument(fmt::format("{}: \"{}\" is not a number", name, text));
  return value;
}

std::vector<int> Processors(const std::string& text) {
  // Splits on commas, so "0,2" gives 0 then 2. Empty text gives no processors, a trailing comma is
  // ignored, and an empty item as in "0,,2" throws.
  std::vector<int> processors;
  size_t from = 0;
  while (from < text.size()) {
    size_t comma = text.find(',', from);
    if (comma == std::string::npos)
      comma = text.size();
    processors.push_back(Number<int>(text.substr(from, comma - from), "--processors"));
    from = comma + 1;
  }
  return processors;
}

// "signal 9 (SIGKILL)".
std::string SignalName(int signal) {
  // Without an abbreviation for the number, only the number is shown.
  const char* abbreviation = sigabbrev_np(signal);
  return abbreviation ? fmt::format("signal {} (SIG{})", signal, abbreviation)
                      : fmt::format("signal {}", signal);
}

}  // namespace

std::vector<std::string> WorkerArguments(const CellRequest& request, int parent) {
  // Name and value pairs follow the leading flag. WorkerMain parses pairs only, so it reads the
  // list that comes after the flag. The sample length keeps nine significant digits.
  return {kWorkerFlag,
          "--workload",
          request.workload,
          "--threads",
          std::to_string(request.threads),
          "--samples",
          std::to_string(request.samples),
          "--sample-seconds",
          fmt::format("{:.9g}", request.sample_seconds),
          "--processors",
          JoinProcessors(request.processors),
          "--watch",
          request.watch ? "1" : "0",
          "--parent",
          std::to_string(parent)};
}

int WorkerMain(const std::vector<std::string>& args) {
  PhaseSettings settings;
  LoadWatch watch;
  try {
    std::optional<int> parent;
    // The loop bound leaves an odd last name unread, and the parity check just after rejects it;
    // an unknown name throws.
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
      const std::string& name = args[i];
      const std::string& value = args[i + 1];
      if (name == "--workload")
        settings.workload = value;
      else if (name == "--threads")
        settings.threads = Number<unsigned>(value, "--threads");
      else if (name == "--samples")
        settings.samples = Number<unsigned>(value, "--samples");
      else if (name == "--sample-seconds")
        settings.sample_seconds = Number<double>(value, "--sample-seconds");
      else if (name == "--processors")
        settings.processors = Processors(value);
      else if (name == "--watch")
        settings.watch = value == "1" ? &watch : nullptr;
      else if (name == "--parent")
        parent = Number<int>(value, "--parent");
      else
        throw std::invalid_argument("unknown worker argument " + name);
    }
    if (args.size() % 2 != 0)
      throw std::invalid_argument("a worker argument without its value");
    // The worker ends with the program that started it, even when that one
    // was killed outright; and it was already gone if the parent changed.
    if (parent) {
      // The request comes before the parent check; in the other order, a parent dying between the
      // two would go unnoticed.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != *parent)
        return 1;
    }
    // Checked only after all arguments, so a missing --workload ends as an unknown workload.
    const WorkloadDefinition* definition = FindWorkload(settings.workload);
    if (definition == nullptr)
      throw std::invalid_argument("unknown workload: " + settings.workload);

    const PhaseOutcome outcome = MeasurePhase(settings);
    RunDocument document;
    document.time = IsoUtcTime(std::time(nullptr));
    document.threads = settings.threads;
    RunSchedule& schedule = document.schedule.emplace();
    // Pinned only when processors were given and MeasurePhase reported no reason it could not pin.
    schedule.pinned = !settings.processors.empty() && outcome.pinning.empty();
    for (const int processor : settings.processors)
      schedule.processors.push_back(processor);
    if (!outcome.pinning.empty())
      schedule.pinning = outcome.pinning;
    WorkloadResult& workload = document.results.workloads.emplace_back();
    workload.name = definition->name;
    workload.unit = definition->unit;
    if (!outcome.failure.empty())
      workload.failure = outcome.failure;
    // The phase travels as the workload's single-threaded result whatever its thread count, and
    // Run reads it back from there.
    workload.single = outcome.result;
    // An incomplete document tells Run the phase was stopped, not failed.
    document.results.complete = !outcome.stopped;
    std::cout << DumpJson(WriteRunDocument(document), JsonLayout::kCompact);
    std::cout.flush();
    // Exit 0 only when the document was written out; 1 for a changed parent or a failed write, 2
    // for any exception, all failures to Run.
    return std::cout ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << "pacemeter worker: " << error.what() << '\n';
    return 2;
  }
}

// stop may be null; the prefix arguments go between the program and the worker's own.
ProcessCellRunner::ProcessCellRunner(const std::atomic<int>* stop,
                                     std::string program,
                                     std::vector<std::string> prefix)
    : stop_(stop), program_(std::move(program)), prefix_(std::move(prefix)) {}

CellReply ProcessCellRunner::Run(const CellRequest& request) {
  CellReply reply;
  const auto fail = [&](std::string reason) {
    reply.failure = std::move(reason);
    return reply;
  };
  CommandLine command(program_);
  for (const std::string& argument : prefix_)
    command.AppendArgument(argument);
  // This process's pid goes to the worker as the parent it must still have.
  for (std::string& argument : WorkerArguments(request, static_cast<int>(getpid())))
    command.AppendArgument(std::move(argument));
  Pipe output;
  output.Create();
  Process process;
  if (!LaunchProcess(process, command, &output, nullptr))
    return fail(fmt::format("cannot start a worker process: {}", strerror(errno)));
  ++started_;

  // Read until the worker closes its end, a signal asks to stop, or the
  // deadline passes.
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(request.deadline_seconds));
  std::string text;
  bool hung = false, stopped = false, too_long = false;
  for (;;) {
    if (stop_ != nullptr && stop_->load() != 0) {
      stopped = true;
      break;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      hung = true;
      break;
    }
    pollfd readable = {output.read_fd, POLLIN, 0};
    // Waits at most 100 ms at a time, so the stop flag and the deadline are checked at least that
    // often while the worker is silent.
    const int ready = poll(&readable, 1, static_cast<int>(std::min<int64_t>(left.count(), 100)));
    // A poll error other than an interruption ends the reading, and the exit status then decides.
    if (ready < 0 && errno != EINTR)
      break;
    if (ready <= 0)
      continue;
    char buffer[8192];
    const ssize_t got = output.Read(buffer, sizeof buffer);
    if (got < 0 && errno == EINTR)
      continue;
    // End of file, after the worker has closed its output, and read errors both end the loop.
    if (got <= 0)
      break;
    text.append(buffer, static_cast<size_t>(got));
    if (text.size() > kMostReply) {
      too_long = true;
      break;
    }
  }
  output.Close();
  // Only a worker that was cut short is killed; one that closed its output is left to exit and is
  // then reaped.
  if (hung || stopped || too_long)
    kill(process.pid, SIGKILL);
  int status = 0;
  // Reaps the child, retrying when a signal interrupts the wait.
  while (waitpid(process.pid, &status, 0) < 0 && errno == EINTR) {
  }
  // The flag is read again after the wait, so a worker ended by the same signal that stopped the
  // run counts as stopped rather than failed.
  if (stopped || (stop_ != nullptr && stop_->load() != 0)) {
    reply.stopped = true;
    return reply;
  }
  if (hung)
    return fail(fmt::format("the worker process did not finish within {:.0f} s and was killed",
                            request.deadline_seconds));
  if (too_long)
    return fail("the worker process wrote more than a document");
  // Reasons are checked in order: killed by a signal, then a non-zero exit, and only then the
  // document.
  if (WIFSIGNALED(status))
    return fail("the worker process was ended by " + SignalName(WTERMSIG(status)));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return fail(fmt::format("the worker process ended with status {}", WEXITSTATUS(status)));
  try {
    const RunDocument document = ReadRunDocument(ParseRunJson(text));
    // The document must hold exactly one workload, the one requested.
    if (document.results.workloads.size() != 1 ||
        document.results.workloads.front().name != request.workload)
      return fail("the worker process reported another workload");
    const WorkloadResult& workload = document.results.workloads.front();
    if (document.schedule && document.schedule->pinning)
      reply.pinning = *document.schedule->pinning;
    // An incomplete document means the worker's phase was stopped, so the cell counts as stopped,
    // not failed.
    if (!document.results.complete) {
      reply.stopped = true;
      return reply;
    }
    if (workload.failure)
      return fail(*workload.failure);
    if (!workload.single)
      return fail("the worker process measured nothing");
    reply.phase = workload.single;
  } catch (const InvalidRunDocument& error) {
    return fail(std::string("the worker process's report does not read: ") + error.what());
  }
  return reply;
}

}  // namespace pacemeter::benchmark
