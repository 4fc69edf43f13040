/*
 * Judges how disturbed a benchmark phase or run was, using figures already measured and never
 * reading the machine. JudgeLoad compares each optional figure with its threshold and yields
 * findings or unknowns. WorstLoadFigures folds several phases into one worst phase for JudgeLoad
 * to judge. LoadRecord and FiguresOf convert between figures and the run document's PhaseLoad
 * record. JudgeRun walks the judged phases through ForEachJudgedPhase, counting from their stored
 * records, takes drift from DriftedPhases and judges the worst of the disturbed phases; Summary
 * turns the result into one line.
 */
#include "benchmark/disturbance/disturbance.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pacemeter::benchmark {

namespace {

std::string Percent(double fraction) {
  // Rounds to a whole percent: 0.584 gives "58%".
  return std::to_string(std::lround(fraction * 100)) + "%";
}

// The phases a run's disturbance judges: both of every workload, but a
// one-thread multi-threaded phase only once, as its single-threaded one.
template <typename Visit>
void ForEachJudgedPhase(const RunResult& results, Visit visit) {
  for (const WorkloadResult& workload : results.workloads) {
    // A multi-threaded phase with the single one's thread count is the same measurement, so only
    // the single one is visited.
    const bool same =
        workload.single && workload.multi && workload.single->threads == workload.multi->threads;
    if (workload.single)
      visit(workload, *workload.single, false);
    if (workload.multi && !same)
      visit(workload, *workload.multi, true);
  }
}

}  // namespace

std::string Disturbance::Sentence() const {
  std::string sentence;
  for (const DisturbanceFinding& finding : findings) {
    if (!sentence.empty())
      sentence += "; ";
    sentence += finding.text;
  }
  return sentence;
}

Disturbance JudgeLoad(const LoadFigures& load, const DisturbanceThresholds& thresholds) {
  Disturbance result;
  // The checks below run in DisturbanceCause order, which keeps the findings in that order; an
  // absent figure adds an unknown entry and never a finding.
  auto add = [&](DisturbanceCause cause, std::string text) {
    result.findings.push_back({cause, std::move(text)});
  };
  if (!load.own_share)
    result.unknown.emplace_back("the own share");
  else if (*load.own_share < thresholds.min_own_share)
    add(DisturbanceCause::kOwnShare, "the benchmark's threads got only " +
                                         Percent(*load.own_share) + " of their processor time");
  if (!load.other_share)
    result.unknown.emplace_back("the other processes' share");
  else if (*load.other_share > thresholds.max_other_share)
    add(DisturbanceCause::kOtherProcesses,
        "other processes took " + Percent(*load.other_share) + " of the processor time");
  if (!load.steal_share)
    result.unknown.emplace_back("steal");
  else if (*load.steal_share > thresholds.max_steal_share)
    add(DisturbanceCause::kSteal, "the hypervisor took " + Percent(*load.steal_share) + " (steal)");
  // With the default limit of 0, any throttle event disturbs, and a single event reads "(1
  // event)".
  if (!load.throttle_events)
    result.unknown.emplace_back("throttling");
  else if (*load.throttle_events > thresholds.max_throttle_events)
    add(DisturbanceCause::kThrottling, "the processor throttled (" +
                                           std::to_string(*load.throttle_events) +
                                           (*load.throttle_events == 1 ? " event)" : " events)"));
  if (!load.clock_drop)
    result.unknown.emplace_back("the clock");
  else if (*load.clock_drop > thresholds.max_clock_drop)
    add(DisturbanceCause::kClockDrop, "the clock ran " + Percent(*load.clock_drop) + " below its " +
                                          (load.clock_drop_from_base ? "base clock" : "maximum"));
  return result;
}

