#!/usr/bin/env bash
# Builds catalog_fuzzer with clang in build-fuzz/ (or $FUZZ_BUILD_DIR) and
# runs it for a bounded time: run_catalog_fuzzer.sh [seconds, default 300]
# [extra libFuzzer flags...]. The corpus starts from the shipped catalogs and
# grows in build-fuzz/corpus/catalog; crashes land in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
shift || true
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -DPACEMETER_BUILD_FUZZ=ON \
  -DPACEMETER_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j2 --target catalog_fuzzer

corpus="$build_dir/corpus/catalog"
findings="$build_dir/findings"
mkdir -p "$corpus" "$findings"
cp data/l10n/*.json "$corpus/"
printf '{"a": "x $1 $$2 $", "b": null}' >"$corpus/seed_placeholders.json"
printf '[1, 2]' >"$corpus/seed_array.json"

exec "$build_dir/bin/catalog_fuzzer" "$corpus" -dict=fuzz/catalog.dict \
  -max_total_time="$seconds" -max_len=24576 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$findings/" -print_final_stats=1 "$@"
