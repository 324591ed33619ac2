#!/usr/bin/env bash
# A demo song danced on the keyboard at the pattern's own times: the rows and holds of its DWI
# pattern become a key schedule, anchored at the NEXT press on the steps selection plus the half
# second fade plus the gameplay screen's set-up until its music starts (from the game's trace),
# played through xdotool. The sound goes to a PulseAudio null sink of the test's own, which plays
# in real time (SDL's dummy driver runs a few per cent fast), so the music clock the game judges
# by keeps pace with the schedule. Nine rows in ten must be PERFECT or GREAT and none missed;
# the grade counts, the mean offset and its parts are printed.
#
# Another song can be danced for a longer measurement:
#   TIMED_PLAY_DWI='DWIs/Kobaltrix Demo/Overdrive Run.dwi' TIMED_PLAY_WHEEL_KEYS='Right Right Right'
# (the wheel keys lead from the first song of the first group to the song; empty for that song;
# without them the wheel goes Down to Kobaltrix Theme's group).
# At another rate (TIMED_PLAY_RATE=150: 50, 75, 100, 150 or 200 per cent) the play goes through
# the player and song options to choose it, and the schedule runs at that rate.
source "$(dirname "$0")/support/common.bash"
source "$(dirname "$0")/support/screens.bash"
source "$(dirname "$0")/support/sound.bash"
e2e_make_program_folder "$1" "$2"
shots="$E2E_FOLDER/shots"
mkdir -p "$shots"
schedule="$(cd "$(dirname "$0")" && pwd)/support/step_schedule.py"
dwi=${TIMED_PLAY_DWI:-DWIs/Kobaltrix Extra/Kobaltrix Theme.dwi}
read -r -a wheel_keys <<<"${TIMED_PLAY_WHEEL_KEYS-}"
[ -f "$PROGRAM/$dwi" ] || fail "no song file $dwi"
rate_percent=${TIMED_PLAY_RATE:-100}
case $rate_percent in  # the keys from "100%" to the rate on the song options' rate line
  50) rate_keys=(Left Left) ;;
  75) rate_keys=(Left) ;;
  100) rate_keys=() ;;
  150) rate_keys=(Right) ;;
  200) rate_keys=(Right Right) ;;
  *) fail "TIMED_PLAY_RATE is $rate_percent; the song options offer 50, 75, 100, 150 and 200" ;;
esac
rate=$(python3 -c "print($rate_percent / 100)")

start_null_sink_sound
export KOBALTRIX_TRACE="$E2E_FOLDER/trace"
: >"$KOBALTRIX_TRACE"

start_first_game "$PROGRAM" "$E2E_FOLDER/game.err"
walk_to_song_wheel
sleep 1
if [ -z "${TIMED_PLAY_WHEEL_KEYS+set}" ]; then
  down_to_theme wheel_theme
elif [ ${#wheel_keys[@]} -gt 0 ]; then
  keys "${wheel_keys[@]}"
fi
sleep 1
keys Return
expect 10 "the steps selection" steps_shown
sleep 1
if [ "$rate_percent" != 100 ]; then
  # NEXT held past the fade: the player options, then the song options, where the rate is set;
  # the schedule's NEXT then starts play from there.
  xdotool windowfocus --sync "$WINDOW"
  xdotool keydown Return
  sleep 1.2
  xdotool keyup Return
  expect 10 "the player options" player_options_shown
  sleep 0.8
  keys Return
  expect 10 "the song options" arcade_chosen
  sleep 0.8
  keys Down "${rate_keys[@]}"
fi
python3 "$schedule" play "$PROGRAM/$dwi" "#SINGLE" BASIC "$WINDOW" "$E2E_FOLDER/sent" "$KOBALTRIX_TRACE" "$rate" ||
  fail "the key schedule could not be played: $(cat "$GAME_STDERR")"
expect 30 "the results" results_shown
results_counted() {
  grep -q " results 1 " "$KOBALTRIX_TRACE"
}
wait_until 10 results_counted || fail "the results screen showed no counts"
# Each underrun of the sound server makes the music (and so the song time) fall behind the clock.
underruns=$(grep -c "Implicit underrun" "$E2E_FOLDER/pulse/log" || true)
echo "sound server underruns: $underruns"
python3 "$schedule" report "$PROGRAM/$dwi" "#SINGLE" BASIC "$E2E_FOLDER/sent" "$KOBALTRIX_TRACE" "$rate" ||
  fail "the song was not danced in time ($underruns sound server underruns; trace: $(tr '\n' ';' <"$KOBALTRIX_TRACE" | tail -c 600))"
quit_game "$WINDOW" "$GAME_PID"
echo "PASS"
