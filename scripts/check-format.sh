#!/usr/bin/env bash
# Fails when a C or C++ source of the project is not as clang-format
# (.clang-format) writes it, and lists what it would change; run
# `clang-format -i` on the files it names.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || scripts/install-deps.sh --test
mapfile -t files < <(git ls-files '*.c' '*.cc' '*.h')
clang-format --dry-run -Werror "${files[@]}"
echo "clang-format: ${#files[@]} files as it writes them"
