#!/usr/bin/env bash
# Runs the archive fuzzer for a bounded time from a freshly generated seed
# corpus, configuring and building build-fuzz first when needed.
#
#   fuzz/run_archive_fuzzer.sh [SECONDS] [BUILD_DIR]     (defaults: 120, build-fuzz)
#
# Crash inputs land in BUILD_DIR/fuzz-artifacts/; the exit status is the
# fuzzer's (0: nothing found).
set -euo pipefail

seconds="${1:-120}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${2:-$root/build-fuzz}"

if [ ! -x "$build/bin/archive_fuzzer" ] || [ ! -x "$build/bin/archive_fuzz_seeds" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DPACEMETER_BUILD_FUZZ=ON \
    -DPACEMETER_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j2 --target archive_fuzzer archive_fuzz_seeds >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/seeds" "$work/corpus" "$build/fuzz-artifacts"
"$build/bin/archive_fuzz_seeds" "$work/seeds"

# A damaged size field may legitimately ask for up to 4 GiB of address space
# at decompression (never touched beyond what the stream decodes to), so the
# per-allocation limit sits above that; resident memory stays capped at the
# default 2 GiB.
"$build/bin/archive_fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
  -malloc_limit_mb=4200 -rss_limit_mb=2048 -max_len=65536 \
  -artifact_prefix="$build/fuzz-artifacts/" "$work/corpus" "$work/seeds"
