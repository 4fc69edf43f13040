#!/usr/bin/env bash
# Set-up and main job: installs what is missing, builds, and runs the launcher
# build/bin/pacemeter with the arguments given here.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh -DPACEMETER_BUILD_TESTS=OFF
exec build/bin/pacemeter "$@"
