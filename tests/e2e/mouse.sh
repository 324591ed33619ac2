#!/usr/bin/env bash
# The menus by mouse alone in a window wider than 4:3 (bars left and right): a click on CONFIGURE
# PADS, on a cell and a key assigns it; back on the title, GAME START, a click on the single mode's
# picture, the mouse wheel turns the song wheel a song a notch and a click on the middle banner
# chooses that song. Each step is waited for in the trace.
source "$(dirname "$0")/support/common.bash"
e2e_make_program_folder "$1" "$2"
e2e_start_trace "$E2E_FOLDER/trace"

# click X Y: the left button at the picture's point (640 x 480) of a 1000 x 600 window, whose
# picture is 800 x 600 from x 100.
click() {
  xdotool windowfocus --sync "$WINDOW"
  xdotool mousemove --window "$WINDOW" --sync $((100 + $1 * 5 / 4)) $(($2 * 5 / 4))
  sleep 0.2
  xdotool click 1
}

start_first_game "$PROGRAM" "$E2E_FOLDER/first.err"
xdotool windowsize "$WINDOW" 1000 600
wait_for_trace 10 "screen TitleMenu"
sleep 2  # the title's wipe opens
click 320 296  # CONFIGURE PADS
wait_for_trace 5 "mouse click 320.0 296.0 1" "the click on CONFIGURE PADS placed through the letterbox"
wait_for_trace 5 "screen ConfigurePads"
click 505 186  # player 2's Down
wait_for_trace 5 "menu pads 2 2 1" "player 2's Down armed by a click"
press_keys "$WINDOW" x
wait_for_trace 5 "menu pads 2 2 0"
wait_until 5 grep -qx "Key X=1-2" "$PROGRAM/Kobaltrix.ini" || fail "X was not saved for player 2's Down"
press_keys "$WINDOW" Escape
wait_for_trace 5 "screen TitleMenu"
sleep 2
click 320 262  # GAME START
wait_for_trace 5 "screen SelectGameMode"
sleep 1
click 128 350  # the single mode's picture
wait_for_trace 5 "screen Caution"
wait_for_trace 10 "screen SelectSong"
wait_for_trace 5 "wheel " && first=$TRACE_TEXT
xdotool mousemove --window "$WINDOW" --sync 500 400
xdotool click 5  # the wheel turned towards the player
wait_for_trace 5 "mouse wheel [0-9.]+ [0-9.]+ -1"
wait_for_trace 5 "wheel " && second=$TRACE_TEXT
[ "$first" != "$second" ] || fail "the mouse wheel did not turn the song wheel ($first)"
click 370 295  # the middle banner
wait_for_trace 5 "screen SelectSteps" "the click on the middle banner choosing its song"
quit_game "$WINDOW" "$GAME_PID"
echo "PASS"
