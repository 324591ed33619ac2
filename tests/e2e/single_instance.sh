#!/usr/bin/env bash
# The game opens its window; a second copy shows the "Fatal Error" box, names the reason on
# standard error and exits with 1 without opening a window; Alt+X ends the first with 0.
source "$(dirname "$0")/support/common.bash"
e2e_make_program_folder "$1" "$2"

start_first_game "$PROGRAM" "$E2E_FOLDER/first.err"
first=$GAME_PID
window=$WINDOW
geometry=$(xwininfo -id "$window")
grep -q "Width: 640" <<<"$geometry" || fail "window is not 640 wide: $geometry"
grep -q "Height: 480" <<<"$geometry" || fail "window is not 480 high: $geometry"

start_game "$PROGRAM" "$E2E_FOLDER/second.err"
second=$GAME_PID
wait_for_window "Fatal Error" 5
box=$WINDOW
kill -0 "$second" 2>/dev/null || fail "the second copy ended before its box was dismissed"
[ "$(window_ids_titled Kobaltrix | wc -l)" -eq 1 ] || fail "the second copy opened a window"
dismiss_box "$box"
wait_for_exit "$second" 5
[ "$EXIT_CODE" -eq 1 ] || fail "second copy exited with $EXIT_CODE, not 1"
errors=$(cat "$E2E_FOLDER/second.err")
grep -q "Kobaltrix is already running!" <<<"$errors" || fail "stderr of the second copy: $errors"
grep -Eq '^Kobaltrix\.cpp\([0-9]+\)$' <<<"$errors" || fail "no source file and line in: $errors"

kill -0 "$first" 2>/dev/null || fail "the first copy ended"
quit_game "$window" "$first"
[ "$EXIT_CODE" -eq 0 ] || fail "Alt+X ended the game with $EXIT_CODE, not 0"
echo "PASS"
