#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the benchmarks and the
# fuzzers need. Only missing packages are installed; nothing is downloaded
# from anywhere but the Debian archive.
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  libbz2-dev libsqlite3-dev libjansson-dev libfmt-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libssl-dev          # tests and benchmarks only: a second SHA-1 to compare with
  clang libclang-rt-14-dev   # fuzzing and sanitizers
  llvm                # llvm-symbolizer: file and line in sanitizer reports
  sqlite3 bzip2 hyperfine
  dpkg-dev file       # the .deb: dpkg-shlibdeps names the runtime libraries
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq || true
$sudo apt-get install -y -qq "${missing[@]}"
