#!/usr/bin/env bash
# Sets up, builds and runs every test: unit, gl and e2e (the last two under xvfb-run).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
export SDL_AUDIODRIVER=dummy
cd build
ctest --output-on-failure -j "$(nproc)"