LoadFigures WorstLoadFigures(std::span<const LoadFigures> phases) {
  LoadFigures worst;
  // An absent value leaves the kept one alone, and the first known value is taken as it is; after
  // that, better picks the worse of two known values, so own shares 0.95 and 0.62 keep 0.62.
  auto keep = [](std::optional<double>& into, const std::optional<double>& value, auto better) {
    if (value && (!into || better(*value, *into)))
      into = value;
  };
  for (const LoadFigures& phase : phases) {
    worst.threads = std::max(worst.threads, phase.threads);
    worst.wall_seconds += phase.wall_seconds;
    keep(worst.own_share, phase.own_share, std::less<>());
    keep(worst.other_share, phase.other_share, std::greater<>());
    keep(worst.steal_share, phase.steal_share, std::greater<>());
    // The flag moves with the drop it describes, so the worst drop keeps its own reference clock.
    if (phase.clock_drop && (!worst.clock_drop || *phase.clock_drop > *worst.clock_drop)) {
      worst.clock_drop = phase.clock_drop;
      worst.clock_drop_from_base = phase.clock_drop_from_base;
    }
    // Only known counts are summed; when no phase knows its count, the total stays unknown rather
    // than 0.
    if (phase.throttle_events)
      worst.throttle_events = worst.throttle_events.value_or(0) + *phase.throttle_events;
  }
  return worst;
}

PhaseLoad LoadRecord(const LoadFigures& figures, const Disturbance& judged) {
  PhaseLoad record;
  record.own_share = figures.own_share;
  record.other_share = figures.other_share;
  record.steal_share = figures.steal_share;
  if (figures.throttle_events)
    record.throttle_events = static_cast<int64_t>(*figures.throttle_events);
  record.frequency_drop = figures.clock_drop;
  // The sentence is stored only when the phase was disturbed, and its presence is what JudgeRun
  // counts.
  if (judged.disturbed())
    record.disturbance = judged.Sentence();
  return record;
}

LoadFigures FiguresOf(const PhaseLoad& record) {
  LoadFigures figures;
  figures.own_share = record.own_share;
  figures.other_share = record.other_share;
  figures.steal_share = record.steal_share;
  // A negative stored count is read as unknown.
  if (record.throttle_events && *record.throttle_events >= 0)
    figures.throttle_events = static_cast<uint64_t>(*record.throttle_events);
  // clock_drop_from_base stays false, so judging these figures describes a clock drop against the
  // maximum.
  figures.clock_drop = record.frequency_drop;
  return figures;
}

std::vector<const PhaseResult*> DriftedPhases(const RunResult& results) {
  std::vector<const PhaseResult*> tested;
  ForEachJudgedPhase(results, [&](const WorkloadResult&, const PhaseResult& phase, bool) {
    // Phases without a trend, or with a non-finite p-value, are left out of both the test and its
    // count m.
    if (phase.drift && std::isfinite(phase.drift->p_value))
      tested.push_back(&phase);
  });
  std::vector<const PhaseResult*> by_p = tested;
  // Sorting a copy keeps tested in run order for the output, and the stable sort keeps run order
  // among equal p-values.
  std::stable_sort(by_p.begin(), by_p.end(), [](const PhaseResult* a, const PhaseResult* b) {
    return a->drift->p_value < b->drift->p_value;
  });
  // Hochberg's step-up: the largest k whose k-th smallest p-value is below
  // alpha / (m - k + 1) makes the k smallest significant. A change of the
  // machine's speed moves many phases at once, each perhaps only moderately
  // (28 phases at p = 0.005 all count), while one phase at p = 0.005 among
  // steady ones does not.
  size_t significant = 0;
  // Searches from the largest p-value down and stops at the first that passes. With 0.002, 0.004
  // and 0.02 at alpha 0.01, k = 3 fails (0.02 is not below 0.01) and k = 2 passes (0.004 is below
  // 0.005), so the two smallest are significant.
  for (size_t k = by_p.size(); k > 0; --k) {
    if (by_p[k - 1]->drift->p_value <
        kDriftSignificance / static_cast<double>(by_p.size() - k + 1)) {
      significant = k;
      break;
    }
  }
  by_p.resize(significant);
  std::vector<const PhaseResult*> drifted;
  for (const PhaseResult* phase : tested) {
    if (std::find(by_p.begin(), by_p.end(), phase) == by_p.end())
      continue;
    const std::optional<ConfidenceInterval> interval = ScoreInterval(*phase);
    // Without an interval, or with a non-finite spread, the bar is 0, so any nonzero change of a
    // significant phase counts.
    const double spread = interval ? RelativeSpread(phase->score, *interval) : 0;
    if (std::abs(phase->drift->change) > (std::isfinite(spread) ? spread : 0))
      drifted.push_back(phase);
  }
  return drifted;
}

