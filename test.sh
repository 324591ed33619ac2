#!/usr/bin/env bash
# Sets up, builds and runs every test: unit, gl and e2e (the last two each on an Xvfb of its own),
# then each fuzz target (the file readers, and the play of the songs read) briefly on its corpus
# (fuzz/run.sh).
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
# The end-to-end tests run side by side, each on its own X server, sound server and folder, on
# half the cores: each game draws on two of them, and the timed plays judge to the millisecond.
(cd build && ctest --output-on-failure -j "$(nproc)" -LE e2e &&
  ctest --output-on-failure -j "$(( $(nproc) > 3 ? $(nproc) / 2 : 2 ))" -L e2e)
fuzz/run.sh "${KOBALTRIX_FUZZ_SECONDS:-30}"
