#!/usr/bin/env bash
# A library of the player's with a broken song of each kind (a step file that cannot be opened,
# an invalid note character, no tempo, a broken SSC block; in song folders and in the DWI and
# BMS trees) beside a good song: the game starts, the song wheel opens with the prompt "6 songs
# could not be read" over it, NEXT takes it away, the good song is on the wheel (in the demo's group, which its
# pack's name folds to) with the background found in its folder, and "Songs not read.txt"
# beside the settings lists every broken song with its reason in words (no source place).
source "$(dirname "$0")/support/common.bash"
source "$(dirname "$0")/support/screens.bash"
e2e_make_program_folder "$1" "$2"
shots="$E2E_FOLDER/shots"
mkdir -p "$shots"

library="$E2E_FOLDER/library"
good="$library/Songs/KOBALTRIX demo/Zz Good Song"
mkdir -p "$good" "$library/Songs/Broken Pack/Unreadable" "$library/Songs/Broken Pack/Bad Note" \
  "$library/Songs/Broken Pack/Bad Block" "$library/Songs/Broken Pack/Bad SM Note" \
  "$library/DWIs/Broken" "$library/BMSs/Broken/No Tempo"
printf '#TITLE:Zz Good Song;#BPM:120;#SINGLE:BASIC:2:24682468;\n' >"$good/good.dwi"
convert -size 640x480 xc:'#10e020' "$good/bg.png"
ln -s "$E2E_FOLDER/nowhere" "$library/Songs/Broken Pack/Unreadable/steps.dwi"
printf '#TITLE:Bad Note;#BPM:120;#SINGLE:BASIC:2:24Q8;\n' >"$library/Songs/Broken Pack/Bad Note/steps.dwi"
printf '#TITLE:No Tempo;#SINGLE:BASIC:2:2468;\n' >"$library/DWIs/Broken/No Tempo.dwi"
printf '#TITLE No Tempo\n#00111:01\n' >"$library/BMSs/Broken/No Tempo/x.bms"
printf '#TITLE:Bad Block;#BPMS:0=120;\n#NOTEDATA:;\n#STEPSTYPE:dance-single;\n' \
  >"$library/Songs/Broken Pack/Bad Block/steps.ssc"
printf '#TITLE:Bad SM Note;#BPMS:0=120;\n#NOTES:dance-single:::1:0:\n1000\n0X00\n;\n' \
  >"$library/Songs/Broken Pack/Bad SM Note/steps.sm"

prompt_shown() {  # the dimmed wheel and the prompt's pale blue box around "OK"
  shot prompt
  looks prompt 4x20+298+350 'b > 0.5 && b - r > 0.2' && looks prompt 60x30+20+400 'r + g + b < 0.6'
}
good_song_shown() {  # the green background of the good song in the wheel's panel
  shot wheel_good
  wheel_band_shown wheel_good && looks wheel_good 40x24+290+100 'g > 0.5 && r < 0.25 && b < 0.25'
}

GAME_ARGS=(--songs "$library")
start_first_game "$PROGRAM" "$E2E_FOLDER/game.err"
on_screen 20 TitleMenu
expect 20 "the title menu" title_shown
keys Return  # GAME START
on_screen 10 SelectGameMode
expect 10 "the game mode screen" mode_shown
keys Return
on_screen 10 Caution
expect 10 "the caution screen" caution_shown
on_screen 20 SelectSong
wait_for_trace 10 "window push 2" "the prompt over the song wheel"
expect 20 "the prompt over the song wheel" prompt_shown
keys Return
wait_for_trace 10 "window pop 1" "the prompt going"
expect 10 "the song wheel without the prompt" sunrise_shown wheel_after_prompt
wheel_keys Left Left  # past the group's random entry to its last song in title order
expect 10 "the good song on the wheel" good_song_shown

reasons="$PROGRAM/Songs not read.txt"
[ -f "$reasons" ] || fail "no \"Songs not read.txt\" beside the settings"
for expected in \
  "6 songs could not be read" \
  "library/DWIs/Broken/No Tempo.dwi" \
  "    No #BPM specified" \
  "library/BMSs/Broken/No Tempo" \
  "library/Songs/Broken Pack/Bad Note/steps.dwi" \
  "    invalid note character 'Q'" \
  "library/Songs/Broken Pack/Unreadable/steps.dwi" \
  "    cannot be opened (No such file or directory)" \
  "library/Songs/Broken Pack/Bad Block/steps.ssc" \
  "    chart 1 (dance-single Edit): no #NOTES" \
  "library/Songs/Broken Pack/Bad SM Note/steps.sm" \
  "    chart 1 (dance-single Edit): invalid note character 'X'"; do
  grep -qF -- "$expected" "$reasons" || fail "\"Songs not read.txt\" lacks \"$expected\": $(cat "$reasons")"
done
grep -qF ".cpp(" "$reasons" && fail "\"Songs not read.txt\" shows a source place: $(cat "$reasons")"
grep -qF "Zz Good Song" "$reasons" && fail "the good song is among those not read: $(cat "$reasons")"
quit_game "$WINDOW" "$GAME_PID"
[ "$EXIT_CODE" -eq 0 ] || fail "the game ended with $EXIT_CODE: $(cat "$GAME_STDERR")"
echo "PASS"
