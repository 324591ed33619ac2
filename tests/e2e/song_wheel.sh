#!/usr/bin/env bash
# From the title menu, GAME START, the game mode and the caution screen lead to the song wheel
# with the demo library: the black band, the preview panel and the wheel are on screen. Right
# moves on, NEXT twice starts play, BACK from play returns to the wheel, BACK on the wheel goes
# back to the game mode screen and from there to the title menu, whose EXIT ends the game.
source "$(dirname "$0")/support/common.bash"
source "$(dirname "$0")/support/screens.bash"
e2e_make_program_folder "$1" "$2"

# brightness X Y: the brightest channel of one pixel of the game's window.
brightness() {
  import -window "$WINDOW" -crop "1x1+$1+$2" -depth 8 txt:- |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' |
    awk '{ m = $1; if ($2 > m) m = $2; if ($3 > m) m = $3; print m }'
}
band_black() { [ "$(brightness 150 175)" -le 8 ]; }
panel_shown() { [ "$(brightness 320 100)" -gt 30 ]; }
banner_shown() { [ "$(brightness 370 295)" -gt 30 ]; }
wheel_shown() { band_black && panel_shown && banner_shown; }
play_started() { ! panel_shown; }
wheel_left() { ! band_black; }

start_first_game "$PROGRAM" "$E2E_FOLDER/game.err"
on_screen 20 TitleMenu
keys Return  # GAME START
on_screen 10 SelectGameMode
keys Return  # the game mode as it is
on_screen 10 Caution
on_screen 20 SelectSong
# The caution screen's two wipes, then the wheel sliding in.
wait_until 10 wheel_shown || {
  band_black || fail "the band beside the panel is not black"
  panel_shown || fail "no background picture in the panel"
  fail "no current banner over the wheel"
}

wheel_keys Right
keys Return
on_screen 10 SelectSteps
keys Return
on_screen 10 Dancing
wait_until 10 play_started || fail "the wheel's panel is still up: play did not start"
keys Escape  # pauses the song
wait_for_trace 10 "pause " "the song paused"
keys Up Return  # LEAVE SONG, the pause menu's last line
on_screen 10 SelectSong
wait_until 10 wheel_shown || {
  band_black || fail "BACK from play did not return to the wheel's black band"
  fail "BACK from play did not return to the wheel's panel"
}
keys Escape
on_screen 10 SelectGameMode
wait_until 10 wheel_left || fail "BACK on the wheel did not leave its black band"
keys Escape  # the game mode screen's BACK
on_screen 10 TitleMenu
keys Down Down Down Down Return  # EXIT
wait_until 10 process_ended "$GAME_PID" || fail "EXIT did not end the game: $(cat "$GAME_STDERR")"
wait_for_exit "$GAME_PID" 1
[ "$EXIT_CODE" -eq 0 ] || fail "EXIT ended the game with $EXIT_CODE, not 0: $(cat "$GAME_STDERR")"
echo "PASS"
