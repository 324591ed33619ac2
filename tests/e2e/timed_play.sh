#!/usr/bin/env bash
# A demo song danced on the keyboard at the pattern's own times: the rows and holds of its DWI
# pattern become a key schedule, anchored at the start of its music (from the game's trace),
# sent through XTest by the key sender at those clock times. The sound goes to a PulseAudio null
# sink of the test's own, which plays in real time (SDL's dummy driver runs a few per cent fast),
# so the music clock the game judges by keeps pace with the schedule. Every key sent must become
# one press, nine rows in ten must be PERFECT or GREAT and none missed; the grade counts, the
# mean offset and its parts, and the timing of presses and frames are printed.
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
source "$(dirname "$0")/support/timed_play.bash"
e2e_make_program_folder "$1" "$2"
shots="$E2E_FOLDER/shots"
mkdir -p "$shots"
read -r -a wheel_keys <<<"${TIMED_PLAY_WHEEL_KEYS-}"
lead=(down_to_theme wheel_theme)
[ -n "${TIMED_PLAY_WHEEL_KEYS+set}" ] && lead=(wheel_keys "${wheel_keys[@]}")
[ -n "${TIMED_PLAY_WHEEL_KEYS+set}" ] && [ ${#wheel_keys[@]} -eq 0 ] && lead=(true)
dance_timed_play "$PROGRAM/${TIMED_PLAY_DWI:-DWIs/Kobaltrix Extra/Kobaltrix Theme.dwi}" "${TIMED_PLAY_RATE:-100}" \
  "${lead[@]}"
echo "PASS"
