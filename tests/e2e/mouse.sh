#!/usr/bin/env bash
# The menus by mouse alone in a window wider than 4:3 (bars left and right): a click on CONFIGURE
# PADS, on a cell and a key assigns it; back on the title, GAME START, a click on the single mode's
# picture, the mouse wheel turns the song wheel a song a notch and a click on the middle banner
# chooses that song. Each step is waited for in the trace.
source "$(dirname "$0")/support/common.bash"
e2e_make_program_folder "$1" "$2"
e2e_start_trace "$E2E_FOLDER/trace"

# point X Y: the pointer at the picture's point (640 x 480) of a 1000 x 600 window, whose picture
# is 800 x 600 from x 100. click X Y: the left button there.
point() {
  xdotool windowfocus --sync "$WINDOW"
  xdotool mousemove --window "$WINDOW" --sync $((100 + $1 * 5 / 4)) $(($2 * 5 / 4))
}
click() {
  point "$1" "$2"
  xdotool click 1
}
# click_until X Y PATTERN WHAT: the click given again until the trace shows PATTERN (what it
# was for): pictures slide in with their screen, and a click before they stand is taken by none.
click_until() {
  local x=$1 y=$2 pattern=$3 what=$4 deadline=$((SECONDS + 10))
  until [ -n "$(trace_line_after "$TRACE_SEEN" "$pattern")" ]; do
    [ "$SECONDS" -ge "$deadline" ] && fail "no $what"
    click "$x" "$y"
    for _ in 1 2 3 4 5 6 7 8 9 10; do  # half a second for its line, polled
      [ -n "$(trace_line_after "$TRACE_SEEN" "$pattern")" ] && break
      sleep 0.05
    done
  done
  wait_for_trace 1 "$pattern" "$what"
}
# hover_title LINE X Y: the pointer moved onto the title menu's line until the menu takes it (its
# cursor line in the trace): the lines come in with the title's wipe, and until they are in place
# the pointer is over none of them.
hover_title() {
  local line=$1 x=$2 y=$3 nudge=0 deadline=$((SECONDS + 10))
  trace_skip
  until [ -n "$(trace_line_after "$TRACE_SEEN" "menu title $line\$")" ]; do
    [ "$SECONDS" -ge "$deadline" ] && fail "the title menu did not take the pointer on line $line"
    nudge=$((1 - nudge))
    point "$x" "$((y + nudge))"  # a move each time: a pixel down, then back
    sleep 0.05  # the poll's interval, as wait_for_trace's
  done
}

start_first_game "$PROGRAM" "$E2E_FOLDER/first.err"
xdotool windowsize "$WINDOW" 1000 600
wait_for_trace 10 "screen TitleMenu"
hover_title 1 320 296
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
hover_title 1 320 296  # the lines in place (the cursor came back on GAME START)
click 320 262  # GAME START
wait_for_trace 5 "screen SelectGameMode"
click_until 128 350 "screen Caution" "click on the single mode's picture taken"
wait_for_trace 10 "screen SelectSong"
wait_for_trace 5 "wheel " && first=$TRACE_TEXT
xdotool mousemove --window "$WINDOW" --sync 500 400
xdotool click 5  # the wheel turned towards the player
wait_for_trace 5 "mouse wheel [0-9.]+ [0-9.]+ -1"
wait_for_trace 5 "wheel " && second=$TRACE_TEXT
[ "$first" != "$second" ] || fail "the mouse wheel did not turn the song wheel ($first)"
click_until 370 295 "screen SelectSteps" "click on the middle banner choosing its song"
quit_game "$WINDOW" "$GAME_PID"
echo "PASS"
