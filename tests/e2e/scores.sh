#!/usr/bin/env bash
# Personal bests as a player meets them: the shortest demo song ("Kobaltrix Theme", BASIC)
# danced twice on the keyboard at its pattern's times, the first time a tenth of a second late
# on every arrow (GREAT instead of PERFECT), the second time on the beat. Before the first play
# the steps selection shows no best; after it, its grade and score beside the pattern (the
# game's trace says which) and a grade on the song wheel's panel over the meter. Both plays'
# results show NEW RECORD: the first as the pattern's first clear, the second as the better.
# Scores.txt then holds both plays. The sound goes to a null sink of the test's own, so the music keeps time with the keys.
source "$(dirname "$0")/support/common.bash"
source "$(dirname "$0")/support/screens.bash"
source "$(dirname "$0")/support/sound.bash"
e2e_make_program_folder "$1" "$2"
shots="$E2E_FOLDER/shots"
mkdir -p "$shots"
schedule="$(cd "$(dirname "$0")" && pwd)/support/step_schedule.py"
dwi="DWIs/Kobaltrix Extra/Kobaltrix Theme.dwi"
[ -f "$PROGRAM/$dwi" ] || fail "no song file $dwi"
start_null_sink_sound

# differs NAME1 NAME2 WxH+X+Y: the region of the two screenshots differs in many pixels.
differs() {
  local differing
  convert "$shots/$1.png" -crop "$3" +repage "$shots/$1-region.png"
  convert "$shots/$2.png" -crop "$3" +repage "$shots/$2-region.png"
  differing=$(compare -metric AE -fuzz 25% "$shots/$1-region.png" "$shots/$2-region.png" null: 2>&1 || true)
  awk -v n="${differing%% *}" -v all="${3%%+*}" 'BEGIN { split(all, wh, "x"); exit !(n > wh[1] * wh[2] / 5) }'
}
# at_rest NAME WxH+X+Y: a new shot NAME whose region is as in the shot before it (the screen has
# stopped moving there).
at_rest() {
  local differing
  [ -f "$shots/$1.png" ] && mv "$shots/$1.png" "$shots/$1-before-rest.png"
  shot "$1"
  [ -f "$shots/$1-before-rest.png" ] || return 1
  convert "$shots/$1-before-rest.png" -crop "$2" +repage "$shots/$1-rest-a.png"
  convert "$shots/$1.png" -crop "$2" +repage "$shots/$1-rest-b.png"
  differing=$(compare -metric AE -fuzz 10% "$shots/$1-rest-a.png" "$shots/$1-rest-b.png" null: 2>&1 || true)
  [ "${differing%% *}" -le 4 ] 2>/dev/null
}
# The trace's last line of a kind, without its clock.
last_trace() {
  grep " $1 " "$KOBALTRIX_TRACE" | tail -n 1 | cut -d' ' -f2-
}
recorded() {
  [ "$(grep -c " record 1 " "$KOBALTRIX_TRACE")" -ge "$1" ]
}
# dance NAME LATE_SECONDS PLAYS: from the steps selection, the pattern danced to its results,
# the play's record being the trace's PLAYS-th.
dance() {
  python3 "$schedule" play "$PROGRAM/$dwi" "#SINGLE" BASIC "$WINDOW" "$E2E_FOLDER/sent-$1" "$KOBALTRIX_TRACE" 1 "$2" ||
    fail "the key schedule could not be played: $(cat "$GAME_STDERR")"
  wait_until 30 recorded "$3" || fail "the $1 play was not recorded: $(tail -n 5 "$KOBALTRIX_TRACE")"
  on_screen 10 Results
  expect 10 "the results of the $1 play" results_shown
  cp "$shots/results.png" "$shots/results-$1.png"
}
new_record_shown() {  # the golden "NEW RECORD" under player 1's score
  looks "$1" 150x18+85+424 'r > 0.3 && r > b + 0.1'
}
# steps_of_theme WHEN: from the wheel's first song, Down to Kobaltrix Theme and NEXT to its steps
# selection, with shots of the wheel (wheel-WHEN) and the steps (steps-WHEN).
steps_of_theme() {
  down_to_theme "wheel-$1"
  wait_until 10 at_rest "wheel-$1" 30x20+277+158 || fail "the wheel's easy meter kept moving"
  keys Return
  on_screen 10 SelectSteps
  expect 10 "the steps selection" steps_shown
  cp "$shots/steps.png" "$shots/steps-$1.png"
}

start_first_game "$PROGRAM" "$E2E_FOLDER/game.err"
walk_to_song_wheel
steps_of_theme before
grep -q " best " "$KOBALTRIX_TRACE" && fail "a best before any play: $(last_trace best)"

dance worse 0.1 1
read -r _ _ first_grade first_score first_new <<<"$(last_trace record)"
echo "first play: $first_grade $first_score"
[ "$first_new" = "NEW" ] || fail "the first clear of the pattern was not called a new record"
new_record_shown results-worse || fail "no NEW RECORD on the results of the pattern's first clear"
keys Return
on_screen 15 SelectSong
expect 15 "the song wheel after the results, on the song just played" theme_shown wheel-again

steps_of_theme after
[ "$(last_trace best)" = "best 0 $first_grade $first_score" ] ||
  fail "the steps selection shows \"$(last_trace best)\", not the first play's $first_grade $first_score"
differs steps-before steps-after 92x26+521+257 || fail "no best drawn beside the pattern"
differs wheel-before wheel-after 30x20+277+158 || fail "no best grade over the wheel's easy meter"

dance better 0 2
read -r _ _ second_grade second_score second_new <<<"$(last_trace record)"
echo "second play: $second_grade $second_score"
[ "$second_score" -gt "$first_score" ] || fail "the play on the beat scored $second_score, not above $first_score"
[ "$second_new" = "NEW" ] || fail "the better play was not a new record"
new_record_shown results-better || fail "no NEW RECORD on the results of the better play"

plays=$(grep -c "^date=" "$PROGRAM/Scores.txt" || true)
[ "$plays" -eq 2 ] || fail "Scores.txt holds $plays plays, not 2: $(cat "$PROGRAM/Scores.txt")"
quit_game "$WINDOW" "$GAME_PID"
echo "PASS"
