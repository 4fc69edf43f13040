#!/usr/bin/env bash
# Builds the Debian package: installs what building and packing need (the
# manual page comes from help2man, the dependencies from dpkg-shlibdeps),
# builds into build/ (or $BUILD_DIR) and packs
# build/packages/pacemeter_<version>_amd64.deb with CPack. The package holds
# pacemeter_x86_32 when the build has it (the i386 libraries that
# scripts/install-deps.sh --test installs).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
scripts/install-deps.sh --package
# A new build folder is configured without the tests, which packing does
# not need; an existing one keeps its settings.
if [ -f "$build_dir/CMakeCache.txt" ]; then
  scripts/build.sh
else
  scripts/build.sh -DPACEMETER_BUILD_TESTS=OFF
fi
cpack --config "$build_dir/CPackConfig.cmake" -B "$build_dir/packages" >/dev/null
ls "$build_dir"/packages/pacemeter_*.deb
