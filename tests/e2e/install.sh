#!/usr/bin/env bash
# cmake --install into a temporary prefix: the files a desktop expects are there and pass their
# validators; the installed game, with HOME a temporary folder, shows the title menu, puts a song
# of ~/.local/share/kobaltrix/Songs on the wheel, saves a changed option in
# ~/.config/kobaltrix/Kobaltrix.ini and writes nothing into the prefix. The command line's
# mistakes end it with 2 before it starts; an unwritable configuration folder is named and the
# game starts anyway. XDG variables that are empty or relative are ignored.
source "$(dirname "$0")/support/common.bash"
source "$(dirname "$0")/support/screens.bash"

build=$(cd "$2/.." && pwd)
E2E_FOLDER=$(mktemp -d "${TMPDIR:-/tmp}/kobaltrix-e2e-XXXXXX")
trap e2e_cleanup EXIT
e2e_start_trace "$E2E_FOLDER/trace"
shots="$E2E_FOLDER/shots"
mkdir -p "$shots"
prefix="$E2E_FOLDER/prefix"
cmake --install "$build" --prefix "$prefix" >"$E2E_FOLDER/install.log" ||
  fail "cmake --install failed: $(cat "$E2E_FOLDER/install.log")"

# What the desktop reads.
GAME_EXE="$prefix/bin/kobaltrix"
[ -x "$GAME_EXE" ] || fail "no bin/kobaltrix"
[ -d "$prefix/share/kobaltrix/Textures" ] || fail "no data folders in share/kobaltrix"
[ ! -e "$prefix/share/kobaltrix/Kobaltrix.ini" ] || fail "a settings file was installed"
desktop-file-validate "$prefix/share/applications/kobaltrix.desktop" ||
  fail "desktop-file-validate refused the menu entry"
grep -qx 'Categories=Game;.*' "$prefix/share/applications/kobaltrix.desktop" ||
  fail "the menu entry is not in the Game category"
