#!/usr/bin/env bash
# Every fuzz target for a short while over its seed corpus (fuzz/corpus/):
# builds the clang fuzzing configuration into build-fuzz/ (or $BUILD_DIR)
# and runs fuzz/run_all.sh with $FUZZ_SECONDS (default 30) per target.
# Crashing inputs land in BUILD_DIR/fuzz-crashes; any finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
build_dir=${BUILD_DIR:-build-fuzz}
exec fuzz/run_all.sh "$build_dir" "${FUZZ_SECONDS:-30}" "$build_dir/fuzz-crashes"
