#!/usr/bin/env bash
# Every test in the 32-bit x86 build: configures the "x86-32" preset
# (build-x86-32/, cmake/toolchains/i686-linux-gnu.cmake), builds the library,
# the tools and all test programs with -m32 and runs them under CTest.
#
# When this machine cannot build or run 32-bit programs, it says why and
# that the 32-bit tests were skipped, and exits 0. On a kernel that runs no
# 32-bit programs the toolchain file runs them under qemu-i386, and the tests
# that start built programs skip. This script registers no binfmt_misc
# handler (scripts/binfmt-i386.sh) for them: under it those tests run, and
# 18 of them fail on what QEMU's user mode does differently (argv[0] given
# as the full path, signals, the processor features the emulator reports).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test

skip() {
  echo "32-bit tests skipped: $1"
  exit 0
}
probe_dir=$(mktemp -d)
trap 'rm -rf "$probe_dir"' EXIT
# The main build's own check (cmake/x86_32.cmake) on the same probe.
if ! g++ -m32 cmake/x86_32_probe.cc -o "$probe_dir/probe" -lbz2 -lsqlite3 -ljansson -lzstd \
  -lpcre2-8 -llua5.4 -lexpat -ljpeg -lmbedcrypto >"$probe_dir/log" 2>&1; then
  skip "g++ -m32 cannot link against the i386 bzip2, SQLite, jansson, zstd, PCRE2, Lua, Expat, libjpeg and Mbed TLS libraries ($(head -n 1 "$probe_dir/log"))"
fi
if ! "$probe_dir/probe" 2>/dev/null; then
  command -v qemu-i386 >/dev/null ||
    skip "this kernel runs no 32-bit programs and qemu-i386 (Debian's qemu-user) is not installed"
  echo "This kernel runs no 32-bit programs: the 32-bit tests run under qemu-i386."
fi

cmake --preset x86-32 >/dev/null
cmake --build --preset x86-32 -j "$(nproc)"
ctest --preset x86-32 -j "$(nproc)"