std::string DriftWords(double change, bool multi, std::string_view names) {
  // A change of exactly 0 reads as "rose"; -0.08 gives "fell 8%".
  return std::string(multi ? "multi" : "single") + "-threaded scores " +
         (change < 0 ? "fell " : "rose ") +
         std::to_string(static_cast<int>(std::lround(std::abs(change) * 100))) +
         "% from the first round to the last" +
         (names.empty() ? "" : " (" + std::string(names) + ")") +
         ": the machine's speed changed during the run";
}

std::string DriftSentence(const RunDisturbance::Part& part, bool multi) {
  if (part.drifted.empty())
    return "";
  std::string names;
  // Joins with commas and a final "and": a, b, c gives "a, b and c".
  for (size_t i = 0; i < part.drifted.size(); ++i)
    names += (i == 0 ? "" : i + 1 == part.drifted.size() ? " and " : ", ") + part.drifted[i];
  return DriftWords(part.drift, multi, names);
}

std::string RunDisturbance::Summary() const {
  std::string text;
  // The disturbance counts of both kinds come first, then the drift sentences, all joined with ";
  // ".
  for (const auto& [part, kind] : {std::pair{&single, "single"}, std::pair{&multi, "multi"}}) {
    if (part->disturbed == 0)
      continue;
    text += (text.empty() ? "" : "; ") + std::to_string(part->disturbed) + " of " +
            std::to_string(part->watched) + " " + kind +
            "-threaded phases: " + part->worst.Sentence();
  }
  for (const auto& [part, multi] : {std::pair{&single, false}, std::pair{&multi, true}}) {
    if (const std::string drift = DriftSentence(*part, multi); !drift.empty())
      text += (text.empty() ? "" : "; ") + drift;
  }
  return text;
}

RunDisturbance JudgeRun(const RunResult& results) {
  RunDisturbance run;
  std::vector<LoadFigures> single, multi;
  const std::vector<const PhaseResult*> drifted = DriftedPhases(results);
  ForEachJudgedPhase(results,
                     [&](const WorkloadResult& workload, const PhaseResult& phase, bool is_multi) {
                       RunDisturbance::Part& part = is_multi ? run.multi : run.single;
                       // Drifted phases are listed even without load figures, because drift comes
                       // from the rounds' scores and not from the load record.
                       if (std::find(drifted.begin(), drifted.end(), &phase) != drifted.end()) {
                         part.drifted.push_back(workload.name);
                         // Keeps the change of largest size with its sign, so -0.08 wins over
                         // 0.05.
                         if (std::abs(phase.drift->change) > std::abs(part.drift))
                           part.drift = phase.drift->change;
                       }
                       if (!phase.load)
                         return;
                       ++part.watched;
                       // Counted from the judgement kept in the record, not by judging the figures
                       // again.
                       if (phase.load->disturbance) {
                         ++part.disturbed;
                         (is_multi ? multi : single).push_back(FiguresOf(*phase.load));
                       }
                     });
  // Only disturbed phases feed the worst figures, and JudgeLoad judges them with the default
  // thresholds.
  if (!single.empty())
    run.single.worst = JudgeLoad(WorstLoadFigures(single));
  if (!multi.empty())
    run.multi.worst = JudgeLoad(WorstLoadFigures(multi));
  return run;
}

}  // namespace pacemeter::benchmark
