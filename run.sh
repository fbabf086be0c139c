#!/usr/bin/env bash
# Installs missing packages, builds and starts QB 2009.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh
qb_install_packages
qb_build default
exec ./build/bin/qb09 "$@"
