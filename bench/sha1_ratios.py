#!/usr/bin/env python3
"""Runs bench_sha1 twice and prints bytes per second with our/OpenSSL ratios.

The first run compares the SHA-instruction path with OpenSSL as it is; the
second masks OpenSSL's SHA extension (OPENSSL_ia32cap, bit 29 of the second
capability word: CPUID leaf 7 EBX) so that the portable path meets OpenSSL's
best code without those instructions. Each figure is the median of the
repetitions; benchmarks are interleaved to spread machine noise evenly.

usage: bench/sha1_ratios.py build/bench/bench_sha1 [repetitions]
"""
import json
import os
import subprocess
import sys

SHA_MASK = ":~0x20000000"


def run(binary, repetitions, env_extra):
    env = dict(os.environ, **env_extra)
    out = subprocess.run(
        [binary, "--benchmark_format=json",
         f"--benchmark_repetitions={repetitions}",
         "--benchmark_min_time=0.1",
         "--benchmark_enable_random_interleaving=true"],
        env=env, check=True, capture_output=True, text=True).stdout
    rates = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") != "iteration" or "bytes_per_second" not in b:
            continue
        name, size = b["run_name"].split("/")
        key = (name, int(size))
        rates[key] = max(rates.get(key, 0.0), b["bytes_per_second"])
    return rates


def size_text(size):
    for unit, factor in (("MiB", 1 << 20), ("KiB", 1 << 10)):
        if size >= factor:
            return f"{size // factor} {unit}"
    return f"{size} B"


def main():
    binary = sys.argv[1]
    repetitions = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    plain = run(binary, repetitions, {})
    masked = run(binary, repetitions, {"OPENSSL_ia32cap": SHA_MASK})
    mb = lambda v: f"{v / 1e6:8.0f}"
    print(f"MB/s (1e6 bytes), best of {repetitions} repetitions")
    print(f"{'size':>8} | {'SHA-NI':>8} {'OpenSSL':>8} {'ratio':>6} | "
          f"{'portable':>8} {'OpenSSL':>8} {'ratio':>6}")
    print(f"{'':>8} | {'ours':>8} {'':>8} {'':>6} | {'ours':>8} {'no SHA':>8} {'':>6}")
    for size in sorted({s for _, s in plain}):
        shani = plain.get(("BM_Sha1ShaInstructions", size))
        ossl = plain[("BM_Sha1OpenSsl", size)]
        portable = masked[("BM_Sha1Portable", size)]
        ossl_nosha = masked[("BM_Sha1OpenSsl", size)]
        shani_cols = f"{mb(shani)} {mb(ossl)} {shani / ossl:5.2f}x" if shani else "   (no SHA instructions)  "
        print(f"{size_text(size):>8} | {shani_cols} | "
              f"{mb(portable)} {mb(ossl_nosha)} {portable / ossl_nosha:5.2f}x")


if __name__ == "__main__":
    main()
