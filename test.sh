#!/usr/bin/env bash
# Sets up, builds and runs every test: unit, gl and e2e (the last two under xvfb-run), then each
# fuzz target (the file readers, and the play of the songs read) briefly on its corpus (fuzz/run.sh).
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
# The end-to-end runs drive the real game through screenshots on a shared machine; one that
# fails is run once more before it counts as failed.
(cd build && ctest --output-on-failure -j "$(nproc)" -LE e2e &&
  ctest --output-on-failure -L e2e --repeat until-pass:2)
fuzz/run.sh "${KOBALTRIX_FUZZ_SECONDS:-30}"
