#!/usr/bin/env bash
# The game starts on the song wheel with the demo library: the black band, the preview panel
# and the wheel are on screen. Right moves on, NEXT twice starts play, BACK from play returns to
# the wheel, and BACK on the wheel ends the game normally through the wipe.
source "$(dirname "$0")/support/common.bash"
e2e_make_program_folder "$1" "$2"

start_first_game "$PROGRAM" "$E2E_FOLDER/game.err"
sleep 4  # the loading pause (2 s), the first frames and the wheel sliding in

# brightness X Y: the brightest channel of one pixel of the game's window.
brightness() {
  import -window "$WINDOW" -crop "1x1+$1+$2" -depth 8 txt:- |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' |
    awk '{ m = $1; if ($2 > m) m = $2; if ($3 > m) m = $3; print m }'
}
[ "$(brightness 150 175)" -le 8 ] || fail "the band beside the panel is not black"
[ "$(brightness 320 100)" -gt 30 ] || fail "no background picture in the panel"
[ "$(brightness 370 295)" -gt 30 ] || fail "no current banner over the wheel"

press_keys "$WINDOW" Right
sleep 0.5
press_keys "$WINDOW" Return
sleep 1
press_keys "$WINDOW" Return
sleep 2
process_ended "$GAME_PID" && fail "the game ended on the way to play: $(cat "$GAME_STDERR")"
[ "$(brightness 320 100)" -le 8 ] || fail "the wheel's panel is still up: play did not start"
press_keys "$WINDOW" Escape
sleep 2.5
[ "$(brightness 150 175)" -le 8 ] || fail "BACK from play did not return to the wheel's black band"
[ "$(brightness 320 100)" -gt 30 ] || fail "BACK from play did not return to the wheel's panel"
press_keys "$WINDOW" Escape
wait_until 10 process_ended "$GAME_PID" || fail "BACK did not end the game: $(cat "$GAME_STDERR")"
wait_for_exit "$GAME_PID" 1
[ "$EXIT_CODE" -eq 0 ] || fail "BACK ended the game with $EXIT_CODE, not 0: $(cat "$GAME_STDERR")"
echo "PASS"
