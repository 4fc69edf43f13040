#!/usr/bin/env python3
"""The results report of 50 runs: median render time, page size, and the
time as a multiple of parsing the same 50 documents, measured in one run.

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
times, size = {}, None
for entry in report["benchmarks"]:
    if entry.get("run_type") != "iteration":
        continue
    times.setdefault(entry["run_name"], []).append(entry["real_time"])  # milliseconds
    size = entry.get("page_bytes", size)
parse = statistics.median(times["BM_Parse50Documents"])
render = statistics.median(times["BM_RenderReportOf50Runs"])
print(f"parse 50 documents (baseline): {parse:.2f} ms")
print(f"render report of 50 runs:      {render:.2f} ms  = {render / parse:.2f} x baseline"
      f"  (limit 200 ms: {'ok' if render < 200 else 'OVER'})")
print(f"page size:                     {size / 1024:.0f} KiB"
      f"  (limit 1 MB: {'ok' if size < 1_000_000 else 'OVER'})")
