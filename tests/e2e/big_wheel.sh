#!/usr/bin/env bash
# The song wheel over a generated pack of 2,000 songs without banners (each on the game's plate
# with its title written on it). Four letters of the middle song's title find it and Return
# starts it; LEAVE SONG from the pause returns to the wheel standing on that song (the trace
# names the new wheel's song). Right held for 3 s moves on 20 songs or more and stops when let go; Tab
# goes through the eight sort orders, each in the trace. The shots of the drawn banners, the
# search line and the sort line go to WHEEL_SHOTS when it names a folder.
source "$(dirname "$0")/support/common.bash"
source "$(dirname "$0")/support/screens.bash"
e2e_make_program_folder "$1" "$2"
shots="${WHEEL_SHOTS:-$E2E_FOLDER/shots}"
mkdir -p "$shots"

# The pack: "Song 0001" to "Song 2000", song 1000 "Song 1000 Zephyr Quill", each with one easy
# pattern and the demo pack's music (linked), none with a banner.
music="$E2E_DATA/Songs/Kobaltrix Packs/Harbor Lights/harbor lights.ogg"
[ -f "$music" ] || fail "no demo music at $music"
rm "$PROGRAM/Songs"
mkdir -p "$PROGRAM/Songs/Big Pack"
python3 - "$PROGRAM/Songs/Big Pack" "$music" <<'EOF'
import os, sys
pack, music = sys.argv[1], sys.argv[2]
measure = "1000\n0100\n0010\n0001\n,\n"
for i in range(1, 2001):
    title = f"Song {i:04d}" + (" Zephyr Quill" if i == 1000 else "")
    folder = os.path.join(pack, f"Song {i:04d}")
    os.makedirs(folder)
    os.symlink(music, os.path.join(folder, "song.ogg"))
    with open(os.path.join(folder, "song.sm"), "w") as f:
        f.write(f"#TITLE:{title};\n#ARTIST:Generated Artist {i % 37};\n#MUSIC:song.ogg;\n#BANNER:;\n"
                f"#BACKGROUND:;\n#OFFSET:0;\n#BPMS:0.000=120.000;\n#STOPS:;\n"
                f"#NOTES:\n     dance-single:\n     :\n     Easy:\n     {1 + i % 9}:\n     0,0,0,0,0:\n"
                + measure * 8 + "0000\n;\n")
EOF

middle="Song 1000 Zephyr Quill"
# wheel_moves: the wheel's moves onto a song (or a random entry) in the trace so far.
wheel_moves() { grep ' wheel ' "$KOBALTRIX_TRACE" | grep -vc ' wheel search '; }
# wheel_band_shown_now: the wheel is up: the current banner has slid in above the wheel line.
wheel_band_shown_now() {
  shot wheel_now
  looks wheel_now 10x10+365+290 'r + g + b > 0.6'
}

start_first_game "$PROGRAM" "$E2E_FOLDER/game.err"
on_screen 60 TitleMenu
keys Return  # GAME START
on_screen 10 SelectGameMode
keys Return  # single
on_screen 10 Caution
on_screen 60 SelectSong
wait_for_trace 10 "wheel " "the wheel's first song"
[ "$TRACE_TEXT" = "wheel Song 0001" ] || fail "the wheel opened on \"$TRACE_TEXT\", not Song 0001"
expect 10 "the wheel slid in" wheel_band_shown_now
shot plates

# Four letters of the middle song's title: the search line finds it alone; Return plays it.
keys z e p h
wait_for_trace 5 'wheel search "zeph" 1$' "the search for zeph finding one song"
wait_for_trace 5 "wheel " "the wheel on the song found"
[ "$TRACE_TEXT" = "wheel $middle" ] || fail "the search found \"$TRACE_TEXT\", not $middle"
shot search
keys Return
on_screen 10 SelectSteps
keys Return
on_screen 20 Dancing
keys Escape  # pauses the song
wait_for_trace 10 "pause " "the song paused"
keys Up Return  # LEAVE SONG, the pause menu's last line
on_screen 20 SelectSong
wait_for_trace 10 "wheel " "the new wheel's song"
[ "$TRACE_TEXT" = "wheel $middle" ] || fail "back from play the wheel stands on \"$TRACE_TEXT\", not $middle"
echo "back on $middle after $SECONDS s"
expect 10 "the wheel slid in again" wheel_band_shown_now

# Right held for 3 s (the holding is what is measured: the sleep is the test's own press).
before=$(wheel_moves)
xdotool windowfocus --sync "$WINDOW"
xdotool keydown Right
sleep 3
xdotool keyup Right
wait_for_trace 5 "input 0 205 0 " "the game taking Right's release"
trace_skip
stopped=$(wheel_moves)
moved=$((stopped - before))
echo "held Right 3 s: moved $moved songs"
[ "$moved" -ge 20 ] || fail "holding Right for 3 s moved $moved songs, not 20 or more"
keys Tab  # a press after the release: the wheel took no move between
[ "$(($(wheel_moves) - stopped))" -le 1 ] || fail "the wheel kept moving after Right was let go"

# Tab through the orders (Title came with the press above); each in the trace, back to Group.
wait_for_trace 5 "menu sort Title$" "the Title order"
for order in Artist BPM Meter "Most played" "Recently played" "Best grade" Group; do
  keys Tab
  wait_for_trace 5 "menu sort $order\$" "the $order order"
  [ "$order" = Artist ] && shot sort
done

quit_game "$WINDOW" "$GAME_PID"
echo "PASS"
