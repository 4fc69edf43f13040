#!/usr/bin/env bash
# Builds the fuzzing configuration and runs every fuzz target (or the ones
# named) for a given time each, one after the other, from its seed corpus.
#
#   fuzz/run_all.sh [BUILD_DIR] [SECONDS_PER_TARGET] [CRASH_DIR] [TARGET...]
#
#   BUILD_DIR           clang build folder, configured when it has no cache
#                       yet (default: build-fuzz in the repository)
#   SECONDS_PER_TARGET  how long each target runs (default: 60)
#   CRASH_DIR           where crashing inputs are written, as
#                       <target>-crash-<hash> (default: BUILD_DIR/fuzz-crashes)
#   TARGET              archive_fuzzer, catalog_fuzzer, ... (default: all)
#
# $LIBFUZZER_FLAGS goes to every target as further flags, for example
# LIBFUZZER_FLAGS=-runs=10000000 to stop a target at ten million executions.
#
# The seeds in fuzz/corpus/<name>/ (for <name>_fuzzer) are read, never
# written; what a target finds new goes to BUILD_DIR/fuzz-corpus/<name>/ and
# is the starting point of the next run. Each target's output is kept in
# BUILD_DIR/fuzz-logs/<target>.log. Prints one line per target (executions,
# executions per second, new corpus entries, result); the exit status is 0
# when no target found anything. Relative folders are taken from the
# current directory.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath -m "${1:-$root/build-fuzz}")"
seconds="${2:-60}"
crashes="$(realpath -m "${3:-$build/fuzz-crashes}")"
shift $(($# < 3 ? $# : 3))
if ! [[ "$seconds" =~ ^[0-9]+$ ]]; then
  echo "$(basename "$0"): SECONDS_PER_TARGET must be a whole number, not '$seconds'" >&2
  echo "usage: $(basename "$0") [BUILD_DIR] [SECONDS_PER_TARGET] [CRASH_DIR] [TARGET...]" >&2
  exit 2
fi

# Every target with the libFuzzer flags it needs beyond the common ones.
declare -A target_flags=(
  [archive_fuzzer]="-max_len=8192"
  [catalog_fuzzer]="-max_len=24576 -dict=$root/fuzz/catalog.dict"
  [cpuinfo_fuzzer]="-max_len=8192"
  [device_database_fuzzer]="-max_len=24576"
  [key_value_fuzzer]="-max_len=2048"
  [linux_platform_fuzzer]="-max_len=2048"
  [sha1_fuzzer]="-max_len=4096"
  [smbios_entry_point_fuzzer]="-max_len=2048"
  [smbios_table_fuzzer]="-max_len=4096"
  [string_util_fuzzer]="-max_len=4096"
  [utf8_fuzzer]="-max_len=1024"
  [wrap_text_fuzzer]="-max_len=4096"
  [run_document_fuzzer]="-max_len=16384"
  [options_fuzzer]="-max_len=1024"
  [proc_stat_fuzzer]="-max_len=4096"
)
# A target written but left out of the list above would never run.
for source in "$root"/fuzz/*_fuzzer.cc; do
  listed=$(basename "$source" .cc)
  if [ -z "${target_flags[$listed]+set}" ]; then
    echo "$(basename "$0"): $listed is not in its list of targets" >&2
    exit 2
  fi
done
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(printf '%s\n' "${!target_flags[@]}" | sort)
fi
for target in "${targets[@]}"; do
  if [ -z "${target_flags[$target]+set}" ]; then
    echo "$(basename "$0"): unknown target '$target'" >&2
    exit 2
  fi
done

if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DPACEMETER_BUILD_FUZZ=ON \
    -DPACEMETER_BUILD_TESTS=OFF >/dev/null
fi
# Everything the configuration has, so a target that no longer builds or
# links is noticed here.
cmake --build "$build" -j2 >/dev/null
mkdir -p "$crashes" "$build/fuzz-logs"

# A finding stops the target at once; UBSan's reports are findings too.
export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"

status=0
printf '%-26s %12s %10s %6s  %s\n' target executions "exec/s" new result
for target in "${targets[@]}"; do
  name="${target%_fuzzer}"
  corpus="$build/fuzz-corpus/$name"
  log="$build/fuzz-logs/$target.log"
  mkdir -p "$corpus"
  # shellcheck disable=SC2086  # the flags are words
  if "$build/bin/$target" "$corpus" "$root/fuzz/corpus/$name" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$crashes/$target-" ${target_flags[$target]} ${LIBFUZZER_FLAGS:-} \
      >"$log" 2>&1; then
    result=ok
  else
    result="FOUND SOMETHING (see $log)"
    status=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  added=$(sed -n 's/^stat::new_units_added: *//p' "$log" | tail -1)
  printf '%-26s %12s %10s %6s  %s\n' "$target" "${runs:--}" "${rate:--}" "${added:--}" "$result"
done
exit $status
