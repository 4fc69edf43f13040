/*
 * Plans a run and drives its rounds. PlanRun checks a PlanRequest and turns it into a RunPlan: the
 * workloads, thread counts, sample length, round limits, budget and seed. RunRounds builds the
 * run's cells and, each round, sends them in a freshly shuffled order to a CellRunner. Each reply
 * is either a phase stored under its workload and step, or a failure that removes that workload
 * from later rounds. Before each round, Collect turns what has been gathered into a RunResult, and
 * Spreads decides through PreciseEnough whether the scores are sure enough to stop. The final
 * Collect call also lists workloads a stopped run never reached.
 */
#include "benchmark/schedule/scheduler.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <stdexcept>

#include <fmt/format.h>

#include "benchmark/disturbance/disturbance.h"
#include "benchmark/statistics/statistics.h"
#include "benchmark/workloads/workload.h"

namespace pacemeter::benchmark {

namespace {

// The widest ± that PlanRun accepts for the precision. 0.5 means ±50%; the negated test there also
// refuses zero, negatives and NaN.
constexpr double kMostPrecision = 0.5;

// Gives every workload of AllWorkloads when none are named, and otherwise the named ones in the
// order given, each once, so {"a","b","a"} gives {"a","b"}. An unknown name throws here, so
// Collect can use FindWorkload's result without a null check.
std::vector<std::string> ResolveWorkloads(const std::vector<std::string>& names) {
  std::vector<std::string> resolved;
  if (names.empty()) {
    for (const WorkloadDefinition& definition : AllWorkloads())
      resolved.emplace_back(definition.name);
    return resolved;
  }
  for (const std::string& name : names) {
    if (FindWorkload(name) == nullptr)
      throw std::invalid_argument("unknown workload: " + name);
    if (std::find(resolved.begin(), resolved.end(), name) == resolved.end())
      resolved.push_back(name);
  }
  return resolved;
}

uint64_t RandomSeed() {
  std::random_device device;
  const uint64_t seed = (uint64_t{device()} << 32) ^ device();
  // Dropping the top bit keeps the seed below 2^63, which the int64_t of the schedule needs.
  return seed >> 1;
}

// SplitMix64's finaliser: seeds of neighbouring rounds give unrelated
// generators.
uint64_t Mix(uint64_t value) {
  value += 0x9e3779b97f4a7c15ULL;
  value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
  value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
  return value ^ (value >> 31);
}

// A cell's place: workload index and thread-count step.
struct CellIndex {
  size_t workload;
  size_t step;
};

// What the rounds gathered of one cell.
struct CellRounds {
  // One PhaseResult for each round that succeeded, in the order the rounds ran.
  std::vector<PhaseResult> rounds;
};

// The load of a phase over its rounds: each share the mean of the rounds'
// shares weighted by their measured time, the throttle events summed. So the
// phase is judged over all the time it was measured, as a phase measured in
// one piece was: a moment of steal in one round of twenty, which the median
// of the rounds already shrugs off, does not mark the whole phase.
LoadFigures Pooled(const std::vector<std::pair<LoadFigures, double>>& rounds) {
  LoadFigures pooled;
  // Gives the time-weighted mean of one optional figure over the rounds that report it. Rounds
  // without the figure add neither value nor weight, and when no round has it the figure stays
  // absent. Example: 0.1 over 2 s and 0.4 over 1 s give (0.2 + 0.4) / 3 = 0.2.
  const auto mean = [&](std::optional<double> LoadFigures::*member) -> std::optional<double> {
    double sum = 0, weight = 0;
    for (const auto& [figures, seconds] : rounds) {
      if (figures.*member) {
        sum += *(figures.*member) * seconds;
        weight += seconds;
      }
    }
    if (!(weight > 0))
      return std::nullopt;
    return sum / weight;
  };
  pooled.own_share = mean(&LoadFigures::own_share);
  pooled.other_share = mean(&LoadFigures::other_share);
  pooled.steal_share = mean(&LoadFigures::steal_share);
  pooled.clock_drop = mean(&LoadFigures::clock_drop);
  for (const auto& [figures, seconds] : rounds) {
    // Threads take the largest count of any round and wall time is the sum. Throttle events stay
    // absent unless some round counted them.
    pooled.threads = std::max(pooled.threads, figures.threads);
    pooled.wall_seconds += seconds;
    if (figures.throttle_events)
      pooled.throttle_events = pooled.throttle_events.value_or(0) + *figures.throttle_events;
  }
  return pooled;
}

// The phase of a cell over its rounds.
PhaseResult Aggregate(const std::vector<PhaseResult>& rounds,
                      const WorkloadDefinition& definition,
                      bool all_threads) {
  PhaseResult phase;
  // rounds must not be empty. Collect calls this only for cells with at least one round, and all
  // rounds of a cell share one thread count.
  phase.threads = rounds.front().threads;
  std::vector<std::pair<LoadFigures, double>> loads;
  for (const PhaseResult& round : rounds) {
    phase.units += round.units;
    phase.amount += round.amount;
    phase.seconds += round.seconds;
    phase.samples.push_back(round.throughput);
    if (round.load) {
      LoadFigures figures = FiguresOf(*round.load);
      figures.threads = static_cast<unsigned>(round.threads);
      // A round with no measured time still weighs 1 s, so its load is not dropped from the pooled
      // figures.
      loads.emplace_back(figures, round.seconds > 0 ? round.seconds : 1);
    }
  }
  // Each round adds one sample, its throughput, and the phase's throughput is the median of them;
  // units, amount and seconds are plain sums.
  phase.throughput = Median(phase.samples);
  phase.score = ScoreOf(definition, phase.throughput, all_threads);
  if (!loads.empty()) {
    const LoadFigures pooled = Pooled(loads);
    phase.load = LoadRecord(pooled, JudgeLoad(pooled));
  }
  // Drift needs at least three rounds, and a change or p-value that is not finite leaves it
  // absent.
  if (phase.samples.size() >= 3) {
    const Trend trend = TrendOf(phase.samples);
    if (std::isfinite(trend.change) && std::isfinite(trend.p_value))
      phase.drift = PhaseDrift{.change = trend.change, .p_value = trend.p_value};
  }
  return phase;
}

// The results as the rounds so far give them.
// A workload a stopped run never reached is listed with no phase at all
// (`unreached`, the run's final results), or left out (the rounds so far).
RunResult Collect(const RunPlan& plan,
                  const std::vector<std::vector<CellRounds>>& cells,
                  const std::vector<std::optional<std::string>>& failures,
                  bool unreached = false) {
  RunResult results;
  for (size_t w = 0; w < plan.workloads.size(); ++w) {
    const WorkloadDefinition* definition = FindWorkload(plan.workloads[w]);
    // A workload counts as reached once it failed or any of its cells has a round. Unreached ones
    // are skipped in interim results but listed bare in the final results of a stopped run.
    bool any = failures[w].has_value();
    for (const CellRounds& cell : cells[w])
      any = any || !cell.rounds.empty();
    if (!any && !unreached)
      continue;
    WorkloadResult& workload = results.workloads.emplace_back();
    workload.name = definition->name;
    workload.unit = definition->unit;
    workload.category = std::string(CategoryName(definition->category));
    workload.failure = failures[w];
    // A failed workload keeps only its name, unit, category and reason; any rounds it gathered
    // before failing go unscored.
    if (workload.failure)
      continue;
    const size_t steps = plan.thread_counts.size();
    for (size_t step = 0; step < steps; ++step) {
      if (cells[w][step].rounds.empty())
        continue;
      // The first step is one thread, scored against one reference thread;
      // the last is the multi-threaded phase, scored against all the
      // reference machine's threads even where it is one thread too.
      const std::vector<PhaseResult>& rounds = cells[w][step].rounds;
      const PhaseResult phase = Aggregate(rounds, *definition, step > 0);
      if (plan.scaling)
        workload.scaling.push_back(phase);
      if (step == 0)
        workload.single = phase;
      if (step + 1 == steps)
        workload.multi = step > 0 ? phase : Aggregate(rounds, *definition, true);
    }
  }
  results.single_score = SummaryScore(results, false);
  results.multi_score = SummaryScore(results, true);
  return results;
}

// Each score's ± (the larger side of its interval), with its name, and
// whether the interval reaches 95% at all.
struct Spread {
  std::string name;
  // The larger side of the interval relative to the score, so 0.012 is ±1.2%; NaN when there is no
  // interval.
  double relative;
  bool covered;
};

std::vector<Spread> Spreads(const RunResult& results) {
  std::vector<Spread> spreads;
  const auto add = [&](std::string name, double score, std::optional<ConfidenceInterval> interval) {
    if (!interval) {
      // With no interval the spread is NaN and not covered, so PreciseEnough fails it and
      // ShortOfPrecision reports it as having none.
      spreads.push_back({std::move(name), NAN, false});
      return;
    }
    spreads.push_back({std::move(name), RelativeSpread(score, *interval),
                       interval->coverage >= kDefaultConfidence});
  };
  for (const WorkloadResult& workload : results.workloads) {
    if (workload.failure)
      continue;
    // Each passing workload gives up to two spreads, single then multi, and the two summaries
    // follow.
    for (const bool multi : {false, true}) {
      const std::optional<PhaseResult>& phase = multi ? workload.multi : workload.single;
      if (phase) {
        add(workload.name + (multi ? " multi-threaded" : " single-threaded"), phase->score,
            ScoreInterval(*phase));
      }
    }
  }
  if (results.single_score)
    add("the single-threaded summary", *results.single_score, SummaryInterval(results, false));
  if (results.multi_score)
    add("the multi-threaded summary", *results.multi_score, SummaryInterval(results, true));
  return spreads;
}

}  // namespace

double RunPlan::CellSeconds() const {
  return PhaseSeconds(samples, sample_seconds) + kCellStartSeconds;
}

// Example: a cell planned at 0.4 s gets 30 + 4 = 34 s before its worker counts as hung.
double RunPlan::CellDeadlineSeconds() const {
  // Far beyond any honest cell: a worker that takes this long hangs.
  return 30 + 10 * CellSeconds();
}

RunPlan PlanRun(const PlanRequest& request) {
  RunPlan plan;
  plan.workloads = ResolveWorkloads(request.workloads);
  const unsigned threads = ResolveThreadCount(request.threads);
  // Without scaling there are two steps, one thread and the resolved count, even when that count
  // is 1.
  plan.thread_counts = request.scaling ? ScalingCounts(threads) : std::vector<unsigned>{1, threads};
  plan.quick = request.quick;
  plan.scaling = request.scaling;
  plan.watch = request.watch;
  // A request of 0 keeps the default; any other count is then checked against 1 to kMaxSamples.
  if (request.samples != 0)
    plan.samples = request.samples;
  if (plan.samples < 1 || plan.samples > kMaxSamples)
    throw std::invalid_argument(fmt::format("the samples of a cell must be 1 to {}", kMaxSamples));
  // Quick runs fix the rounds, shorten the samples and set no budget. Other runs get the default
  // budget, which the time below may replace.
  if (request.quick) {
    plan.sample_seconds = kQuickSampleSeconds;
    plan.min_rounds = plan.max_rounds = kQuickRounds;
  } else {
    plan.budget_seconds = kBudgetSeconds;
  }
  if (request.precision) {
    if (!(*request.precision > 0 && *request.precision <= kMostPrecision))
      throw std::invalid_argument("the precision must be above 0% and at most 50%");
    plan.precision = *request.precision;
  }
  if (request.time) {
    const double budget = *request.time;
    if (!(budget > 0) || !std::isfinite(budget))
      throw std::invalid_argument("the time must be a positive number of seconds");
    plan.budget_seconds = budget;
    // The fewest rounds must fit: shorter samples where they would not.
    const double cells = static_cast<double>(plan.cells() * plan.min_rounds);
    if (plan.CellSeconds() * cells > budget) {
      // Solves the planned cell time for the sample length: each cell's share of the budget, less
      // the start cost, spread over the samples and the warm-up share. Example: 12 cells for 6
      // rounds is 72, and a 10 s budget leaves 0.139 − 0.02 = 0.119 s to spread.
      plan.sample_seconds = (budget / cells - kCellStartSeconds) / (plan.samples + kWarmupShare);
      // The test is written negated so that a NaN length also fails; the message gives the total
      // needed with the shortest samples.
      if (!(plan.sample_seconds >= kShortestSample)) {
        const double least =
            cells * (PhaseSeconds(plan.samples, kShortestSample) + kCellStartSeconds);
        throw std::invalid_argument(fmt::format(
            "{:g} s is too short for {} rounds of these {} cells: they take at least {:.1f} s",
            budget, plan.min_rounds, plan.cells(), least));
      }
    }
  }
  // A given seed is halved like a random one so both stay below 2^63. Two seeds differing only in
  // their lowest bit therefore give the same orders.
  plan.order_seed = request.order_seed ? *request.order_seed >> 1 : RandomSeed();
  if (request.pin)
    plan.processors = UsableProcessors();
  return plan;
}

RunKind KindOf(const RunPlan& plan, const std::vector<std::string>& named) {
  return RunKind{.quick = plan.quick,
                 .workloads = named,
                 .samples = plan.samples,
                 .sample_seconds = plan.sample_seconds,
                 .scaling = plan.scaling};
}

std::vector<size_t> ShuffledOrder(uint64_t seed, unsigned round, size_t count) {
  std::vector<size_t> order(count);
  for (size_t i = 0; i < count; ++i)
    order[i] = i;
  // Mixing the round, combining it with the seed and mixing again makes neighbouring rounds and
  // seeds give unrelated orders. The same seed and round always give the same order.
  std::mt19937_64 generator(Mix(seed ^ Mix(round)));
  // Walks down from the end: position i - 1 gets an index drawn below i. Example: count 3 draws
  // below 3, then below 2, and i = 1 needs no draw.
  for (size_t i = count; i > 1; --i) {
    // The modulo's bias is below 2^-50 for the few cells of a run.
    const size_t j = static_cast<size_t>(generator() % i);
    std::swap(order[i - 1], order[j]);
  }
  return order;
}

bool PreciseEnough(const RunResult& results, double precision) {
  const std::vector<Spread> spreads = Spreads(results);
  // No scores at all, as when every workload failed, never count as precise.
  if (spreads.empty())
    return false;
  return std::all_of(spreads.begin(), spreads.end(), [&](const Spread& spread) {
    // Each score needs 95% coverage and a spread at or below the precision; a NaN spread fails the
    // comparison.
    return spread.covered && spread.relative <= precision;
  });
}

std::vector<std::string> ShortOfPrecision(const RunResult& results, double precision) {
  std::vector<std::string> short_of;
  std::vector<Spread> spreads = Spreads(results);
  // The widest first.
  std::stable_sort(spreads.begin(), spreads.end(), [](const Spread& a, const Spread& b) {
    // Missing intervals sort as infinitely wide, ahead of the rest, and the stable sort keeps ties
    // in the order Spreads gave.
    const double left = std::isfinite(a.relative) ? a.relative : INFINITY;
    const double right = std::isfinite(b.relative) ? b.relative : INFINITY;
    return left > right;
  });
  for (const Spread& spread : spreads) {
    if (!std::isfinite(spread.relative))
      short_of.push_back(spread.name + " has no interval");
    else if (!spread.covered || spread.relative > precision)
      short_of.push_back(fmt::format("{} ± {:.1f}%", spread.name, spread.relative * 100));
  }
  return short_of;
}

ScheduledRun RunRounds(const RunPlan& plan, CellRunner& runner, const RoundHooks& hooks) {
  const auto start = std::chrono::steady_clock::now();
  const std::function<double()> clock = hooks.clock ? hooks.clock : [start] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  const auto stopping = [&] { return hooks.stop != nullptr && hooks.stop->load() != 0; };

  // Cells are numbered workload-major, index w * steps + step, and ShuffledOrder permutes these
  // indexes.
  std::vector<CellIndex> cells;
  for (size_t w = 0; w < plan.workloads.size(); ++w) {
    for (size_t step = 0; step < plan.thread_counts.size(); ++step)
      cells.push_back({w, step});
  }
  std::vector<std::vector<CellRounds>> gathered(plan.workloads.size(),
                                                std::vector<CellRounds>(plan.thread_counts.size()));
  std::vector<std::optional<std::string>> failures(plan.workloads.size());

  ScheduledRun run;
  RunSchedule& schedule = run.schedule;
  schedule.order_seed = static_cast<int64_t>(plan.order_seed);
  schedule.precision = plan.precision;
  schedule.pinned = !plan.processors.empty();
  for (const int processor : plan.processors)
    schedule.processors.push_back(processor);
  if (plan.processors.empty())
    schedule.pinning = "the processors this program may use are unknown";

  const double begun = clock();
  // Used only to scale the progress fraction; the checks at the top of each round decide when to
  // stop. Example: a 120 s budget with 12 cells of 0.4 s gives floor(25), clamped to 20.
  const double planned_rounds =
      plan.budget_seconds > 0
          ? std::clamp(std::floor(plan.budget_seconds /
                                  (plan.CellSeconds() * static_cast<double>(cells.size()))),
                       static_cast<double>(plan.min_rounds), static_cast<double>(plan.max_rounds))
          : static_cast<double>(plan.max_rounds);
  unsigned round = 0;
  bool stopped = false;
  // Before each round the tests run in this order: all workloads failed, most rounds, then, from
  // min_rounds on, precision and budget.
  for (;; ++round) {
    const RunResult so_far = Collect(plan, gathered, failures);
    if (std::all_of(failures.begin(), failures.end(),
                    [](const auto& f) { return f.has_value(); })) {
      schedule.stop = "failed";
      break;
    }
    if (round >= plan.max_rounds) {
      schedule.stop = "rounds";
      break;
    }
    if (round >= plan.min_rounds) {
      if (PreciseEnough(so_far, plan.precision)) {
        schedule.stop = "precision";
        break;
      }
      // The next round must fit the budget, judged by the rounds so far.
      const double elapsed = clock() - begun;
      // Projects the next round as the mean of those so far. Example: 60 s after 6 rounds projects
      // 70 s and goes on under 120 s, but 112 s after 12 rounds projects about 121 s and stops.
      if (plan.budget_seconds > 0 &&
          elapsed + elapsed / static_cast<double>(round) > plan.budget_seconds) {
        schedule.stop = "budget";
        break;
      }
    }
    const std::vector<size_t> order = ShuffledOrder(plan.order_seed, round, cells.size());
    for (size_t position = 0; position < order.size() && !stopped; ++position) {
      const CellIndex cell = cells[order[position]];
      // Cells of a workload that failed earlier, in this round or a previous one, are skipped.
      if (failures[cell.workload])
        continue;
      if (stopping()) {
        stopped = true;
        break;
      }
      CellRequest request;
      request.workload = plan.workloads[cell.workload];
      request.threads = plan.thread_counts[cell.step];
      request.samples = plan.samples;
      request.sample_seconds = plan.sample_seconds;
      request.watch = plan.watch;
      request.deadline_seconds = plan.CellDeadlineSeconds();
      request.round = round;
      // Example: with processors {2, 3}, a one-thread cell in round 3 gets processors[3 % 2],
      // which is 3.
      if (!plan.processors.empty()) {
        // One thread: a different processor each round; several: one each.
        request.processors = request.threads == 1
                                 ? std::vector<int>{plan.processors[round % plan.processors.size()]}
                                 : plan.processors;
      }
      if (hooks.progress) {
        // Counts whole rounds plus the share of this round's cells already begun. It is capped at
        // 0.99 so that only the final report shows 1.0.
        const double done = static_cast<double>(round) +
                            static_cast<double>(position) / static_cast<double>(order.size());
        hooks.progress({request.workload, cell.step == 0 ? Phase::kSingle : Phase::kMulti,
                        std::min(done / planned_rounds, 0.99), static_cast<int>(round) + 1});
      }
      CellReply reply = runner.Run(request);
      // A reply carrying a phase is kept even if the stop flag rose meanwhile; the check before
      // the next cell then ends the round.
      if (reply.stopped || (stopping() && !reply.phase)) {
        stopped = true;
        break;
      }
      // Only the first pinning reason is kept, and it marks the whole run unpinned.
      if (!reply.pinning.empty() && schedule.pinned) {
        schedule.pinned = false;
        schedule.pinning = reply.pinning;
      }
      if (reply.failure || !reply.phase) {
        // A reply with neither a phase nor a reason still fails its workload, with a generic
        // reason.
        failures[cell.workload] = reply.failure.value_or("the cell gave no result");
        continue;
      }
      gathered[cell.workload][cell.step].rounds.push_back(*reply.phase);
    }
    if (stopped) {
      schedule.stop = "stopped";
      break;
    }
  }
  // After a stop in the middle of a round, this counts only the rounds begun before it, though the
  // cells that finished in that round are kept.
  schedule.rounds = round;
  run.results = Collect(plan, gathered, failures, /*unreached=*/stopped);
  run.results.complete = !stopped;
  if (!stopped && hooks.progress && !plan.workloads.empty())
    hooks.progress({plan.workloads.back(), Phase::kMulti, 1.0, static_cast<int>(round)});
  return run;
}

}  // namespace pacemeter::benchmark
