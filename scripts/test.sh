#!/usr/bin/env bash
# Set-up and every test: installs what is missing, builds with the tests and
# the benchmarks and runs every test under CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
# The benchmarks are built too (build/bench/), so a change that breaks one
# fails here rather than when someone next measures.
scripts/build.sh -DPACEMETER_BUILD_TESTS=ON -DPACEMETER_BUILD_BENCH=ON
# The --arch 32 tests start pacemeter_x86_32: on a kernel that runs no 32-bit
# programs, through QEMU for this run only (scripts/binfmt-i386.sh).
binfmt_undo=$(scripts/binfmt-i386.sh register)
trap 'scripts/binfmt-i386.sh unregister $binfmt_undo' EXIT
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "$(nproc)"
