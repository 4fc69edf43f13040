#!/usr/bin/env python3
"""The results report of a 1,000-run history and of a 50-machine fleet: median
render time and page size, and the time as a multiple of parsing the same
documents, each pair measured in one run (goal: under 1 MB, under 0.5x).

usage: bench/html_report_ratios.py build-bench/bench/bench_html_report [repetitions]
"""
import json
import statistics
import subprocess
import sys

binary = sys.argv[1]
repetitions = int(sys.argv[2]) if len(sys.argv) > 2 else 10
report = json.loads(subprocess.run(
    [binary, "--benchmark_format=json", f"--benchmark_repetitions={repetitions}",
     "--benchmark_report_aggregates_only=false", "--benchmark_enable_random_interleaving=true"],
    check=True, capture_output=True, text=True).stdout)
times, sizes = {}, {}
for entry in report["benchmarks"]:
    if entry.get("run_type") != "iteration":
        continue
    times.setdefault(entry["run_name"], []).append(entry["real_time"])  # milliseconds
    if "page_bytes" in entry:
        sizes[entry["run_name"]] = entry["page_bytes"]
failed = False
for case, what in (("History1000", "1,000-run history"), ("Fleet50", "50-machine fleet")):
    parse = statistics.median(times[f"Parse/{case}"])
    render = statistics.median(times[f"Render/{case}"])
    size = sizes[f"Render/{case}"]
    ratio = render / parse
    ok = ratio < 0.5 and size < 1_000_000
    failed = failed or not ok
    print(f"{what}: parse {parse:.2f} ms, render {render:.2f} ms = {ratio:.2f} x parse "
          f"(goal < 0.5), page {size / 1e6:.3f} MB (goal < 1 MB): {'ok' if ok else 'OVER'}")
sys.exit(1 if failed else 0)
