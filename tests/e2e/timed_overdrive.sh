#!/usr/bin/env bash
# The longest demo song, with a tempo change and a stop, danced on the keyboard at its pattern's
# own times as the timed play dances the short one, with the same checks and figures.
source "$(dirname "$0")/support/common.bash"
source "$(dirname "$0")/support/screens.bash"
source "$(dirname "$0")/support/sound.bash"
source "$(dirname "$0")/support/timed_play.bash"
e2e_make_program_folder "$1" "$2"
shots="$E2E_FOLDER/shots"
mkdir -p "$shots"
dance_timed_play "$PROGRAM/DWIs/Kobaltrix Demo/Overdrive Run.dwi" 100 wheel_keys Right Right Right
echo "PASS"
