# A timed play: a song's pattern danced on the keyboard at its own times by the key sender, its
# sound into a null sink of the test's own, then the figures of the play from the game's trace.
# Sourced after common.bash, screens.bash and sound.bash by a test that has made its program
# folder (and set GAME_ARGS, for a songs folder of its own) and set shots.

# dance_timed_play DWI RATE_PERCENT LEAD...: starts the game, walks to the song wheel, runs the
# command LEAD... that leads the wheel from its first song of the first group to the song
# (wheel_keys Right Right, down_to_theme SHOT, or true for that first song), and dances the DWI's
# #SINGLE BASIC pattern at RATE_PERCENT (50, 75, 100, 150 or 200: the song options' rates)
# to the results; fails unless the report of step_schedule.py passes. With DANCE_LATE_SECONDS
# set, every key goes that much after the pattern's time (a player's own lag, for instance).
dance_timed_play() {
  local dwi=$1 rate_percent=$2
  shift 2
  local lead=("$@") rate_keys rate
  local schedule
  schedule="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/step_schedule.py"
  [ -f "$dwi" ] || fail "no song file $dwi"
  case $rate_percent in  # the keys from "100%" to the rate on the song options' rate line
    50) rate_keys=(Left Left) ;;
    75) rate_keys=(Left) ;;
    100) rate_keys=() ;;
    150) rate_keys=(Right) ;;
    200) rate_keys=(Right Right) ;;
    *) fail "the rate is $rate_percent; the song options offer 50, 75, 100, 150 and 200" ;;
  esac
  rate=$(python3 -c "print($rate_percent / 100)")

  start_null_sink_sound
  e2e_start_trace "$E2E_FOLDER/trace"

  start_first_game "$PROGRAM" "$E2E_FOLDER/game.err"
  walk_to_song_wheel
  "${lead[@]}"
  keys Return
  on_screen 10 SelectSteps
  expect 10 "the steps selection" steps_shown
  if [ "$rate_percent" != 100 ]; then
    # NEXT held past the fade: the player options, then the song options, where the rate is set;
    # the schedule's NEXT then starts play from there.
    hold_next_into_options
    expect 10 "the player options" player_options_shown
    keys Return
    on_screen 10 SongOptions
    expect 10 "the song options" arcade_chosen
    keys Down "${rate_keys[@]}"
  fi
  python3 "$schedule" play "$dwi" "#SINGLE" BASIC "$WINDOW" "$E2E_FOLDER/sent" "$KOBALTRIX_TRACE" "$rate" \
    "${DANCE_LATE_SECONDS:-0}" || fail "the key schedule could not be played: $(cat "$GAME_STDERR")"
  # The counts come a few seconds after the last step; a machine loaded past its cores may take
  # longer. Without them, the play's last lines tell how far it got.
  wait_until 60 results_counted ||
    fail "no results within 60 s of the last step: $(grep -v -e " frame " -e " input " "$KOBALTRIX_TRACE" | tail -n 8 | tr '\n' ';')"
  expect 10 "the results" results_shown
  # Each underrun of the sound server makes the music (and so the song time) fall behind the clock.
  local underruns
  underruns=$(grep -c "Implicit underrun" "$E2E_FOLDER/pulse/log" || true)
  echo "sound server underruns: $underruns"
  python3 "$schedule" report "$dwi" "#SINGLE" BASIC "$E2E_FOLDER/sent" "$KOBALTRIX_TRACE" "$rate" ||
    fail "the song was not danced in time ($underruns sound server underruns; trace: $(grep -v -e " frame " -e " input " "$KOBALTRIX_TRACE" | tr '\n' ';' | tail -c 600))"
  quit_game "$WINDOW" "$GAME_PID"
}

results_counted() {
  grep -q " results 1 " "$KOBALTRIX_TRACE"
}
