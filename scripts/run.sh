#!/usr/bin/env bash
# Set-up and main job: installs what building and running need, builds, and
# runs the launcher build/bin/pacemeter with the arguments given here. The
# test tools and the i386 libraries are scripts/test.sh's: without them
# pacemeter_x86_32 is not built and `--arch 32` says so.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --build
scripts/build.sh -DPACEMETER_BUILD_TESTS=OFF
exec build/bin/pacemeter "$@"
