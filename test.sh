#!/usr/bin/env bash
# Sets up, builds and runs every test: unit, gl and e2e (the last two under xvfb-run), then each
# fuzz target of the file readers briefly on its corpus (fuzz/run.sh).
#   ./test.sh              all of that
#   ./test.sh --sanitize   the unit tests only, built with ASan and UBSan in build-sanitize/
set -euo pipefail
cd "$(dirname "$0")"
export SDL_AUDIODRIVER=dummy

if [ "${1:-}" = "--sanitize" ]; then
  KOBALTRIX_BUILD_DIR=build-sanitize scripts/setup.sh -DKOBALTRIX_SANITIZE=ON
  # Undefined behaviour fails the test that shows it instead of only being printed.
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
  cd build-sanitize
  ctest --output-on-failure -j "$(nproc)" -L unit
  exit 0
fi

scripts/setup.sh
(cd build && ctest --output-on-failure -j "$(nproc)")
fuzz/run.sh "${KOBALTRIX_FUZZ_SECONDS:-30}"
