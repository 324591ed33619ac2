#!/usr/bin/env bash
# The whole road as a player walks it: the title menu, GAME START, the game mode screen, the
# caution screen, the song wheel (a move to the next song, the next group, the next sort order),
# the steps selection, NEXT held into the player options, the song options with Fail set to OFF,
# the shortest demo song ("Kobaltrix Theme") played without a single press to its cleared ending,
# the results, NEXT back to the wheel (standing on the song just played), BACK to the game mode
# screen, BACK to the title menu and EXIT with code 0. Every screen is recognised by its own
# colours at fixed places: headers, badges, highlight boxes and pictures that no other screen on
# the road shows there.
source "$(dirname "$0")/support/common.bash"
source "$(dirname "$0")/support/screens.bash"
e2e_make_program_folder "$1" "$2"
shots="$E2E_FOLDER/shots"
mkdir -p "$shots"

# The keyboard has no diagonal arrows, so the wheel's sort change (pad 1's Up-Right) gets a key
# of its own as a player would set it up on the pad configuration: E, and Q for Up-Left.
printf '[Input]\n0-16=0-1\n0-18=0-4\n' >"$PROGRAM/Kobaltrix.ini"

start_first_game "$PROGRAM" "$E2E_FOLDER/game.err"
walk_to_song_wheel
wheel_keys Right
expect 10 "the next song on the wheel" neon_shown
down_to_theme wheel_extra
keys e
wait_for_trace 10 "menu sort " "the next sort order"
expect 10 "the next sort order on the wheel" sort_changed
keys Return
on_screen 10 SelectSteps
expect 10 "the steps selection" steps_shown
# NEXT held past the half second fade: the player options instead of play.
hold_next_into_options
expect 10 "the player options" player_options_shown
keys Return
on_screen 10 SongOptions
expect 10 "the song options" arcade_chosen
keys Right Right  # Fail: ARCADE, END OF SONG, OFF
expect 5 "Fail set to OFF" fail_off_chosen
keys Return
on_screen 15 Dancing
expect 15 "gameplay" play_shown
wait_for_trace 90 "play cleared" "the cleared ending"
expect 10 "the cleared ending" cleared_shown
on_screen 20 Results
expect 20 "the results" results_shown
keys Return
on_screen 15 SelectSong
expect 15 "the song wheel after the results, on the song just played" theme_shown wheel_again
keys Escape
on_screen 10 SelectGameMode
expect 10 "the game mode screen after BACK" mode_shown
keys Escape
on_screen 10 TitleMenu
expect 10 "the title menu after BACK" title_shown
keys Down Down Down Down Return  # EXIT
wait_until 10 process_ended "$GAME_PID" || fail "EXIT did not end the game: $(cat "$GAME_STDERR")"
wait_for_exit "$GAME_PID" 1
[ "$EXIT_CODE" -eq 0 ] || fail "EXIT ended the game with $EXIT_CODE, not 0: $(cat "$GAME_STDERR")"
echo "PASS"
