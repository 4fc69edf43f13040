#!/usr/bin/env bash
# Every test in the AddressSanitizer and UBSan configuration: the
# "sanitizer" preset of CMakePresets.json (build-asan/), built whole and run
# under CTest with the preset's ASAN_OPTIONS and UBSAN_OPTIONS. The first
# sanitizer report ends the program that made it, so it fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
cmake --preset sanitizer >/dev/null
cmake --build --preset sanitizer -j "$(nproc)"
ctest --preset sanitizer -j "$(nproc)"
