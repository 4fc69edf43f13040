#!/usr/bin/env bash
# What a fresh process costs a cell: for each workload, ROUNDS workers of a
# single-threaded cell of one 1 ms sample (start, the input made from the
# seed, a 0.4 ms warm-up, verification, exit), timed as whole processes, so
# the figure is the time from starting a worker to its first measured unit
# and back. Prints the median per workload and, against a default cell
# (3 samples of 0.1 s and a warm-up of 0.04 s), the share it adds.
#
# Usage: bench/worker_cost.sh [BUILD_DIR] [ROUNDS]   (defaults: build, 20)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
rounds=${2:-20}
program="$build_dir/bin/pacemeter_x86_64"
python3 - "$program" "$rounds" <<'PY'
import statistics, subprocess, sys, time
program, rounds = sys.argv[1], int(sys.argv[2])
names = [line.split()[0] for line in subprocess.run([program, "--list-workloads"], capture_output=True, text=True, check=True).stdout.splitlines()]
cell = 0.1 * 3 + 0.04
costs = []
for name in names:
    times = []
    for _ in range(rounds):
        start = time.perf_counter()
        subprocess.run([program, "--worker", "--workload", name, "--threads", "1", "--samples", "1",
                        "--sample-seconds", "0.001", "--processors", "", "--watch", "0"],
                       stdout=subprocess.DEVNULL, check=True)
        # Less the 1.4 ms of measuring and warming up.
        times.append(time.perf_counter() - start - 0.0014)
    cost = statistics.median(times)
    costs.append(cost)
    print(f"{name:7} {cost * 1000:6.1f} ms a worker, {cost / (cell + cost) * 100:4.1f}% of a default cell")
mean = statistics.mean(costs)
print(f"all     {mean * 1000:6.1f} ms a worker on average, {mean / (cell + mean) * 100:4.1f}% of a default run's time")
PY
