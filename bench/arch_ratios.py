#!/usr/bin/env python3
"""32-bit against 64-bit scores per workload on this machine.

Runs pacemeter_x86_64 and pacemeter_x86_32 from the build's bin/ folder in
turn (default runs, --json), `runs` times each, and prints every workload's
single- and multi-threaded score of each program (medians) with the
32-bit/64-bit ratio, as a Markdown table.

On a kernel that runs no 32-bit programs, both programs run under QEMU's
user-mode emulator (qemu-i386, qemu-x86_64) so that the two stay
comparable; the table then says so, and its figures measure the emulator's
translation of each program rather than the processor.

usage: bench/arch_ratios.py build/bin [runs] [extra program arguments...]
"""
import json
import shutil
import statistics
import subprocess
import sys


def native_32_runs(program):
    try:
        return subprocess.run([program, "--version"], capture_output=True).returncode == 0
    except OSError:
        return False


def main():
    bin_dir = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    extra = sys.argv[3:]
    programs = {bits: f"{bin_dir}/pacemeter_x86_{bits}" for bits in (64, 32)}
    prefix = {64: [], 32: []}
    emulated = not native_32_runs(programs[32])
    if emulated:
        for bits, emulator in ((64, "qemu-x86_64"), (32, "qemu-i386")):
            path = shutil.which(emulator)
            if not path:
                sys.exit(f"this kernel runs no 32-bit programs and {emulator} is missing")
            prefix[bits] = [path]
    scores = {64: {}, 32: {}}
    for _ in range(runs):
        for bits in (64, 32):
            done = subprocess.run(prefix[bits] + [programs[bits], "--json"] + extra,
                                  capture_output=True, text=True)
            if done.returncode != 0:
                sys.exit(f"pacemeter_x86_{bits} ended with {done.returncode}: {done.stderr}")
            for workload in json.loads(done.stdout)["workloads"]:
                for phase in ("single", "multi"):
                    key = (workload["name"], phase)
                    scores[bits].setdefault(key, []).append(workload[phase]["score"])
    how = "both under QEMU user-mode emulation" if emulated else "native"
    print(f"{runs} default runs of each program, alternating ({how})\n")
    print("| workload | phase | 64-bit score | 32-bit score | 32/64 |")
    print("| --- | --- | ---: | ---: | ---: |")
    for key in scores[64]:
        s64 = statistics.median(scores[64][key])
        s32 = statistics.median(scores[32].get(key, [0]))
        print(f"| {key[0]} | {key[1]} | {s64:.1f} | {s32:.1f} | {s32 / s64:.2f} |")


if __name__ == "__main__":
    main()
