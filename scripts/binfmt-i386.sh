#!/usr/bin/env bash
# Lets this kernel run 32-bit x86 programs through QEMU when it cannot run
# them itself (built without IA-32 emulation, or booted with
# ia32_emulation=off), so that the tests of pacemeter_x86_32 run instead of
# skipping. The handler goes through binfmt_misc, as Debian's
# qemu-user-binfmt registers its emulators; the test scripts add it for
# their run and take it away again:
#
#   undo=$(scripts/binfmt-i386.sh register)
#   trap 'scripts/binfmt-i386.sh unregister $undo' EXIT
#
# `register` does nothing when 32-bit programs already run (natively, or
# through a handler someone else registered). Otherwise it mounts binfmt_misc
# if need be and registers qemu-i386 (the static one of qemu-user-static when
# it is there) under the name pacemeter-qemu-i386, with the F flag, so the
# kernel keeps the emulator open and finds it in any mount namespace. It
# prints what it did as words for `unregister`: "entry", "mount", both or
# nothing. When it cannot (no root, no qemu-i386, a kernel or container that
# refuses binfmt_misc) it says why on standard error, prints nothing and
# ends with status 0: the tests then skip, or fail where
# PACEMETER_REQUIRE_32BIT=1 asks for the 32-bit tests to run.
#
# `unregister WORDS` removes only what `register` said it added.
set -uo pipefail

readonly kMount=/proc/sys/fs/binfmt_misc
readonly kName=pacemeter-qemu-i386
# An i386 executable or shared object (ELF32, little-endian, machine 3), as
# Debian's qemu-user-binfmt matches it.
readonly kMagic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
readonly kMask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'

# The i386 dynamic loader is an i386 program that every machine able to
# build the 32-bit program has (libc6-i386); it answers --version when the
# kernel can run it, however it does.
runs_i386() {
  [ -x /lib/ld-linux.so.2 ] && /lib/ld-linux.so.2 --version >/dev/null 2>&1
}

say() {
  echo "binfmt-i386: $*" >&2
}

register() {
  if runs_i386; then
    return 0
  fi
  if [ ! -e /lib/ld-linux.so.2 ]; then
    say "no /lib/ld-linux.so.2 to try 32-bit programs with (libc6-i386 is not installed)"
    return 0
  fi
  local emulator
  emulator=$(command -v qemu-i386-static || command -v qemu-i386 || true)
  if [ -z "$emulator" ]; then
    say "this kernel runs no 32-bit programs and qemu-i386 (qemu-user) is not installed"
    return 0
  fi
  if [ "$(id -u)" -ne 0 ]; then
    say "this kernel runs no 32-bit programs; registering qemu-i386 with binfmt_misc needs root"
    return 0
  fi
  local undo=()
  if [ ! -e "$kMount/register" ]; then
    if ! mount -t binfmt_misc binfmt_misc "$kMount" 2>/dev/null; then
      say "this kernel runs no 32-bit programs and binfmt_misc cannot be mounted at $kMount"
      return 0
    fi
    undo+=(mount)
  fi
  if [ -e "$kMount/$kName" ]; then
    # Left by a run that did not finish: take it over, as this run's own.
    echo -1 >"$kMount/$kName" 2>/dev/null
  fi
  if ! printf ':%s:M::%s:%s:%s:F\n' "$kName" "$kMagic" "$kMask" "$emulator" \
      >"$kMount/register" 2>/dev/null; then
    say "binfmt_misc refused the handler for $emulator"
    unregister "${undo[@]}"
    return 0
  fi
  undo=(entry "${undo[@]}")
  if [ "$(cat "$kMount/status" 2>/dev/null)" != enabled ] || ! runs_i386; then
    say "qemu-i386 is registered, but 32-bit programs still do not run"
    unregister "${undo[@]}"
    return 0
  fi
  say "32-bit programs run through $emulator (binfmt_misc entry $kName)"
  echo "${undo[*]}"
}

unregister() {
  local word
  for word in "$@"; do
    case $word in
      entry) [ -e "$kMount/$kName" ] && echo -1 >"$kMount/$kName" ;;
      mount) umount "$kMount" 2>/dev/null ;;
    esac
  done
  return 0
}

case ${1:-} in
  register) register ;;
  unregister) shift; unregister "$@" ;;
  *)
    echo "usage: $0 register | unregister [entry] [mount]" >&2
    exit 2
    ;;
esac
