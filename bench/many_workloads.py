#!/usr/bin/env python3
"""--compare and --html of two runs of 10,000, 20,000 and 40,000 workloads.

Each run is a document of its own (written here, as small as the reader
accepts: one phase of three samples a workload, within the 8 MiB limit of a
document file). The whole program is timed, median of the repetitions, and
each size is given as a multiple of the 10,000-workload time of the same
command measured in the same sitting: work that grows with the workloads
doubles from one size to the next, work that grows with their square
quadruples.

usage: bench/many_workloads.py build/bin [repetitions]
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

bin_dir = sys.argv[1]
repetitions = int(sys.argv[2]) if len(sys.argv) > 2 else 5
program = os.path.join(bin_dir, "pacemeter_x86_64")
SIZES = (10000, 20000, 40000)


def document(workloads, score):
    def phase(i):
        return {"threads": 1, "units": 8, "amount": 8, "seconds": 1, "throughput": score + i % 7,
                "score": score + i % 7, "samples": [score - 1, score, score + 1], "load": None}
    return {
        "format": 2,
        "program": {"name": "pacemeter", "version": "0.1.0", "architecture": "x86_64"},
        "time": "2026-12-13T04:12:33Z", "complete": True, "threads": 1, "label": "bench",
        "kind": {"quick": False, "workloads": [], "samples": 3, "sample_seconds": 0.25,
                 "scaling": False},
        "system": [], "topology": "", "features": {}, "machine_identifier": "bench",
        "workloads": [{"name": f"w{i}", "unit": "u", "failure": None, "single": phase(i),
                       "multi": None, "scaling": []} for i in range(workloads)],
        "scores": {"single": score, "multi": None}, "disturbance": None,
    }


def timed(argv):
    started = time.perf_counter()
    done = subprocess.run(argv, capture_output=True, text=True)
    elapsed = time.perf_counter() - started
    if done.returncode != 0:
        sys.exit(f"{' '.join(argv)} ended with {done.returncode}: {done.stderr.strip()}")
    return elapsed


with tempfile.TemporaryDirectory() as work:
    runs = {}
    for size in SIZES:
        pair = []
        for side, score in (("a", 1000), ("b", 1100)):
            path = os.path.join(work, f"{size}-{side}.json")
            with open(path, "w", encoding="utf-8") as f:
                json.dump(document(size, score), f, separators=(",", ":"))
            pair.append(path)
        runs[size] = pair
        print(f"{size} workloads: documents of {os.path.getsize(pair[0]) / 2**20:.1f} MiB")
    commands = {
        "--compare": lambda pair: [program, "--compare", *pair],
        "--html": lambda pair: [program, "--html", os.path.join(work, "report.html"), *pair],
    }
    times = {(name, size): [] for name in commands for size in SIZES}
    for _ in range(repetitions):  # interleaved, so that load falls on every size alike
        for name, argv in commands.items():
            for size in SIZES:
                times[(name, size)].append(timed(argv(runs[size])))
    print(f"median of {repetitions}; ratio to 10,000 workloads (linear: 2x, 4x)")
    for name in commands:
        base = statistics.median(times[(name, SIZES[0])])
        cells = []
        for size in SIZES:
            median = statistics.median(times[(name, size)])
            cells.append(f"{size}: {median:.2f} s ({median / base:.2f}x)")
        print(f"{name:10} " + ", ".join(cells))
