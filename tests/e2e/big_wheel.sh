#!/usr/bin/env bash
# The song wheel over a generated pack of 2,000 songs without banners (each on the game's plate
# with its title written on it). Four letters of the middle song's title find it and Return
# starts it; Escape from play returns to the wheel standing on that song (the trace names the
# new wheel's song). Right held for 3 s moves on 20 songs or more and stops when let go; Tab
# goes through the eight sort orders, each in the trace. Shots of the drawn banners, the search
# line and the sort line are kept in the test's folder.
source "$(dirname "$0")/support/common.bash"
source "$(dirname "$0")/support/screens.bash"
e2e_make_program_folder "$1" "$2"
shots="${WHEEL_SHOTS:-$E2E_FOLDER/shots}"
mkdir -p "$shots"
export KOBALTRIX_TRACE="$E2E_FOLDER/trace"
: >"$KOBALTRIX_TRACE"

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
traced() { grep -c -- "$1" "$KOBALTRIX_TRACE"; }
last_wheel() { grep ' wheel ' "$KOBALTRIX_TRACE" | grep -v -e ' wheel sort ' -e ' wheel search ' | tail -n 1 | cut -d' ' -f3-; }
wheel_is() { [ "$(last_wheel)" = "$1" ]; }
wheel_lines() { grep ' wheel ' "$KOBALTRIX_TRACE" | grep -cv -e ' wheel sort ' -e ' wheel search '; }
more_wheel_lines_than() { [ "$(wheel_lines)" -gt "$1" ]; }
playing() { grep -q ' music ' "$KOBALTRIX_TRACE"; }

start_first_game "$PROGRAM" "$E2E_FOLDER/game.err"
expect 60 "the title menu" title_shown
sleep 1.5
keys Return  # GAME START
expect 10 "the game mode screen" mode_shown
sleep 1
keys Return  # single
expect 10 "the caution screen" caution_shown
wait_until 30 wheel_is "Song 0001" || fail "the wheel did not open on Song 0001: $(last_wheel)"
sleep 1  # the wheel's slide in
shot plates

# Four letters of the middle song's title: the search line, then Return plays it.
keys z e p h
wait_until 5 grep -q ' wheel search "zeph" 1' "$KOBALTRIX_TRACE" || fail "no search for zeph in the trace"
wait_until 5 wheel_is "$middle" || fail "the search did not find $middle: $(last_wheel)"
shot search
keys Return
wait_until 5 grep -q ' wheel search "zeph" 1' "$KOBALTRIX_TRACE"
sleep 1  # the steps selection opening over the wheel
keys Return
wait_until 15 playing || fail "Return on the steps selection did not start $middle"
before=$(wheel_lines)
sleep 2
keys Escape
wait_until 15 more_wheel_lines_than "$before" || fail "Escape from play did not return to the wheel"
wheel_is "$middle" || fail "back from play the wheel stands on $(last_wheel), not $middle"
echo "back on $middle after $SECONDS s"
sleep 1.5

# Right held for 3 s.
before=$(wheel_lines)
xdotool windowfocus --sync "$WINDOW"
xdotool keydown Right
sleep 3
xdotool keyup Right
sleep 0.5
moved=$(($(wheel_lines) - before))
echo "held Right 3 s: moved $moved songs"
[ "$moved" -ge 20 ] || fail "holding Right for 3 s moved $moved songs, not 20 or more"
stopped=$(wheel_lines)
sleep 1
[ "$(wheel_lines)" -eq "$stopped" ] || fail "the wheel kept moving after Right was let go"

# Tab through the orders; each in the trace, back to Group.
for order in Title Artist BPM Meter "Most played" "Recently played" "Best grade" Group; do
  keys Tab
  wait_until 5 grep -q " wheel sort $order\$" "$KOBALTRIX_TRACE" || fail "no trace of the $order order"
  [ "$order" = Artist ] && shot sort
done
shot sorted_back

keys Escape  # BACK on the wheel
sleep 1.5
quit_game "$WINDOW" "$GAME_PID"
echo "shots in $shots"
echo "PASS"
