#!/usr/bin/env bash
# Repeatability of the benchmark's scores: RUNS default runs of the program
# (all workloads, one thread and then one per logical processor), one after
# the other, each writing its JSON document; then the coefficient of
# variation (sample standard deviation / mean) of each summary score and of
# each workload's two scores, with the spread of the runs' durations.
# The target is a coefficient of at most 1 % for the summary scores on a
# quiet machine; other work on the machine shows up here first.
#
# Usage: bench/repeatability.sh [BUILD_DIR] [RUNS]   (defaults: build, 5)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
runs=${2:-5}
program="$build_dir/bin/pacemeter_x86_64"
[ -x "$program" ] || { echo "no program at $program; build first (scripts/build.sh)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cut -d' ' -f1-3 /proc/loadavg >"$work/load.before"
for run in $(seq 1 "$runs"); do
  start=$(date +%s.%N)
  "$program" --json --no-save >"$work/run$run.json"
  end=$(date +%s.%N)
  echo "$start $end" >"$work/run$run.time"
done
cut -d' ' -f1-3 /proc/loadavg >"$work/load.after"

python3 - "$work" "$runs" <<'PY'
import json, os, statistics, sys
work, runs = sys.argv[1], int(sys.argv[2])
documents = [json.load(open(os.path.join(work, f"run{i}.json"))) for i in range(1, runs + 1)]
seconds = []
for i in range(1, runs + 1):
    start, end = map(float, open(os.path.join(work, f"run{i}.time")).read().split())
    seconds.append(end - start)

def row(name, values):
    values = [v for v in values if v is not None]
    if len(values) < 2:
        print(f"{name:16} {'(fewer than two figures)':>40}")
        return None
    mean = statistics.mean(values)
    cv = statistics.stdev(values) / mean * 100 if mean else float("nan")
    print(f"{name:16} {mean:10.1f} {min(values):10.1f} {max(values):10.1f} {cv:7.2f} %")
    return cv

# A machine that was not quiet explains a large spread: other processes
# took turns on the processors the workloads were measured on.
load = [open(os.path.join(work, f"load.{when}")).read().split()[0] for when in ("before", "after")]
print(f"load average (1 min) {load[0]} before, {load[1]} after, on {os.cpu_count()} processors")
threads = documents[0]["threads"]
print(f"{runs} runs of {len(documents[0]['workloads'])} workloads, multi-threaded phase on "
      f"{threads} threads; each run {statistics.mean(seconds):.1f} s "
      f"({min(seconds):.1f} to {max(seconds):.1f} s)")
print(f"{'score':16} {'mean':>10} {'min':>10} {'max':>10} {'CV':>9}")
summary = {
    phase: row(f"summary {phase}", [d["scores"][phase] for d in documents])
    for phase in ("single", "multi")
}
for index, workload in enumerate(documents[0]["workloads"]):
    for phase in ("single", "multi"):
        row(f"{workload['name']} {phase}",
            [(d["workloads"][index][phase] or {}).get("score") for d in documents])
failed = sorted({w["name"] for d in documents for w in d["workloads"] if w["failure"]})
if failed:
    print("failed in some run:", ", ".join(failed))
worst = max(v for v in summary.values() if v is not None)
print(f"largest summary CV {worst:.2f} % (target <= 1 %)")
PY
