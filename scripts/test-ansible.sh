#!/usr/bin/env bash
# The fleet playbook (contrib/ansible/) against this machine alone, over a
# local connection: builds the .deb from build/ (or $BUILD_DIR), installs it
# with the playbook, runs a quick benchmark, imports the result and writes
# the report. A package that was not installed before is removed again.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
exec contrib/ansible/test-local.sh "${BUILD_DIR:-build}"
