#!/usr/bin/env bash
# Whether a workload's score depends on what ran before it: a default run of
# every workload, then each workload run alone, in one sitting. Prints each
# workload's single- and multi-threaded score both ways, the full run's 95%
# interval, and whether the score alone lies inside it.
#
# Usage: bench/order_independence.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
program="$build_dir/bin/pacemeter_x86_64"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$program" --json --no-save >"$work/full.json"
workloads=$("$program" --list-workloads | cut -d' ' -f1)
for name in $workloads; do
  "$program" --json --no-save --workload "$name" >"$work/$name.json"
done
python3 - "$work" $workloads <<'PY'
import json, sys
work, names = sys.argv[1], sys.argv[2:]
full = {w["name"]: w for w in json.load(open(f"{work}/full.json"))["workloads"]}
inside = total = 0
print(f"{'workload':8} {'phase':6} {'full run':>9} {'95% interval':>21} {'alone':>9} {'alone/full':>10}  inside")
for name in names:
    alone = json.load(open(f"{work}/{name}.json"))["workloads"][0]
    for phase in ("single", "multi"):
        f, a = full[name][phase], alone[phase]
        i = f["score_interval"]
        ok = i is not None and i["low"] <= a["score"] <= i["high"]
        inside += ok; total += 1
        interval = f"{i['low']:.1f} to {i['high']:.1f}" if i else "none"
        print(f"{name:8} {phase:6} {f['score']:9.1f} {interval:>21} {a['score']:9.1f} {a['score'] / f['score']:10.3f}  {'yes' if ok else 'no'}")
print(f"inside the full run's interval: {inside} of {total}")
PY
