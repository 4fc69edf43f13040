#!/usr/bin/env bash
# Whether runs notice when they are disturbed: RUNS default runs of
# pacemeter_x86_64 on the machine as it is, then RUNS beside one busy loop
# per logical processor (started before each run, ended after it). Prints
# how many runs of each kind said they were disturbed, and the figures the
# disturbance thresholds are set against: per kind of run, the lowest own
# share, the highest other-processes and steal shares, the throttle events
# and the largest clock drop (frequency_drop) any phase showed.
#
# Usage: bench/detection.sh [BUILD_DIR] [RUNS]   (defaults: build, 10)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
runs=${2:-10}
program="$build_dir/bin/pacemeter_x86_64"
work=$(mktemp -d)
busy_pids=()
stop_busy() {
  [ ${#busy_pids[@]} -eq 0 ] || kill "${busy_pids[@]}" 2>/dev/null || true
  wait 2>/dev/null || true
  busy_pids=()
}
trap 'stop_busy; rm -rf "$work"' EXIT
for kind in quiet busy; do
  for run in $(seq 1 "$runs"); do
    if [ "$kind" = busy ]; then
      for _ in $(seq 1 "$(nproc)"); do
        # Bounded, so that nothing outlives the script even if it is killed.
        timeout 120 sh -c 'while :; do :; done' &
        busy_pids+=($!)
      done
    fi
    "$program" --json --no-save >"$work/$kind$run.json"
    stop_busy
  done
done
python3 - "$work" "$runs" <<'PY'
import json, sys
work, runs = sys.argv[1], int(sys.argv[2])
for kind in ("quiet", "busy"):
    disturbed, own, other, steal, throttle, clock = 0, [], [], [], [], []
    for run in range(1, runs + 1):
        document = json.load(open(f"{work}/{kind}{run}.json"))
        disturbed += document.get("disturbance") is not None
        for workload in document["workloads"]:
            for phase in (workload["single"], workload["multi"]):
                load = (phase or {}).get("load") or {}
                for key, into in (("own_share", own), ("other_share", other),
                                  ("steal_share", steal), ("throttle_events", throttle),
                                  ("frequency_drop", clock)):
                    if load.get(key) is not None:
                        into.append(load[key])
    def show(values, pick):
        return f"{pick(values):.3f}" if values else "-"
    print(f"{kind:5}: {disturbed} of {runs} runs said they were disturbed; over every phase: "
          f"own share min {show(own, min)}, other share max {show(other, max)}, "
          f"steal max {show(steal, max)}, throttle events {sum(throttle) if throttle else '-'}, "
          f"clock drop max {show(clock, max)}")
PY