for metainfo in "$prefix"/share/metainfo/*.metainfo.xml; do
  appstreamcli validate --no-net "$metainfo" >"$E2E_FOLDER/appstream.log" 2>&1 ||
    fail "appstreamcli refused $metainfo: $(cat "$E2E_FOLDER/appstream.log")"
done
[ -e "$metainfo" ] || fail "no AppStream metadata in share/metainfo"
for size in 16 22 24 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/kobaltrix.png"
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] ||
    fail "no ${size} px icon at $icon"
done
man -l "$prefix/share/man/man6/kobaltrix.6" 2>/dev/null | grep -q -- '--songs' ||
  fail "the man page does not read or does not name --songs"

# The command line: mistakes are one line naming them, the usage line and 2, nothing started.
check_mistake() {
  local expected=$1 code=0
  shift
  "$GAME_EXE" "$@" >"$E2E_FOLDER/out" 2>"$E2E_FOLDER/err" || code=$?
  [ "$code" -eq 2 ] || fail "kobaltrix $* ended with $code, not 2"
  [ "$(head -n 1 "$E2E_FOLDER/err")" = "kobaltrix: $expected" ] ||
    fail "kobaltrix $* said: $(cat "$E2E_FOLDER/err")"
  sed -n 2p "$E2E_FOLDER/err" | grep -q '^Usage: kobaltrix ' || fail "kobaltrix $* gave no usage line"
  [ "$(wc -l <"$E2E_FOLDER/err")" -eq 2 ] || fail "kobaltrix $* said more: $(cat "$E2E_FOLDER/err")"
}
check_mistake "unknown option '--bogus'" --bogus
check_mistake "option '--songs' needs a folder" --windowed --songs
check_mistake "option '--songs': '$E2E_FOLDER/none' holds no Songs, DWIs or BMSs folder" \
  --songs "$E2E_FOLDER/none"
"$GAME_EXE" --version | grep -q '^kobaltrix [0-9]' || fail "--version shows no version"

home="$E2E_FOLDER/home"
mkdir -p "$home"
export HOME="$home"
export XDG_CONFIG_HOME="relative/config" XDG_DATA_HOME=""  # both ignored
"$GAME_EXE" --help >"$E2E_FOLDER/help" || fail "--help did not end with 0"
grep -qF "$home/.config/kobaltrix" "$E2E_FOLDER/help" || fail "--help does not name the settings folder"
grep -qF "$home/.local/share/kobaltrix" "$E2E_FOLDER/help" || fail "--help does not name the songs folder"
[ -z "$(ls -A "$home")" ] || fail "--help wrote into the home folder"

# A song of the player's, alone in its pack; its only picture, bright green, is its background.
song="$home/.local/share/kobaltrix/Songs/00 Home Pack/Green Song"
mkdir -p "$song"
printf '#TITLE:Green Song;\n#BPM:120;\n#SINGLE:BASIC:1:\n2222 4444 8888 6666;\n' >"$song/green.dwi"
cp "$prefix/share/kobaltrix/DWIs/Kobaltrix Demo/Cobalt Sunrise/Cobalt Sunrise.ogg" "$song/green.ogg"
convert -size 320x240 xc:'#00ff00' "$song/green.png"
green_shown() {
  shot wheel_green
  wheel_band_shown wheel_green && looks wheel_green 30x20+388+90 'g > 0.6 && r < 0.3 && b < 0.3'
}

wheel_band_shown_now() {
  shot wheel
  wheel_band_shown wheel
}

listing() { find "$prefix" -printf '%p %s %T@\n' | sort; }
listing >"$E2E_FOLDER/prefix.before"

start_first_game "$E2E_FOLDER" "$E2E_FOLDER/game.err"
on_screen 20 TitleMenu
expect 20 "the title menu" title_shown
ini="$home/.config/kobaltrix/Kobaltrix.ini"
saved_fullscreen() { grep -qx "IsFullscreen=$1" "$ini" 2>/dev/null; }
wait_until 10 saved_fullscreen 0 || fail "start-up saved no settings in $ini"
[ -f "$home/.local/share/kobaltrix/README.txt" ] || fail "no README.txt in the songs folder"
for tree in Songs DWIs BMSs; do
  [ -d "$home/.local/share/kobaltrix/$tree" ] || fail "no $tree folder in the songs folder"
done
press_keys "$WINDOW" F4
wait_until 5 saved_fullscreen 1 || fail "F4 did not save full screen in $ini"
press_keys "$WINDOW" F4
wait_until 5 saved_fullscreen 0 || fail "F4 did not save the window in $ini"
keys Return  # GAME START
on_screen 10 SelectGameMode
expect 10 "the game mode screen" mode_shown
keys Return
on_screen 10 Caution
expect 10 "the caution screen" caution_shown
on_screen 20 SelectSong
wait_for_trace 10 "wheel " "the wheel's first song"
expect 20 "the song wheel" wheel_band_shown_now
# The wheel's groups come in its own order: Down through them until the player's pack is up.
for group in 1 2 3 4; do
  [ "$TRACE_TEXT" = "wheel Green Song" ] && break
  [ "$group" -lt 4 ] || fail "the player's song is not on the wheel (see $shots)"
  wheel_keys Down
done
expect 5 "the player's song's picture" green_shown
echo "the player's song on the wheel"
quit_game "$WINDOW" "$GAME_PID"
[ "$EXIT_CODE" -eq 0 ] || fail "Alt+X ended the game with $EXIT_CODE: $(cat "$GAME_STDERR")"
[ ! -e "$home/relative" ] && [ ! -e "$E2E_FOLDER/relative" ] ||
  fail "the relative XDG_CONFIG_HOME was used"
listing >"$E2E_FOLDER/prefix.after"
diff "$E2E_FOLDER/prefix.before" "$E2E_FOLDER/prefix.after" >&2 || fail "the game wrote into the prefix"

# --fullscreen holds for the run only: the saved window mode stays.
GAME_ARGS=(--fullscreen)
start_first_game "$E2E_FOLDER" "$E2E_FOLDER/game2.err"
on_screen 20 TitleMenu  # full screen: the shots' places do not hold
wait_for_trace 10 "display " "the frame loop"
process_ended "$GAME_PID" && fail "--fullscreen ended the game: $(cat "$GAME_STDERR")"
quit_game "$WINDOW" "$GAME_PID"
GAME_ARGS=()
saved_fullscreen 0 || fail "the saved mode changed: $(cat "$ini")"

# A configuration folder that cannot be made: named, the game starts with its defaults.
touch "$E2E_FOLDER/a-file"
export XDG_CONFIG_HOME="$E2E_FOLDER/a-file"
start_first_game "$E2E_FOLDER" "$E2E_FOLDER/game3.err"
expect 20 "the title menu without a settings folder" title_shown
grep -qF "$E2E_FOLDER/a-file/kobaltrix" "$E2E_FOLDER/game3.err" ||
  fail "no message naming the settings folder: $(cat "$E2E_FOLDER/game3.err")"
grep -q "will not be kept" "$E2E_FOLDER/game3.err" || fail "no word that settings are not kept"
quit_game "$WINDOW" "$GAME_PID"
[ "$EXIT_CODE" -eq 0 ] || fail "Alt+X ended the game with $EXIT_CODE: $(cat "$GAME_STDERR")"
echo "PASS"
