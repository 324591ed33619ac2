#!/usr/bin/env bash
# The window has a fixed 640 x 480 client area; F4 and Alt+Enter each toggle full screen and
# the choice is saved to "Kobaltrix.ini" at once; Alt+X ends the game with 0.
source "$(dirname "$0")/support/common.bash"
e2e_make_program_folder "$1" "$2"
ini="$PROGRAM/Kobaltrix.ini"

start_first_game "$PROGRAM" "$E2E_FOLDER/game.err"
hints=$(xprop -id "$WINDOW" WM_NORMAL_HINTS)
grep -q "minimum size: 640 by 480" <<<"$hints" || fail "minimum size is not 640 x 480: $hints"
grep -q "maximum size: 640 by 480" <<<"$hints" || fail "the window can be resized: $hints"

saved_fullscreen() {
  grep -qx "IsFullscreen=$1" "$ini" 2>/dev/null
}
wait_until 10 saved_fullscreen 0 || fail "start-up did not save the windowed mode"
press_keys "$WINDOW" F4
wait_until 5 saved_fullscreen 1 || fail "F4 did not switch to full screen and save it"
press_keys "$WINDOW" alt+Return
wait_until 5 saved_fullscreen 0 || fail "Alt+Enter did not switch back and save it"

quit_game "$WINDOW" "$GAME_PID"
[ "$EXIT_CODE" -eq 0 ] || fail "Alt+X ended the game with $EXIT_CODE, not 0"
saved_fullscreen 0 || fail "the saved mode changed at exit: $(cat "$ini")"
echo "PASS"
