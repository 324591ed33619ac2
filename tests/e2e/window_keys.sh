#!/usr/bin/env bash
# The window can be resized (down to 320 x 240, no maximum); the size the player gave it is kept
# in "Kobaltrix.ini" and the next start opens at it. F4 and Alt+Enter each toggle full screen and
# the choice is saved to "Kobaltrix.ini" at once; back from full screen the window has the size
# it had. Alt+X ends the game with 0.
source "$(dirname "$0")/support/common.bash"
e2e_make_program_folder "$1" "$2"
ini="$PROGRAM/Kobaltrix.ini"

# The window's client size as the X server has it: "WIDTHxHEIGHT".
window_size() {
  xwininfo -id "$WINDOW" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'
}
has_size() {
  [ "$(window_size)" = "$1" ]
}

start_first_game "$PROGRAM" "$E2E_FOLDER/game.err"
hints=$(xprop -id "$WINDOW" WM_NORMAL_HINTS)
grep -q "minimum size: 320 by 240" <<<"$hints" || fail "minimum size is not 320 x 240: $hints"
if grep -q "maximum size" <<<"$hints"; then fail "the window cannot be resized freely: $hints"; fi

saved_fullscreen() {
  grep -qx "IsFullscreen=$1" "$ini" 2>/dev/null
}
wait_until 10 saved_fullscreen 0 || fail "start-up did not save the windowed mode"
xdotool windowsize "$WINDOW" 1280 720
wait_until 5 has_size 1280x720 || fail "the window did not take 1280 x 720: $(window_size)"
press_keys "$WINDOW" F4
wait_until 5 saved_fullscreen 1 || fail "F4 did not switch to full screen and save it"
press_keys "$WINDOW" alt+Return
wait_until 5 saved_fullscreen 0 || fail "Alt+Enter did not switch back and save it"
wait_until 5 has_size 1280x720 || fail "back from full screen the window is $(window_size), not 1280x720"

quit_game "$WINDOW" "$GAME_PID"
[ "$EXIT_CODE" -eq 0 ] || fail "Alt+X ended the game with $EXIT_CODE, not 0"
saved_fullscreen 0 || fail "the saved mode changed at exit: $(cat "$ini")"
grep -qx "Width=1280" "$ini" && grep -qx "Height=720" "$ini" || fail "the window's size was not kept: $(cat "$ini")"

start_first_game "$PROGRAM" "$E2E_FOLDER/again.err"
wait_until 5 has_size 1280x720 || fail "the next start opened at $(window_size), not the kept 1280x720"
quit_game "$WINDOW" "$GAME_PID"
echo "PASS"
