#!/usr/bin/env bash
# A library of the player's with songs whose music cannot be played (random bytes in an .ogg, an
# empty .mp3) and a song whose banner is damaged (a PNG chunk of no letters): the game starts,
# the song wheel opens with the prompt over it, NEXT takes it away, the song with the damaged
# banner is on the wheel with its own background and the default banner, the game goes on, and
# "Songs not read.txt" beside the settings says which music cannot be played and which banner
# cannot be shown.
source "$(dirname "$0")/support/common.bash"
source "$(dirname "$0")/support/screens.bash"
e2e_make_program_folder "$1" "$2"
shots="$E2E_FOLDER/shots"
mkdir -p "$shots"

library="$E2E_FOLDER/library"
banner="$library/Songs/KOBALTRIX demo/Zz Damaged Banner"
noise="$library/Songs/Media Pack/Noise Music"
empty="$library/Songs/Media Pack/Empty Music"
mkdir -p "$banner" "$noise" "$empty"
for song in "$banner" "$noise" "$empty"; do
  printf '#TITLE:%s;#BPM:120;#SINGLE:BASIC:2:24682468;\n' "$(basename "$song")" >"$song/steps.dwi"
done
head -c 20000 /dev/urandom >"$noise/music.ogg"
: >"$empty/music.mp3"
convert -size 640x480 xc:'#10e020' "$banner/bg.png"
convert -size 256x80 xc:'#e02010' "$banner/banner.png"
# The picture's data chunk renamed "ID!T": its header still reads, its decoding fails.
python3 - "$banner/banner.png" <<'PY'
import sys
path = sys.argv[1]
data = bytearray(open(path, 'rb').read())
at = data.find(b'IDAT')
data[at:at + 4] = b'ID!T'
open(path, 'wb').write(data)
PY

prompt_shown() {  # the dimmed wheel and the prompt's pale blue box around "OK"
  shot prompt
  looks prompt 4x20+298+350 'b > 0.5 && b - r > 0.2' && looks prompt 60x30+20+400 'r + g + b < 0.6'
}
damaged_banner_song_shown() {  # the green background of the song in the wheel's panel
  shot wheel_banner
  wheel_band_shown wheel_banner && looks wheel_banner 40x24+290+100 'g > 0.5 && r < 0.25 && b < 0.25'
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
[ "$TRACE_TEXT" = "wheel Zz Damaged Banner" ] || fail "Left moved the wheel onto \"${TRACE_TEXT#wheel }\""
expect 10 "the song with the damaged banner on the wheel" damaged_banner_song_shown
# Its preview plays (or is passed over) once the wheel rests there: the game goes on past it.
wait_for_trace 10 "frame " "a frame after the wheel came onto the song"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended on the wheel: $(cat "$GAME_STDERR")"

reasons="$PROGRAM/Songs not read.txt"
[ -f "$reasons" ] || fail "no \"Songs not read.txt\" beside the settings"
for expected in \
  "library/Songs/Media Pack/Noise Music/steps.dwi" \
  "library/Songs/Media Pack/Empty Music/steps.dwi" \
  "    music cannot be played (error code " \
  "library/Songs/KOBALTRIX demo/Zz Damaged Banner/steps.dwi" \
  "    the banner cannot be shown (ID[21]T: invalid chunk type); the default one is shown"; do
  grep -qF -- "$expected" "$reasons" || fail "\"Songs not read.txt\" lacks \"$expected\": $(cat "$reasons")"
done
[ "$(grep -c 'music cannot be played' "$reasons")" -eq 2 ] || fail "not both songs' music: $(cat "$reasons")"
quit_game "$WINDOW" "$GAME_PID"
[ "$EXIT_CODE" -eq 0 ] || fail "the game ended with $EXIT_CODE: $(cat "$GAME_STDERR")"
echo "PASS"
