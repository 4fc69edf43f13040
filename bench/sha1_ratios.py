#!/usr/bin/env python3
"""Runs bench_sha1 under several OpenSSL capability masks and prints our/OpenSSL ratios.

Each of our paths meets OpenSSL's best code for the instructions that path
uses, measured in the same sitting (OPENSSL_ia32cap, see OPENSSL_ia32cap(3);
second word = CPUID leaf 7 EBX: bit 29 SHA, bit 5 AVX2; first word bit 60 AVX):

  SHA-NI    against OpenSSL as it is
  AVX2      against OpenSSL with SHA masked                 (":~0x20000000")
  SSSE3     against OpenSSL with SHA and AVX2 masked        (":~0x20000020"),
            which leaves OpenSSL its 128-bit AVX code, and also with AVX
            masked as well, its SSSE3 code       ("~0x1000000000000000:~0x20000020")
  portable  against OpenSSL with SHA masked (where it stood before the vector
            paths) and against our SSSE3 and AVX2 paths

The ..._Stream64 columns feed 16 KiB 64 bytes per update. Our paths do not
read OPENSSL_ia32cap, so the passes only differ for OpenSSL: against OpenSSL
each of ours is taken from the same pass, against each other from the best of
all passes. Each figure is the best of the repetitions, with the benchmarks
interleaved to spread machine noise evenly.

usage: bench/sha1_ratios.py build-bench/bench/bench_sha1 [repetitions]
"""
import json
import os
import subprocess
import sys

MASKS = {
    "plain": None,
    "no SHA": ":~0x20000000",
    "no SHA, AVX2": ":~0x20000020",
    "no SHA, AVX2, AVX": "~0x1000000000000000:~0x20000020",
}


def run(binary, repetitions, mask):
    env = dict(os.environ)
    env.pop("OPENSSL_ia32cap", None)
    if mask:
        env["OPENSSL_ia32cap"] = mask
    out = subprocess.run(
        [binary, "--benchmark_format=json",
         f"--benchmark_repetitions={repetitions}",
         "--benchmark_min_time=0.1",
         "--benchmark_enable_random_interleaving=true",
         "--benchmark_filter=/(64|16384|1048576)$"],
        env=env, check=True, capture_output=True, text=True).stdout
    rates = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") != "iteration" or "bytes_per_second" not in b:
            continue
        name, size = b["run_name"].split("/")
        key = (name.removeprefix("BM_Sha1"), int(size))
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
    passes = {label: run(binary, repetitions, mask) for label, mask in MASKS.items()}
    # Our paths ignore the mask: every pass is a sample of each of them.
    passes["all"] = {}
    for rates in list(passes.values()):
        for key, value in rates.items():
            passes["all"][key] = max(passes["all"].get(key, 0.0), value)

    def ratio(ours, ours_pass, theirs, theirs_pass, size):
        a = passes[ours_pass].get((ours, size))
        b = passes[theirs_pass].get((theirs, size))
        return f"{a / b:5.2f}x" if a and b else "    - "

    rows = [
        ("SHA-NI / OpenSSL", "ShaInstructions", "plain", "OpenSsl", "plain"),
        ("AVX2 / OpenSSL no SHA", "Avx2", "no SHA", "OpenSsl", "no SHA"),
        ("SSSE3 / OpenSSL no SHA", "Ssse3", "no SHA", "OpenSsl", "no SHA"),
        ("SSSE3 / OpenSSL no SHA, AVX2", "Ssse3", "no SHA, AVX2", "OpenSsl", "no SHA, AVX2"),
        ("SSSE3 / OpenSSL no SHA, AVX2, AVX", "Ssse3", "no SHA, AVX2, AVX", "OpenSsl",
         "no SHA, AVX2, AVX"),
        ("portable / OpenSSL no SHA", "Portable", "no SHA", "OpenSsl", "no SHA"),
        ("AVX2 / portable", "Avx2", "all", "Portable", "all"),
        ("SSSE3 / portable", "Ssse3", "all", "Portable", "all"),
    ]
    sizes = sorted({s for _, s in passes["plain"]})
    columns = [(suffix, size) for suffix in ("", "_Stream64") for size in sizes
               if any((name + suffix, size) in passes["plain"] for _, name, *_ in rows)]
    heads = [size_text(size) + (" by 64" if suffix else "") for suffix, size in columns]
    print(f"ratios of bytes/s, best of {repetitions} repetitions per pass; "
          "'by 64': 64 bytes per update")
    print(f"{'':34}" + "".join(f"{h:>14}" for h in heads))
    for label, ours, ours_pass, theirs, theirs_pass in rows:
        cells = [ratio(ours + suffix, ours_pass, theirs + suffix, theirs_pass, size)
                 for suffix, size in columns]
        print(f"{label:34}" + "".join(f"{c:>14}" for c in cells))
    print()
    print("MB/s (1e6 bytes): ours best of all passes, OpenSSL per pass")
    names = ["ShaInstructions", "Avx2", "Ssse3", "Portable"]
    print(f"{'':34}" + "".join(f"{h:>14}" for h in heads))
    for name in names:
        cells = [passes["all"].get((name + suffix, size)) for suffix, size in columns]
        print(f"{name:34}" + "".join(f"{c / 1e6:14.0f}" if c else f"{'-':>14}" for c in cells))
    for label in MASKS:
        cells = [passes[label].get(("OpenSsl" + suffix, size)) for suffix, size in columns]
        print(f"{'OpenSSL ' + label:34}" + "".join(f"{c / 1e6:14.0f}" if c else f"{'-':>14}"
                                                   for c in cells))


if __name__ == "__main__":
    main()
