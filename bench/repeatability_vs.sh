#!/usr/bin/env bash
# Repeatability of the summary scores beside two well-known CPU benchmarks,
# in one sitting: ROUNDS rounds, each a default run of pacemeter_x86_64, then
# 7-Zip's built-in benchmark (7z b, Debian p7zip-full) and sysbench's CPU
# test (sysbench cpu run), each on one thread and on every processor (the
# peers of the single- and the multi-threaded summary), interleaved so that
# a change of the machine's state falls on all of them alike. Prints the
# coefficient of variation (sample standard deviation / mean) of each
# figure, every workload's too, how many of our runs said they were
# disturbed (drift included), how many rounds each took and why it stopped,
# how many of the workload and summary comparisons of each run with the next
# (--compare) were called faster or slower although the machine is one, and
# whether any multi-threaded throughput exceeded threads x single x 1.05.
# It also prints each workload's median throughputs, one thread and all
# threads (the figures the references are taken from on the reference
# machine), and the largest resident size of any process of a run (the
# program or one of its workers).
#
# Usage: bench/repeatability_vs.sh [BUILD_DIR] [ROUNDS]   (defaults: build, 7)
# KEEP=FOLDER keeps the runs' documents and the peers' output there.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
rounds=${2:-7}
program="$build_dir/bin/pacemeter_x86_64"
for tool in 7z sysbench; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install p7zip-full sysbench)" >&2; exit 1; }
done
if [ -n "${KEEP:-}" ]; then
  work=$KEEP
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
cut -d' ' -f1-3 /proc/loadavg >"$work/load.before"
for round in $(seq 1 "$rounds"); do
  # ru_maxrss of the waited-for children: the largest of the program and
  # every worker it waited for.
  python3 -c 'import resource, subprocess, sys
with open(sys.argv[2], "w") as out:
    subprocess.run([sys.argv[1], "--json", "--no-save"], stdout=out, check=True)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "$program" "$work/ours$round.json" \
    >"$work/rss$round.txt"
  7z b -mmt1 >"$work/7z$round.txt"
  sysbench cpu --threads=1 --time=10 run >"$work/sysbench$round.txt"
  7z b -mmt"$(nproc)" >"$work/7zall$round.txt"
  sysbench cpu --threads="$(nproc)" --time=10 run >"$work/sysbenchall$round.txt"
done
cut -d' ' -f1-3 /proc/loadavg >"$work/load.after"
for round in $(seq 2 "$rounds"); do
  "$program" --compare "$work/ours$((round - 1)).json" "$work/ours$round.json" --json \
    >"$work/compare$round.json" || true
done
python3 - "$work" "$rounds" <<'PY'
import json, re, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])
def cv(values):
    return statistics.stdev(values) / statistics.mean(values) * 100
single, multi, disturbed, sevenzip, sysb, sevenzip_all, sysb_all = [], [], 0, [], [], [], []
def tot(path):
    # The "Tot:" line: usage, R/U rating, total rating (MIPS).
    return float(re.search(r"^Tot:\s+\S+\s+\S+\s+(\S+)", open(path).read(), re.M).group(1))
def events(path):
    return float(re.search(r"events per second:\s+(\S+)", open(path).read()).group(1))
for r in range(1, rounds + 1):
    d = json.load(open(f"{work}/ours{r}.json"))
    single.append(d["scores"]["single"]); multi.append(d["scores"]["multi"])
    disturbed += d.get("disturbance") is not None
    sevenzip.append(tot(f"{work}/7z{r}.txt"))
    sysb.append(events(f"{work}/sysbench{r}.txt"))
    sevenzip_all.append(tot(f"{work}/7zall{r}.txt"))
    sysb_all.append(events(f"{work}/sysbenchall{r}.txt"))
print(f"rounds: {rounds}; load average before {open(work+'/load.before').read().strip()}, after {open(work+'/load.after').read().strip()}")
print(f"pacemeter single-threaded summary  CV {cv(single):5.2f}%  ({', '.join(f'{x:.1f}' for x in single)})")
print(f"pacemeter multi-threaded summary   CV {cv(multi):5.2f}%  ({', '.join(f'{x:.1f}' for x in multi)})")
for category in ("integer", "floating_point"):
    for phase in ("single", "multi"):
        values = [json.load(open(f"{work}/ours{r}.json"))["scores"][category][phase] for r in range(1, rounds + 1)]
        print(f"pacemeter {category} {phase}-threaded".ljust(35) + f"CV {cv(values):5.2f}%")
print(f"7z b -mmt1 total rating            CV {cv(sevenzip):5.2f}%  ({', '.join(f'{x:.0f}' for x in sevenzip)})")
print(f"sysbench cpu, 1 thread, events/s   CV {cv(sysb):5.2f}%  ({', '.join(f'{x:.1f}' for x in sysb)})")
print(f"7z b, every processor              CV {cv(sevenzip_all):5.2f}%  ({', '.join(f'{x:.0f}' for x in sevenzip_all)})")
print(f"sysbench cpu, every processor      CV {cv(sysb_all):5.2f}%  ({', '.join(f'{x:.1f}' for x in sysb_all)})")
print(f"our runs that said they were disturbed: {disturbed} of {rounds}")
docs = [json.load(open(f"{work}/ours{r}.json")) for r in range(1, rounds + 1)]
print("rounds and stop: " + ", ".join(f"{d['schedule']['rounds']} {d['schedule']['stop']}" for d in docs))
over = []
for name in [w["name"] for w in docs[0]["workloads"]]:
    phase = lambda d, p, k: next(w for w in d["workloads"] if w["name"] == name)[p][k]
    s = [phase(d, "single", "score") for d in docs]
    m = [phase(d, "multi", "score") for d in docs]
    ts = [phase(d, "single", "throughput") for d in docs]
    tm = [phase(d, "multi", "throughput") for d in docs]
    print(f"  {name:8} single CV {cv(s):5.2f}%  multi CV {cv(m):5.2f}%  (single {statistics.median(s):.1f}, multi {statistics.median(m):.1f};"
          f" median throughput {statistics.median(ts):.6g} and {statistics.median(tm):.6g} on {docs[0]['threads']} threads, scaling {statistics.median(tm) / statistics.median(ts):.2f})")
    for d, a, b in zip(docs, ts, tm):
        if b > d["threads"] * a * 1.05:
            over.append(f"{name} {b:.6g} > {d['threads']} x {a:.6g} x 1.05")
print(f"multi-threaded throughput above threads x single x 1.05: {len(over)}" + ("".join("\n  " + o for o in over)))
rss = [int(open(f"{work}/rss{r}.txt").read()) for r in range(1, rounds + 1)]
print(f"largest process of a run (resident): {max(rss) / 1024:.0f} MiB at most, {statistics.median(rss) / 1024:.0f} MiB median")
for r, d in enumerate(docs, 1):
    if d.get("disturbance"):
        print(f"  run {r} disturbed: {d['disturbance']}")
called = withheld = total = 0
for r in range(2, rounds + 1):
    rows = json.load(open(f"{work}/compare{r}.json"))["rows"]
    for row in rows:
        if row["verdict"] is None:
            continue
        total += 1
        called += row["verdict"] in ("faster", "slower")
        # Beside a disturbed run a significant difference is not called.
        withheld += row["verdict"].startswith("not called")
print(f"comparisons of each run with the next called faster or slower: {called} of {total}"
      f" (and {withheld} more significant but not called beside a disturbed run)")
PY
