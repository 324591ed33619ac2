#!/usr/bin/env bash
# The demo pack's SSC song found on the song wheel and its triplet pattern danced on the keyboard:
# from the first group, Down to the pack's group and Right until the wheel is on "Prism Cascade"
# (the trace names every song the wheel moves onto); on the steps selection, which shows the
# song's Beginner badge first, down to the Hard pattern, whose own timing (half the song's tempo,
# its own offset) and twelfths, twenty-fourths and rolls the schedule reads from the SSC file
# itself. Played as timed play plays (a null-sink sound server keeping real time); every row
# must be PERFECT or GREAT. The song's background changes to its chorus movie at the chorus'
# first beat and back to its picture at the chorus' end: the trace's lines of the changes must
# stand at those song beats (placed on the song time the press lines give).
source "$(dirname "$0")/support/common.bash"
source "$(dirname "$0")/support/screens.bash"
source "$(dirname "$0")/support/sound.bash"
e2e_make_program_folder "$1" "$2"
shots="$E2E_FOLDER/shots"
mkdir -p "$shots"
schedule="$(cd "$(dirname "$0")" && pwd)/support/step_schedule.py"
ssc="Songs/Kobaltrix Packs/Prism Cascade/prism cascade.ssc"
title="Prism Cascade (Pack Mix)"
[ -f "$PROGRAM/$ssc" ] || fail "no song file $ssc"

start_null_sink_sound
pack_steps_shown() {  # the teal BEGINNER badge (glowing, chosen) on the first row, the yellow EASY one below
  shot pack_steps
  looks pack_steps 60x16+130+262 'g - r > 0.05 && b - r > 0.05' &&
    looks pack_steps 60x16+130+294 'r - b > 0.15 && g - b > 0.1'
}

start_first_game "$PROGRAM" "$E2E_FOLDER/game.err"
walk_to_song_wheel
# Down to the pack's group (groups come in natural order), then Right through its songs.
for _ in 1 2 3 4; do
  wheel_keys Down
  for _ in 1 2 3 4; do
    [ "$TRACE_TEXT" = "wheel $title" ] && break 2
    wheel_keys Right
  done
done
[ "$TRACE_TEXT" = "wheel $title" ] ||
  fail "the wheel never came onto $title: $(grep ' wheel ' "$KOBALTRIX_TRACE" | tr '\n' ';')"
keys Return
on_screen 10 SelectSteps
expect 10 "the steps selection of the pack's song" pack_steps_shown
keys Down Down Down  # Beginner, Easy, Medium, then Hard
wait_for_trace 5 "menu steps 1 3" "the Hard pattern chosen"
python3 "$schedule" play "$PROGRAM/$ssc" dance-single Hard "$WINDOW" "$E2E_FOLDER/sent" "$KOBALTRIX_TRACE" ||
  fail "the key schedule could not be played: $(cat "$GAME_STDERR")"
on_screen 30 Results
expect 10 "the results" results_shown
results_counted() {
  grep -q " results 1 " "$KOBALTRIX_TRACE"
}
wait_until 10 results_counted || fail "the results screen showed no counts"
underruns=$(grep -c "Implicit underrun" "$E2E_FOLDER/pulse/log" || true)
echo "sound server underruns: $underruns"
python3 "$schedule" report "$PROGRAM/$ssc" dance-single Hard "$E2E_FOLDER/sent" "$KOBALTRIX_TRACE" 1 1 ||
  fail "the song was not danced in time ($underruns sound server underruns; trace: $(tr '\n' ';' <"$KOBALTRIX_TRACE" | tail -c 600))"
python3 - "$PROGRAM/$ssc" "$KOBALTRIX_TRACE" <<'CHECK' || fail "the background did not change at its beats: $(grep -E ' (background|music) ' "$KOBALTRIX_TRACE" | tr '\n' ';')"
import re, sys
ssc, trace = open(sys.argv[1]).read(), open(sys.argv[2]).read().splitlines()
offset = float(re.search(r"^#OFFSET:([-0-9.]+);", ssc, re.M).group(1))
bpm = float(re.search(r"^#BPMS:0\.000=([0-9.]+)", ssc, re.M).group(1))
presses = [(float(f[5]), float(f[3])) for f in (l.split() for l in trace) if f[1] == "press"]
changes = [(float(f[0]), float(f[3]), f[4]) for f in (l.split(None, 4) for l in trace) if f[1] == "background"]
wanted = [(48.0, "prism cascade-chorus.mp4"), (80.0, "prism cascade-bg.png")]
if [(b, p.split("\\")[-1]) for _, b, p in changes] != wanted:
    sys.exit("changes %r, wanted %r" % (changes, wanted))
for clock, beat, _ in changes:
    stamp, song_time = min(presses, key=lambda p: abs(p[0] - clock))  # the nearest press
    shown_at = (song_time + clock - stamp + offset) * bpm / 60  # the song's beat at the change
    print("background change of beat %.1f shown at beat %.3f" % (beat, shown_at))
    if not beat - 0.1 <= shown_at <= beat + 0.35:
        sys.exit("the change of beat %.1f was shown at beat %.3f" % (beat, shown_at))
CHECK
quit_game "$WINDOW" "$GAME_PID"
echo "PASS"
