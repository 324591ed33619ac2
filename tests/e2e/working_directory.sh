#!/usr/bin/env bash
# Started from a directory without "Textures", the game makes its own folder current;
# started from one that has "Textures", it stays there.
source "$(dirname "$0")/support/common.bash"
e2e_make_program_folder "$1" "$2"

check_start_in() {
  local start=$1 expected working
  expected=$(cd "$2" && pwd -P)
  start_first_game "$start" "$E2E_FOLDER/game.err"
  working=$(readlink "/proc/$GAME_PID/cwd")
  [ "$working" = "$expected" ] || fail "started in $start, working in $working, not $expected"
  quit_game "$WINDOW" "$GAME_PID"
  [ "$EXIT_CODE" -eq 0 ] || fail "Alt+X ended the game with $EXIT_CODE, not 0"
}

elsewhere="$E2E_FOLDER/elsewhere"
mkdir -p "$elsewhere"
check_start_in "$elsewhere" "$PROGRAM"

own="$E2E_FOLDER/own data"
link_data_folders "$own"
check_start_in "$own" "$own"
echo "PASS"
