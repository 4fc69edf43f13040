#!/usr/bin/env bash
# The concurrency tests (CTest label "concurrency", tests/concurrency/) under
# ThreadSanitizer: the "tsan" preset of CMakePresets.json (clang,
# build-tsan/), which builds only those programs and runs only that label
# with the preset's TSAN_OPTIONS. A reported race fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$(nproc)"
ctest --preset tsan -j "$(nproc)"
