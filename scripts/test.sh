#!/usr/bin/env bash
# Set-up and every test: installs what is missing, builds with the tests and
# runs them all under CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh -DPACEMETER_BUILD_TESTS=ON
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "$(nproc)"
