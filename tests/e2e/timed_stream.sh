#!/usr/bin/env bash
# No press lost: a minute of sixteenth notes at 225 BPM over all four columns with jumps, 20
# presses a second, written by the test into a songs folder of its own (given with --songs) and
# danced at its times by the key sender. Every key sent must become one press and every row be
# judged, none missed; the figures of the play are printed.
source "$(dirname "$0")/support/common.bash"
source "$(dirname "$0")/support/screens.bash"
source "$(dirname "$0")/support/sound.bash"
source "$(dirname "$0")/support/timed_play.bash"
e2e_make_program_folder "$1" "$2"
shots="$E2E_FOLDER/shots"
mkdir -p "$shots"
dwi=$(python3 "$(dirname "$0")/support/stream_song.py" "$E2E_FOLDER/songs" 60) || fail "the song was not written"
GAME_ARGS=(--songs "$E2E_FOLDER/songs")
dance_timed_play "$dwi" 100 down_to_song "Press Stream"
echo "PASS"
