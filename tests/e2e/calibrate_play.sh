#!/usr/bin/env bash
# A player who steps 30 ms after every beat: on the timing screen (GAME OPTIONS, "Timing") the
# key sender steps 30 ms after each of 16 clicks, timed from the click track's start in the
# game's trace; the mean the screen keeps with NEXT is 30 ms (within the machine's jitter) and
# "Kobaltrix.ini" holds it as AudioOffsetMs. Then a song danced by the same player, every key
# 30 ms after the pattern's time, is judged on time: the kept offset absorbs the lag, the mean
# offset of the play stays near 0. Both means are printed. The key times are anchored on the
# trace lines written as each playback starts, and the sound server starts playing some 10 to
# 25 ms later, differently each time: the play's mean is near 0 by that much.
source "$(dirname "$0")/support/common.bash"
source "$(dirname "$0")/support/screens.bash"
source "$(dirname "$0")/support/sound.bash"
source "$(dirname "$0")/support/timed_play.bash"
e2e_make_program_folder "$1" "$2"
shots="$E2E_FOLDER/shots"
mkdir -p "$shots"
ini="$PROGRAM/Kobaltrix.ini"
schedule="$(dirname "$0")/support/step_schedule.py"
theme="$PROGRAM/DWIs/Kobaltrix Extra/Kobaltrix Theme.dwi"
late_ms=30
kept_bound_ms=3   # the screen's measure of presses against the keys as sent
play_bound_ms=25  # the two playbacks' start-up lags differ by up to this much
lag_bound_ms=60  # the sound server's start-up lag, at most

start_null_sink_sound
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

# Left (pad 1's) 30 ms after the clicks at 2.0 s to 9.5 s of the track, tapped for 30 ms.
python3 - "$late_ms" >"$E2E_FOLDER/calibration.schedule" <<'EOF'
import sys
late = float(sys.argv[1]) / 1000
for k in range(16):
    t = 2.0 + 0.5 * k + late
    print(f"{t:.6f} Left down")
    print(f"{t + 0.03:.6f} Left up")
EOF
"$KOBALTRIX_KEY_SENDER" "$WINDOW" "$clicks" "$E2E_FOLDER/calibration.schedule" "$E2E_FOLDER/calibration.sent" ||
  fail "the key sender failed"
wait_for_trace 5 "calibration press 16 " "the timing screen's 16th press"
keys Return  # NEXT
wait_for_trace 5 "calibration keep " "NEXT keeping the offset"
read -r kept mean spread < <(awk '$2 == "calibration" && $3 == "keep" { print $4, $5, $6 }' "$trace")
# Each press as the screen measured it, less how late the sender sent its key (a loaded machine
# runs the sender late by milliseconds now and then): what remains is the screen's own measure.
read -r sent_mean sent_spread lateness < <(python3 - "$trace" "$E2E_FOLDER/calibration.sent" <<'SENT'
import statistics, sys
offsets = [float(f[4]) for f in (l.split() for l in open(sys.argv[1]))
           if f[1:3] == ["calibration", "press"]]
late = [(float(f[1]) - float(f[0])) * 1000 for f in (l.split() for l in open(sys.argv[2]))
        if f[0] != "clocks" and f[4] == "down"]
if len(offsets) != len(late):
    sys.exit(f"{len(offsets)} presses measured, {len(late)} keys sent")
measured = [o - l for o, l in zip(offsets, late)]
print(f"{statistics.mean(measured):.3f} {statistics.pstdev(measured):.3f} {max(late):.1f}")
SENT
)
[ -n "$sent_spread" ] || fail "the presses measured do not pair with the keys sent"
# The clicks' trace line is written as playback starts; the sound server begins playing some
# milliseconds later (gameplay's music line has the same lag), so the screen sees the presses
# that much less late. The play below, anchored the same way, is judged against the kept offset.
echo "calibration: mean $mean ms, spread $spread ms, kept $kept ms (stepped $late_ms ms after the clicks' trace line;" \
  "the sound's start-up lag: $(awk -v m="$mean" -v d="$late_ms" 'BEGIN { printf "%.1f", d - m }') ms);" \
  "less the sender's lateness (at most $lateness ms): mean $sent_mean ms, spread $sent_spread ms"
awk -v m="$sent_mean" -v d="$late_ms" -v s="$sent_spread" -v b="$kept_bound_ms" -v l="$lag_bound_ms" \
  'BEGIN { exit !(m <= d + b && m >= d - l && s <= b) }' ||
  fail "the calibration's mean is $sent_mean ms (spread $sent_spread ms) against the keys as sent, not $late_ms ms less the sound's start-up lag"
[ "$kept" -eq "$(python3 -c "print(round($mean))")" ] || fail "NEXT kept $kept ms, not the mean $mean ms rounded"
grep -qx "AudioOffsetMs=$kept" "$ini" || fail "Kobaltrix.ini does not hold AudioOffsetMs=$kept: $(cat "$ini")"
quit_game "$WINDOW" "$GAME_PID"

DANCE_LATE_SECONDS=$(python3 -c "print($late_ms / 1000)")
dance_timed_play "$theme" 100 down_to_theme wheel_theme
play_mean=$(python3 "$schedule" report "$theme" "#SINGLE" BASIC "$E2E_FOLDER/sent" "$KOBALTRIX_TRACE" 1 |
  awk '$1 == "mean" && $2 == "offset" { print $3; exit }')
[ -n "$play_mean" ] || fail "the play's report gave no mean offset"
echo "play stepped $late_ms ms late with the audio offset at $kept ms: mean offset $play_mean ms"
awk -v m="$play_mean" -v b="$play_bound_ms" 'BEGIN { exit !(m <= b && -m <= b) }' ||
  fail "the play's mean offset is $play_mean ms, not within $play_bound_ms ms of 0"
echo "PASS"
