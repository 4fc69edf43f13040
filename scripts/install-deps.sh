#!/usr/bin/env bash
# Installs the Debian packages a build or a test run needs. Only missing
# packages are installed; nothing is downloaded from anywhere but the Debian
# archive.
#
#   scripts/install-deps.sh --build   building and running: the compiler,
#                                     CMake and the libraries the programs link
#   scripts/install-deps.sh --package that, and what making the .deb needs
#   scripts/install-deps.sh [--test]  all of that, and what the tests, the
#                                     benchmarks, the fuzzers, the .deb and CI use
#
# scripts/run.sh asks for --build, scripts/package.sh for --package,
# scripts/test.sh and every other CI step for --test.
#
# The 32-bit benchmark program (pacemeter_x86_32) needs Debian's multiarch:
# the i386 architecture is enabled and its -dev packages installed beside the
# native ones (--test only). When that cannot be done (no i386 packages
# reachable), one line says so and the rest goes on; the build then leaves
# the 32-bit program out.
set -euo pipefail

usage() {
  echo "usage: $0 [--build | --package | --test]" >&2
  exit 2
}
set_name=test
case $# in
  0) ;;
  1)
    case $1 in
      --build) set_name=build ;;
      --package) set_name=package ;;
      --test) set_name=test ;;
      *) usage ;;
    esac
    ;;
  *) usage ;;
esac

# Building and running: the launcher, the benchmark program, qbox and the
# asset archive (sqlite3 builds its device database). zstd, PCRE2 and
# Mbed TLS are the zstd, regex and aes workloads' libraries.
packages=(
  cmake make g++ pkg-config
  libbz2-dev libsqlite3-dev libjansson-dev libfmt-dev
  libzstd-dev libpcre2-dev liblua5.4-dev libexpat1-dev libjpeg62-turbo-dev
  libmbedtls-dev
  sqlite3
)
# Making the .deb.
packaging=(
    dpkg-dev file       # the .deb: dpkg-shlibdeps names the runtime libraries
    help2man            # the .deb: the manual page, made from --help
)
[ "$set_name" = build ] || packages+=("${packaging[@]}")
if [ "$set_name" = test ]; then
  packages+=(
    python3             # the end-to-end tests
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    libssl-dev          # tests and benchmarks only: a second SHA-1 to compare with
    clang libclang-rt-14-dev   # fuzzing and sanitizers
    clang-format               # scripts/check-format.sh
    llvm                # llvm-symbolizer: file and line in sanitizer reports
    bzip2 hyperfine
    p7zip-full sysbench # bench/repeatability_vs.sh: two well-known benchmarks beside ours
    lintian man-db bash-completion   # the .deb checked: lintian, man -l, completion
    chromium chromium-driver python3-selenium   # the HTML report in a real browser
    ansible             # contrib/ansible, tested on this machine over a local connection
  )
fi
# What the 32-bit build of the library, its tests and the benchmark program
# link. fmt is used header-only, but its CMake package files are installed
# per architecture.
packages_i386=(
  g++-multilib
  libbz2-dev:i386 libsqlite3-dev:i386 libjansson-dev:i386 libfmt-dev:i386
  libzstd-dev:i386 libpcre2-dev:i386
  liblua5.4-dev:i386 libexpat1-dev:i386 libjpeg62-turbo-dev:i386
  libmbedtls-dev:i386
  libgtest-dev:i386 libgmock-dev:i386
  libssl-dev:i386     # tests only: the SHA-1 comparison
  libgtest-dev:i386 libgmock-dev:i386
)

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'ok installed'
}

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# Waits for another apt run on the machine instead of failing at once.
apt_options=(-o DPkg::Lock::Timeout=600)
updated=no
apt_update() {
  if [ "$updated" = no ]; then
    $sudo apt-get "${apt_options[@]}" update -qq || true
    updated=yes
  fi
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt_update
  $sudo apt-get "${apt_options[@]}" install -y -qq "${missing[@]}"
fi

[ "$set_name" = test ] || exit 0

missing_i386=()
for p in "${packages_i386[@]}"; do
  installed "$p" || missing_i386+=("$p")
done
skip_32() {
  echo "32-bit build skipped: $1 (pacemeter_x86_32 will not be built)"
  exit 0
}
if [ ${#missing_i386[@]} -gt 0 ]; then
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386 || skip_32 "cannot enable the i386 architecture"
    updated=no
  fi
  apt_update
  echo "Installing for the 32-bit build: ${missing_i386[*]}"
  $sudo apt-get "${apt_options[@]}" install -y -qq "${missing_i386[@]}" ||
    skip_32 "the i386 packages could not be installed"
fi

# Some kernels run no 32-bit programs (built without IA-32 emulation, or
# booted with ia32_emulation=off). The 32-bit build's tools and tests then
# run under QEMU's user-mode emulator; the i386 dynamic loader, an i386
# program itself, tells.
if ! /lib/ld-linux.so.2 --version >/dev/null 2>&1 && ! installed qemu-user; then
  apt_update
  echo "This kernel runs no 32-bit programs; installing qemu-user for the 32-bit tests"
  $sudo apt-get "${apt_options[@]}" install -y -qq --no-install-recommends qemu-user ||
    echo "32-bit tests skipped: qemu-user could not be installed"
fi
