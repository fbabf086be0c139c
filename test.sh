#!/usr/bin/env bash
# Installs missing packages, builds and runs every test. Fails when any test fails.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh
qb_install_packages
preset="${QB_PRESET:-default}"
qb_build "$preset"
export QT_QPA_PLATFORM=offscreen
ctest --preset "$preset" -j "$(nproc)" --timeout 600
