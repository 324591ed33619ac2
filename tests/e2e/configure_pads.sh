#!/usr/bin/env bash
# The pad configuration as a player uses it: from the title menu, CONFIGURE PADS, assign the key
# Z to pad 1's Left, back to the title menu, EXIT; "Kobaltrix.ini" holds Z's entry. In the next
# run Z is pad 1's Left: on the game mode screen Right and then Z return the mode to single, as
# the arrow key Left would.
source "$(dirname "$0")/support/common.bash"
source "$(dirname "$0")/support/screens.bash"
e2e_make_program_folder "$1" "$2"
ini="$PROGRAM/Kobaltrix.ini"
shots="$E2E_FOLDER/shots"
mkdir -p "$shots"
z_entry="Key Z=0-0"  # Z by its name, then pad 1's Left

# How much redder than green a rectangle of the window is on average (-1 to 1): WIDTHxHEIGHT+X+Y.
redness() {
  import -window "$WINDOW" -crop "$1" +repage -format "%[fx:mean.r - mean.g]" info:
}

# The second dancer, in pink, stands at x 389 only in versus; otherwise its torso's place
# (x 383 to 399, y 151 to 169) shows the blue movie behind.
second_dancer_shown() {
  local red
  red=$(redness 16x18+383+151)
  awk -v a="$red" 'BEGIN { exit !(a > 0.3) }'
}

start_first_game "$PROGRAM" "$E2E_FOLDER/first.err"
on_screen 20 TitleMenu
keys Down Return  # CONFIGURE PADS
on_screen 10 ConfigurePads
keys Return  # arm pad 1's Left (where the cursor starts)
wait_for_trace 5 "menu pads 1 0 1" "pad 1's Left waiting for a key"
keys z
wait_for_trace 5 "menu pads 1 0 0" "Z taken for pad 1's Left"
grep -qx "$z_entry" "$ini" || fail "Z was not saved for pad 1's Left: $(cat "$ini" 2>/dev/null)"
keys Escape  # back to the title menu
on_screen 10 TitleMenu
keys Down Down Down Down Return  # EXIT
wait_for_exit "$GAME_PID" 10
[ "$EXIT_CODE" -eq 0 ] || fail "EXIT ended the game with $EXIT_CODE: $(cat "$E2E_FOLDER/first.err")"
grep -qx "$z_entry" "$ini" || fail "the entry for Z is gone after EXIT: $(cat "$ini")"

start_first_game "$PROGRAM" "$E2E_FOLDER/second.err"
on_screen 20 TitleMenu
keys Return  # GAME START
on_screen 10 SelectGameMode
expect 10 "the game mode screen" mode_shown
second_dancer_shown && fail "the game mode screen does not start at single"
# Single, then Right to six panels, Z back to single, two more Rights reach versus. Were Z not
# Left, the two Rights would end on double, without the second dancer.
keys Right z Right Right
wait_until 5 second_dancer_shown || fail "Right, Z, Right, Right did not reach versus: Z is not pad 1's Left"
quit_game "$WINDOW" "$GAME_PID"
echo "PASS"
