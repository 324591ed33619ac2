#!/usr/bin/env bash
# The timing screen measured against what is heard: the game's sound recorded from the test's
# own PulseAudio null sink with each frame's play time, and the key sender stepping exactly on
# the clicks as they are heard (the first click found in the recording anchors the rest). With
# no lag of the player's own the screen must keep an offset within 1 ms of 0; a song danced
# afterwards with that offset must then be judged within 1 ms of the heard beat at the mean
# (every press compared with the song time heard at its stamp, as heard_play.sh does).
source "$(dirname "$0")/support/common.bash"
source "$(dirname "$0")/support/screens.bash"
source "$(dirname "$0")/support/sound.bash"
source "$(dirname "$0")/support/timed_play.bash"
source "$(dirname "$0")/support/heard.bash"
e2e_make_program_folder "$1" "$2"
shots="$E2E_FOLDER/shots"
mkdir -p "$shots"
theme="$PROGRAM/DWIs/Kobaltrix Extra/Kobaltrix Theme.dwi"
kept_bound_ms=1
play_bound_ms=1

start_heard_recording
trace="$E2E_FOLDER/calibration.trace"
e2e_start_trace "$trace"
start_first_game "$PROGRAM" "$E2E_FOLDER/calibration.err"
on_screen 20 TitleMenu
expect 20 "the title menu" title_shown
keys Down Down Return  # GAME OPTIONS
on_screen 10 GameOptions
keys Down Down Down Down Down Down  # "Timing", the last line
keys Return
on_screen 10 Calibration
wait_for_trace 10 "calibration clicks" "the timing screen's click track"
clicks=$(awk '$2 == "calibration" && $3 == "clicks" { print $1; exit }' "$trace")

# The track's first click (1.0 s into it) as heard, and the next one half a second later: their
# play times anchor the key times on the heard track.
first_after=$(python3 -c "print($clicks + 0.5)")
wait_until 5 heard_onset_known "$first_after" 0.5 || fail "no click was heard"
first=$(heard_onset "$first_after" 0.5)
second_after=$(python3 -c "print($first + 0.25)")
wait_until 5 heard_onset_known "$second_after" 0.5 || fail "no second click was heard"
second=$(heard_onset "$second_after" 0.5)
python3 -c "import sys; sys.exit(abs($second - $first - 0.5) > 0.001)" ||
  fail "the clicks were heard $first and $second, not half a second apart"
anchor=$(python3 -c "print(f'{$first - 1.0:.6f}')")
echo "the click track was heard from $(python3 -c "print(f'{($anchor - $clicks) * 1000:.1f}')") ms after its trace line"

# Left (pad 1's) on the heard clicks at 3.0 s to 10.5 s of the track, tapped for 30 ms: the
# sink plays a little faster or slower than the clock, and its clicks come at its pace.
ppm=$(heard_rate_ppm)
echo "the sink plays $ppm ppm fast"
python3 - "$ppm" >"$E2E_FOLDER/calibration.schedule" <<'PY'
import sys
pace = 1 + float(sys.argv[1]) * 1e-6
for k in range(16):
    t = 1.0 + (2.0 + 0.5 * k) / pace
    print(f"{t:.6f} Left down")
    print(f"{t + 0.03:.6f} Left up")
PY
"$KOBALTRIX_KEY_SENDER" "$WINDOW" "$anchor" "$E2E_FOLDER/calibration.schedule" "$E2E_FOLDER/calibration.sent" ||
  fail "the key sender failed"
wait_for_trace 5 "calibration press 16 " "the timing screen's 16th press"
keys Return  # NEXT
wait_for_trace 5 "calibration keep " "NEXT keeping the offset"
read -r kept mean spread < <(awk '$2 == "calibration" && $3 == "keep" { print $4, $5, $6 }' "$trace")
echo "calibration on the heard clicks: mean $mean ms, spread $spread ms, kept $kept ms; presses" \
  "$(awk '$2 == "calibration" && $3 == "press" { printf "%s ", $5 }' "$trace")ms"
quit_game "$WINDOW" "$GAME_PID"
python3 -c "import sys; sys.exit(abs($kept) > $kept_bound_ms)" ||
  fail "the timing screen kept $kept ms for presses on the heard clicks, not within $kept_bound_ms ms of 0"

music=$(sed -n 's/.*#FILE:\([^;]*\);.*/\1/p' "$theme" | tr '\\' '/')
dance_timed_play "$theme" 100 down_to_theme wheel_theme
stop_heard_recording
figures=$(heard_figures "$PROGRAM/$music")
echo "the song after it, with the audio offset at $kept ms: $figures"
read -r _ count _ play_mean _ <<<"$figures"
python3 -c "import sys; sys.exit(abs($play_mean) > $play_bound_ms)" ||
  fail "presses on the heard beat were judged $play_mean ms off at the mean ($count presses), not within $play_bound_ms ms"
echo "PASS"
